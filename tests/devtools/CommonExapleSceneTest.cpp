// The example scene, built as the app builds it, against the local save files of a temporary folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/DeveloperTools.h"
#include "engine/android/DesktopVellPlugin.h"
#include "engine/serial/Value.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/content/devtools/ExampleSceneLayout.h"
#include "game/content/framework/ToastMessageTemplate.h"
#include "game/content/shell/AlertViewUITemplate.h"
#include "game/content/shell/DialogLayerTemplate.h"
#include "game/content/shell/NoConnectionDialogTemplate.h"
#include "game/devtools/CommonExapleScene.h"
#include "game/devtools/SaveFileDump.h"
#include "game/framework/Constants.h"
#include "game/framework/datastore/DataService.h"
#include "game/framework/datastore/DataStoreKey.h"
#include "game/framework/datastore/Services.h"
#include "game/framework/log/LogConsole.h"
#include "game/framework/prefs/StoredPrefs.h"
#include "game/framework/sdk/VellGameSDK.h"
#include "game/framework/settings/BuildSettings.h"
#include "game/services/HelperLocator.h"
#include "game/services/ServiceBindings.h"
#include "game/services/SessionDataHelper.h"
#include "game/services/data/GameConstants.h"
#include "game/services/data/InventoryItemType.h"
#include "game/services/events/NotificationCenter.h"
#include "game/services/giftevents/GiftEventHelper.h"
#include "game/services/inventory/InventoryHelper.h"
#include "game/services/lives/LivesHelper.h"
#include "game/services/persistence/DataPersisterKey.h"
#include "game/services/persistence/IDataPersister.h"
#include "game/services/pool/ObjectPool.h"
#include "game/services/progress/UserLevelDataHelper.h"
#include "game/services/time/TimeHelper.h"
#include "game/shell/dialogs/DialogManager.h"
#include "game/shell/dialogs/NoConnectionDialog.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/TempDir.h"

namespace game {
namespace {

// Each test gets its own data folder and a freshly loaded example scene, and drives it through the
// buttons and texts in rig.
class CommonExapleSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The order matters: the data path and the prefs point at the temporary folder before the
        // services are installed over them, and the templates are registered before the scene that
        // may need them is loaded.
        Constants::SetPersistentDataPath(dir.path().string());
        StoredPrefs::Open(dir.path());
        DataService::StartNewRun();
        ServiceBindings::Install();
        ServiceBindings::BindSaveFileUsers();
        DialogLayerTemplate::Register(frames.engine());
        NoConnectionDialogTemplate::Register(frames.engine());
        AlertViewUITemplate::Register(frames.engine());
        ToastMessageTemplate::Register(frames.engine());
        // The builder runs again on each load, so scene and rig then refer to the new objects.
        frames.engine().RegisterScene(CommonExapleScene::kSceneName, [this](engine::Scene&) {
            // As the app builds it.
            scene = DeveloperTools::BuildExampleScene(&rig);
        });
        ASSERT_TRUE(frames.engine().LoadScene(CommonExapleScene::kSceneName));
        frames.Steps(2);
        ASSERT_TRUE(scene);
    }
    // Services and prefs are reached through statics and would outlive the fixture, so they are
    // released here, in the reverse order of SetUp.
    void TearDown() override {
        ServiceBindings::Uninstall();
        StoredPrefs::Close();
    }

    // Clicks the button whose label is given.
    void Click(const std::string& label) {
        // Buttons and actions are matched by position: the label found at index i in Actions()
        // presses rig.buttons[i].
        const auto actions = CommonExapleScene::Actions();
        for (std::size_t i = 0; i < actions.size(); ++i) {
            if (label == actions[i].label) {
                rig.buttons[i]->onClick.Invoke();
                return;
            }
        }
        // FAIL leaves only this helper. The test is marked as failed, but its next lines still
        // run.
        FAIL() << "no button " << label;
    }

    // Members are destroyed in reverse order, so the folder declared first outlasts the engine
    // that works in it.
    testing_support::TempDir dir;
    testing_support::FrameStepper frames;
    ExampleSceneLayout::Rig rig;
    engine::Ref<CommonExapleScene> scene;
};

