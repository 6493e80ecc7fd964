// The example scene, built as the app builds it, against the local save files of a temporary folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/serial/Value.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/content/devtools/ExampleSceneLayout.h"
#include "game/devtools/CommonExapleScene.h"
#include "game/framework/Constants.h"
#include "game/framework/datastore/DataService.h"
#include "game/framework/datastore/DataStoreKey.h"
#include "game/framework/datastore/Services.h"
#include "game/framework/prefs/StoredPrefs.h"
#include "game/services/HelperLocator.h"
#include "game/services/ServiceBindings.h"
#include "game/services/SessionDataHelper.h"
#include "game/services/data/InventoryItemType.h"
#include "game/services/inventory/InventoryHelper.h"
#include "game/services/lives/LivesHelper.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/TempDir.h"

namespace game {
namespace {

class CommonExapleSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Constants::SetPersistentDataPath(dir.path().string());
        StoredPrefs::Open(dir.path());
        DataService::StartNewRun();
        ServiceBindings::Install();
        ServiceBindings::BindSaveFileUsers();
        frames.engine().RegisterScene(CommonExapleScene::kSceneName, [this](engine::Scene&) {
            std::vector<std::string> labels;
            for (const auto& action : CommonExapleScene::Actions()) {
                labels.emplace_back(action.label);
            }
            rig = ExampleSceneLayout::Build(labels);
            scene = rig.root->AddComponent<CommonExapleScene>();
            scene->EventButton = rig.eventButton;
            scene->InventoryText = rig.inventoryText;
            scene->LivesTimeText = rig.livesTimeText;
            scene->UnlimitedLivesTimeText = rig.unlimitedLivesTimeText;
            scene->MusicToggle = rig.musicToggle;
            bound = scene->BindButtons(rig.buttons);
        });
        ASSERT_TRUE(frames.engine().LoadScene(CommonExapleScene::kSceneName));
        frames.Steps(2);
        ASSERT_TRUE(scene);
    }
    void TearDown() override {
        ServiceBindings::Uninstall();
        StoredPrefs::Close();
    }

    // Clicks the button whose label is given.
    void Click(const std::string& label) {
        const auto actions = CommonExapleScene::Actions();
        for (std::size_t i = 0; i < actions.size(); ++i) {
            if (label == actions[i].label) {
                rig.buttons[i]->onClick.Invoke();
                return;
            }
        }
        FAIL() << "no button " << label;
    }

    testing_support::TempDir dir;
    testing_support::FrameStepper frames;
    ExampleSceneLayout::Rig rig;
    engine::Ref<CommonExapleScene> scene;
    bool bound = false;
};

TEST_F(CommonExapleSceneTest, StartsTheSaveLoopsAndShowsTheStoredState) {
    EXPECT_TRUE(bound);
    EXPECT_TRUE(HelperLocator::SessionDataHelper().IsFirstTimeSaveCalled);
    EXPECT_EQ(rig.inventoryText->text(), CommonExapleScene::InventoryLine());
    EXPECT_EQ(rig.inventoryText->text().rfind("C: ", 0), 0u);
    EXPECT_FALSE(rig.eventButton->activeSelf());
    EXPECT_FALSE(rig.livesTimeText->text().empty());
}

TEST_F(CommonExapleSceneTest, EveryButtonRunsAgainstTheLocalServices) {
    InventoryHelper& inventory = HelperLocator::InventoryHelper();
    const int gifted = inventory.GetInventoryItemCount(InventoryItemType::GiftedLife);
    const int treasure = inventory.GetInventoryItemCount(InventoryItemType::TreasureLife);
    const int wheel = inventory.GetInventoryItemCount(InventoryItemType::FortuneWheelLife);
    for (const auto& action : CommonExapleScene::Actions()) {
        SCOPED_TRACE(action.label);
        if (std::string(action.label) != "Remove all data") {
            Click(action.label);
            frames.Step();
        }
    }
    EXPECT_EQ(inventory.GetInventoryItemCount(InventoryItemType::GiftedLife), gifted + 1);
    EXPECT_EQ(inventory.GetInventoryItemCount(InventoryItemType::TreasureLife), treasure + 3);
    EXPECT_EQ(inventory.GetInventoryItemCount(InventoryItemType::FortuneWheelLife), wheel + 5);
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
    auto muted = [] {
        const engine::nrbf::Value stored = Services::GetDataService().GetValue(DataStoreKey::MuteMusic);
        const bool* value = stored.AsBoolean();
        return value != nullptr && *value;
    };
    const bool before = muted();
    rig.musicToggle->setIsOn(!rig.musicToggle->isOn());
    EXPECT_EQ(muted(), !before);
    rig.musicToggle->setIsOn(!rig.musicToggle->isOn());
    EXPECT_EQ(muted(), before);
}

TEST_F(CommonExapleSceneTest, ButtonsThatDoNotMatchTheActionsAreRefused) {
    std::vector<engine::Ref<engine::Button>> tooFew(rig.buttons.begin(), rig.buttons.end() - 1);
    EXPECT_FALSE(scene->BindButtons(tooFew));
}

}  // namespace
}  // namespace game