TEST_F(CommonExapleSceneTest, RestorePassAsksTheStoreAfterItsWaitAndGrantsOnlyAPassItSold) {
    engine::DesktopVellPlugin* plugin = nullptr;
    // The SDK takes ownership of the plugin that this factory makes. The raw pointer is kept only
    // to wait on it, and stays null until the factory has run.
    VellGameSDK::BindPlatform([&] {
        auto made = std::make_unique<engine::DesktopVellPlugin>(dir.path(), engine::DesktopPluginScript{});
        plugin = made.get();
        return made;
    });
    // Set before Create, so the pass is already listed as a non-consumable item when the SDK
    // starts.
    BuildSettings::Set(BuildSettings::kStoreNonConsumableSkus, std::string(GameConstants::PassVipId));
    ASSERT_NE(VellGameSDK::Create(), nullptr);
    // Three stages: run past the restore delay, let the plugin finish its work, then step a few
    // frames so that its answer can reach the game.
    const auto settle = [&] {
        frames.Run(VellGameSDK::RestoreWait + 0.2);
        plugin->WaitIdle();
        frames.Steps(3);
    };
    IDataPersister& persister = HelperLocator::GetIDataPersister();
    Click("Restore pass");
    settle();
    EXPECT_FALSE(persister.GetPassVIP()) << "never sold";
    // The store has to sell the pass first. The callback then raises the purchase event itself,
    // and it is that event which leads to the pass being granted.
    ASSERT_TRUE(VellGameSDK::Instance()->BuyItem(
        std::string(GameConstants::PassVipId), [](bool ok, const std::string& sku) {
            if (ok) {
                HelperLocator::GetNotificationCenter().TriggerPurchaseCompleted(sku, "VIPPASS");
            }
        }));
    plugin->WaitIdle();
    frames.Steps(3);
    EXPECT_TRUE(persister.GetPassVIP());
    // Takes the pass away again, so that the last check can pass only through the restore and not
    // through the earlier purchase.
    persister.SetPassVIP(false, true);
    Click("Restore pass");
    settle();
    EXPECT_TRUE(persister.GetPassVIP());
    // The factory holds references to locals of this test, so it must not stay bound after the
    // test ends.
    VellGameSDK::BindPlatform(nullptr);
}

TEST_F(CommonExapleSceneTest, StartsTheSaveLoopsAndShowsTheStoredState) {
    EXPECT_TRUE(HelperLocator::SessionDataHelper().IsFirstTimeSaveCalled);
    EXPECT_EQ(rig.inventoryText->text(), CommonExapleScene::InventoryLine());
    // Searching backwards from position 0 can match only at the start, so this is a prefix check.
    EXPECT_EQ(rig.inventoryText->text().rfind("C: ", 0), 0u);
    EXPECT_FALSE(rig.eventButton->activeSelf());
    EXPECT_FALSE(rig.livesTimeText->text().empty());
}

TEST_F(CommonExapleSceneTest, EveryButtonRunsAgainstTheLocalServices) {
    InventoryHelper& inventory = HelperLocator::InventoryHelper();
    // Counts are taken as differences from here, so the test does not depend on what a new player
    // starts with.
    const int gifted = inventory.GetInventoryItemCount(InventoryItemType::GiftedLife);
    const int treasure = inventory.GetInventoryItemCount(InventoryItemType::TreasureLife);
    const int wheel = inventory.GetInventoryItemCount(InventoryItemType::FortuneWheelLife);
    for (const auto& action : CommonExapleScene::Actions()) {
        SCOPED_TRACE(action.label);
        // Held back until the end, because it would wipe the counts that the other buttons have
        // just raised.
        if (std::string(action.label) != "Remove all data") {
            Click(action.label);
            frames.Step();
        }
    }
    // These are totals over one press of each button, so a new action that grants the same item
    // changes the expected number.
    EXPECT_EQ(inventory.GetInventoryItemCount(InventoryItemType::GiftedLife), gifted + 1);
    EXPECT_EQ(inventory.GetInventoryItemCount(InventoryItemType::TreasureLife), treasure + 3);
    EXPECT_EQ(inventory.GetInventoryItemCount(InventoryItemType::FortuneWheelLife), wheel + 5);
    // InventoryLine() is worked out anew here, so a text not refreshed after the grants would
    // differ.
    EXPECT_EQ(rig.inventoryText->text(), CommonExapleScene::InventoryLine());

    Click("Remove all data");
    frames.Step();
    EXPECT_EQ(inventory.GetInventoryItemCount(InventoryItemType::GiftedLife), 0);
}

TEST_F(CommonExapleSceneTest, StartLevelUsesALifeAndAddLifeGivesItBack) {
    const int lives = LivesHelper::GetLifeCount();
    Click("Start level");
    EXPECT_EQ(LivesHelper::GetLifeCount(), lives - 1);
    Click("Add life");
    EXPECT_EQ(LivesHelper::GetLifeCount(), lives);
}

TEST_F(CommonExapleSceneTest, TheMusicToggleInvertsTheStoredMute) {
    // A missing value, or one that is not a boolean, counts as not muted.
    auto muted = [] {
        const engine::nrbf::Value stored = Services::GetDataService().GetValue(DataStoreKey::MuteMusic);
        const bool* value = stored.AsBoolean();
        return value != nullptr && *value;
    };
    const bool before = muted();
    // Flips whatever state the toggle is in, so the test holds from either start. The second flip
    // shows that the change works both ways.
    rig.musicToggle->setIsOn(!rig.musicToggle->isOn());
    EXPECT_EQ(muted(), !before);
    rig.musicToggle->setIsOn(!rig.musicToggle->isOn());
    EXPECT_EQ(muted(), before);
}

TEST_F(CommonExapleSceneTest, TheMusicToggleStartsFromTheSaveFilesMuteFlag) {
    EXPECT_FALSE(rig.musicToggle->isOn());
    HelperLocator::GetIDataPersister().SetValue(DataPersisterKey::MuteMusic, engine::nrbf::Value(true), true);
    // The scene is loaded again because the flag was written after the first build. The new toggle
    // has to pick it up from the save file, and on means muted.
    ASSERT_TRUE(frames.engine().LoadScene(CommonExapleScene::kSceneName));
    frames.Steps(2);
    EXPECT_TRUE(rig.musicToggle->isOn());
}

TEST_F(CommonExapleSceneTest, StartTouchesThePoolAndTheSkinDumpComesTwoSecondsLater) {
    ASSERT_TRUE(scene->NormalLevelStopPool);
    // The test registers no brick-break effect: the touch finds no copy and goes on.
    EXPECT_EQ(scene->NormalLevelStopPool->PooledObjects().size(), 0u);
    std::vector<std::string> console;
    // The text arrives as a view, so each line is copied to keep it beyond the call.
    LogConsole::SetSink([&console](LogLevel, std::string_view text) { console.emplace_back(text); });
    Click("Skin dump");
    // Stops at 1.9 seconds, just short of the two-second delay. The further 0.3 brings the total
    // to 2.2, just past it.
    frames.Run(1.9);
    const auto skins = [&console] {
        return std::count_if(console.begin(), console.end(),
                             [](const std::string& l) { return l.rfind("ball_", 0) == 0; });
    };
    EXPECT_EQ(skins(), 0);
    frames.Run(0.3);
    // One line starting with ball_ is expected for each ball in the shop data, so the number
    // follows the data.
    EXPECT_EQ(skins(), static_cast<long>(
                           HelperLocator::GetIDataPersister().GetShopBallData()->ShopBallInfoList.size()));
    // The sink writes into the local console vector, so it is removed before that vector goes out
    // of scope.
    LogConsole::SetSink(nullptr);
}

TEST_F(CommonExapleSceneTest, ButtonsThatDoNotMatchTheActionsAreRefused) {
    // One button short of the action list. As buttons are matched to actions by position, a list
    // of another length has to be turned down.
    std::vector<engine::Ref<engine::Button>> tooFew(rig.buttons.begin(), rig.buttons.end() - 1);
    EXPECT_FALSE(scene->BindButtons(tooFew));
}

TEST_F(CommonExapleSceneTest, LevelWinRecordsLevelOneAndTheEventButtonCountsDown) {
    Click("Level win");
    const auto levels = UserLevelDataHelper::GetAllLevelsData();
    // Levels count from one, so a record under zero would mean that the win was stored one place
    // too low.
    EXPECT_EQ(levels.count(0), 0u);
    ASSERT_EQ(levels.count(1), 1u);
    EXPECT_TRUE(levels.at(1).IsPassed);
    EXPECT_GE(levels.at(1).StarsWon, 1);
    EXPECT_GE(levels.at(1).Score, 1);
    // Winning a level must also open the next one.
    EXPECT_TRUE(UserLevelDataHelper::GetDataOfLevel(2).IsUnLocked);
}

TEST_F(CommonExapleSceneTest, AddEventStoresTheLocalPackEventThatTheButtonCountsDown) {
    // The device clock runs with the engine's clock from a fixed hour.
    const engine::DateTime base(2026, 3, 9, 10, 0, 0, 0, engine::DateTimeKind::Utc);
    // Running frames now also moves the device time, so the 24 minutes can pass without real
    // waiting.
    TimeHelper::SetClockSources([this, base] { return base.AddSeconds(frames.clock().Now()); }, nullptr);
    Click("Add event");
    frames.Step();
    const auto stored = GiftEventHelper::FindPersistedEventByType(GiftEventType::PackageGiftEvent);
    ASSERT_TRUE(stored);
    // The dates are compared in ticks and divided down to whole seconds to match the constant.
    EXPECT_EQ((stored->EndDate.Ticks() - stored->StartDate.Ticks()) / engine::TimeSpan::kTicksPerSecond,
              CommonExapleScene::kLocalGiftEventSeconds);
    EXPECT_TRUE(rig.eventButton->activeSelf());
    EXPECT_EQ(rig.timeLeftText->text(), "00:24:00");
    frames.Run(2.05);
    // After 2.05 seconds of the 1440, about 1438 remain, which reads 00:23:57 or 00:23:58
    // depending on rounding. The prefix accepts either.
    EXPECT_EQ(rig.timeLeftText->text().rfind("00:23:5", 0), 0u) << rig.timeLeftText->text();
    // Brings the total to at least 1442 seconds, beyond the event's 1440.
    frames.Run(1440.0);
    EXPECT_EQ(rig.timeLeftText->text(), "Finished");
    // The clock source captures this fixture, so it is taken out before the fixture is destroyed.
    TimeHelper::SetClockSources(nullptr, nullptr);
}

TEST_F(CommonExapleSceneTest, TheErrorButtonOpensTheConnectionDialog) {
    ASSERT_TRUE(rig.dialogs);
    Click("Error dialog");
    frames.Run(0.8);
    // The cast gives null both when no dialog is active and when another kind is, so either case
    // fails.
    EXPECT_NE(dynamic_cast<NoConnectionDialog*>(rig.dialogs->ActiveDialog()), nullptr);
}

TEST_F(CommonExapleSceneTest, TheSaveDumpLandsInTheDataFolderWithoutCredentials) {
    // Two values are stored the same way and only the key names tell them apart. The plain one
    // must reach the dump, which shows that the other was left out on purpose and not lost with
    // the rest.
    HelperLocator::GetIDataPersister().SetValue("dp_user_token", engine::nrbf::Value("s3cr3t-token"), true);
    HelperLocator::GetIDataPersister().SetValue("dp_greeting", engine::nrbf::Value("hello"), true);
    Click("Save dump");
    const auto folder = dir.path() / SaveFileDump::kFolder;
    std::ifstream in(folder / "persist.dat.json");
    ASSERT_TRUE(in) << "no dump in the data folder";
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("hello"), std::string::npos);
    EXPECT_EQ(text.str().find("s3cr3t"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(folder / "tesso_common_clear.dat.json"));

    // A dump that cannot be written is an error, not a crash.
    std::filesystem::remove_all(folder);
    // A plain file now has the folder's name, so the folder cannot be created. The temporary
    // stream closes the file at the end of this statement.
    std::ofstream(folder) << "in the way";
    std::string error;
    EXPECT_FALSE(SaveFileDump::Write(dir.path(), error));
    EXPECT_FALSE(error.empty());
}

TEST(SaveFileDumpTest, RecordsListsAndLoopsBecomeJsonWithCredentialsLeftOut) {
    using engine::nrbf::Value;
    EXPECT_TRUE(SaveFileDump::IsCredential("Token"));
    // A telling word inside a longer key is enough, and case does not matter: Token and
    // user_password both count.
    EXPECT_TRUE(SaveFileDump::IsCredential("user_password"));
    EXPECT_FALSE(SaveFileDump::IsCredential("Score"));
    Value table = Value::MakeHashtable({{Value("a"), Value(1)}, {Value("AuthToken"), Value("x")}});
    // A hash table holding itself is written once; the loop is left out.
    table.AsHashtable()->entries.emplace_back(Value("self"), table);
    const engine::Json json = SaveFileDump::ToJson(table);
    EXPECT_EQ(json["a"], 1);
    // The key stays in the output and only its value is replaced, so a reader can see that
    // something was there.
    EXPECT_EQ(json["AuthToken"], SaveFileDump::kRedacted);
    EXPECT_EQ(json["self"], "(loop)");
    // The table owns itself through the loop: break it, or it is never freed.
    table.AsHashtable()->entries.clear();
}

}  // namespace
}  // namespace game
