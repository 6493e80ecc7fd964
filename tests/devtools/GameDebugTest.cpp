// The debug panel over the main scene with its real windows, on the stand-ins and the manual clock.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>

#include "app/DeveloperTools.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/content/devtools/DebugPanelLayout.h"
#include "game/content/framework/ToastMessageTemplate.h"
#include "game/content/shell/DialogLayerTemplate.h"
#include "game/content/windows/LevelWindowTemplates.h"
#include "game/devtools/GameDebug.h"
#include "game/framework/datastore/DataService.h"
#include "game/framework/prefs/StoredPrefs.h"
#include "game/level/windows/WindowStart.h"
#include "game/services/HelperLocator.h"
#include "game/services/data/GameConstants.h"
#include "game/services/data/LevelConfigHelper.h"
#include "game/services/progress/UserLevelDataHelper.h"
#include "game/shell/dialogs/DialogManager.h"
#include "tests/level/LevelFlowFixture.h"

namespace game {
namespace {

TEST(GameDebugFieldsTest, IntegersParseWithoutThrowingAndNewKindLevelsStepThroughTheTable) {
    // Text that is not wholly an int counts as 0: "12x" is not cut to 12, a leading space is
    // refused, and 99999999999 is past the int range. 2147483647 is the largest value that still
    // reads as itself.
    const std::pair<const char*, int> ints[] = {
        {"250", 250}, {"-5", -5}, {"99999999999", 0}, {"abc", 0},
        {"", 0},      {"12x", 0}, {" 7", 0},          {"2147483647", 2147483647}};
    for (auto [text, value] : ints) {
        EXPECT_EQ(GameDebug::ParseInt(text), value) << text;
    }
    // A level with no neighbour on the asked side comes back unchanged, so stepping past either
    // end is harmless: 175 going forward, 1 and 5 going back.
    EXPECT_EQ(GameDebug::NextNewTypeLevel(175), 175);
    EXPECT_EQ(GameDebug::PreviousNewTypeLevel(1), 1);
    // The step follows the order of the table, not of the numbers: 3 comes after 5. From 44 the
    // neighbours are 50 and 42.
    EXPECT_EQ(GameDebug::NextNewTypeLevel(5), 3);
    EXPECT_EQ(GameDebug::PreviousNewTypeLevel(5), 5);
    EXPECT_EQ(GameDebug::NextNewTypeLevel(44), 50);
    EXPECT_EQ(GameDebug::PreviousNewTypeLevel(44), 42);
}

TEST(GameDebugFieldsTest, TheTimeScaleIsAFiniteNumberFromZeroToAHundred) {
    const std::pair<const char*, float> good[] = {{"0", 0.f}, {"0.5", 0.5f}, {"2", 2.f}, {"100", 100.f}};
    for (auto [text, value] : good) {
        EXPECT_EQ(GameDebug::ParseTimeScale(text), value) << text;
    }
    // Bad text gives no value at all instead of one clamped to the range. "1e3" is a proper number
    // but above 100, "1e39" does not fit a float, and "1,5" fails because only a point separates
    // decimals.
    for (const char* bad : {"100.5", "-1", "-0.1", "nan", "inf", "1e39", "1e3", "", "x", "1,5"}) {
        EXPECT_FALSE(GameDebug::ParseTimeScale(bad).has_value()) << bad;
    }
}

// Adds the debug panel to the level scene and collects its fields and buttons in a rig, so the
// tests drive the same controls a user would. The panel has started but is hidden when a test body
// begins; tests that need real typing or pointer hits must activate it first.
class GameDebugTest : public level_test::LevelFlowFixture {
protected:
    bool Draw() const override { return true; }
    void RegisterTemplates(engine::Engine& e) override {
        DialogLayerTemplate::Register(e);
        LevelWindowTemplates::Register(e);
        ToastMessageTemplate::Register(e);
    }
    void SetUp() override {
        LevelFlowFixture::SetUp();
        // Set before the panel is added. The flag is static and outlives the test, so TearDown has
        // to clear it.
        GameConstants::IsDebug = true;
        panel = DeveloperTools::AddDebugPanel();  // as the app adds it
        ASSERT_NE(panel, nullptr);
        rig.root = panel->gameObject();
        rig.levelNoField = panel->levelNoField;
        rig.levelNoProgresField = panel->levelNoProgresField;
        rig.newTypeLevelNoField = panel->newTypeLevelNoField;
        rig.timeScaleInputField = panel->timeScaleInputField;
        rig.readLevelMakerToggle = panel->readLevelMakerToggle;
        for (const auto& action : GameDebug::Actions()) {
            // Buttons are looked up by name, built from the action's label: "Play" is found at
            // "Card/PlayButton". Renaming a label or the card breaks the set-up here.
            engine::Transform* b = panel->transform()->Find(std::string("Card/") + action.label + "Button");
            ASSERT_NE(b, nullptr) << action.label;
            // Pushed in the order of GameDebug::Actions(), so that buttons[i] belongs to
            // Actions()[i]; Press relies on the two running in parallel.
            rig.buttons.push_back(b->gameObject()->GetComponent<engine::Button>());
        }
        ASSERT_EQ(canvas().GameDebugPanel.get(), rig.root.get());
        // One frame with the panel active lets it start before it is hidden. The case where it is
        // hidden first has its own test at launch.
        frames.Step();
        rig.root->SetActive(false);  // as the canvas manager's start leaves it in the app
    }
    // The two flags are static and would leak into the next test of the process. The time scale is
    // put back while the engine is still there, before the base fixture takes its turn.
    void TearDown() override {
        GameConstants::IsDebug = false;
        GameConstants::IsReadLevelMakerData = false;
        frames.engine().time().setTimeScale(1.f);
        LevelFlowFixture::TearDown();
    }
    // Gives the open pre-level window after 0.8 seconds for it to appear. The result is null when
    // there is no dialog manager or when the active dialog is of another kind, so callers assert
    // on it before use.
    WindowStart* Start() {
        frames.Run(0.8);
        DialogManager* dialogs = DialogManager::Instance.get();
        return dialogs ? dynamic_cast<WindowStart*>(dialogs->ActiveDialog()) : nullptr;
    }
    // Invokes the button's click event directly, without a pointer or a raycast, which is why it
    // works while the panel is hidden. An unknown label fails the test, but FAIL only leaves this
    // method and the caller carries on.
    void Press(const char* label) {
        for (std::size_t i = 0; i < GameDebug::Actions().size(); ++i) {
            if (std::string(GameDebug::Actions()[i].label) == label) {
                rig.buttons[i]->onClick.Invoke();
                return;
            }
        }
        FAIL() << label;
    }

    DebugPanelLayout::Rig rig;
    GameDebug* panel = nullptr;
};

// The toasts on screen whose text is the given one.
int ToastsReading(engine::Engine& e, const std::string& text) {
    int found = 0;
    for (engine::Text* t : e.FindObjectsOfType<engine::Text>()) {
        found += t->text() == text;
    }
    return found;
}

TEST_F(GameDebugTest, AMissingLevelEditorFileShowsTheOneSecondToastAndReadsTheShippedLevel) {
    GameConstants::IsReadLevelMakerData = true;
    LevelConfigHelper::ClearCacheForTests();
    // The test's working folder has no level-editor files.
    ASSERT_FALSE(std::filesystem::exists(LevelConfigHelper::LevelMakerFile(7)));
    // The read must succeed even though the editor's file is absent: the shipped level takes its
    // place and the toast is the only sign of it.
    ASSERT_TRUE(HelperLocator::LevelConfigHelper().ReadDefaultLevel(7));
    const std::string toast = std::string(LevelConfigHelper::kMissingLevelToast) + "7";
    frames.Step();
    EXPECT_EQ(ToastsReading(frames.engine(), toast), 1);
    // Just over the toast's one second, so it must be gone by now.
    frames.Run(1.1);
    EXPECT_EQ(ToastsReading(frames.engine(), toast), 0);

    GameConstants::IsReadLevelMakerData = false;
    // Cleared again so that the second read cannot be answered by the level kept from the first,
    // which would make the missing toast prove nothing.
    LevelConfigHelper::ClearCacheForTests();
    ASSERT_TRUE(HelperLocator::LevelConfigHelper().ReadDefaultLevel(7));
    frames.Step();
    EXPECT_EQ(ToastsReading(frames.engine(), toast), 0) << "only while reading the editor's files";
}

TEST_F(GameDebugTest, PlayOpensThePreLevelWindowOfTheCappedLevel) {
    EXPECT_EQ(rig.levelNoField->text(), "1");
    EXPECT_EQ(rig.newTypeLevelNoField->text(), "44");
    EXPECT_EQ(rig.timeScaleInputField->text(), "1.0");
    // The level is held within 1 to 200: 250 drops to 200 and -3 rises to 1. 99999999999 does not
    // fit an int, so it parses as 0 and then also becomes 1.
    for (auto [text, level] : {std::pair{"250", 200}, std::pair{"99999999999", 1}, std::pair{"-3", 1}}) {
        rig.levelNoField->setText(text);
        Press("Play");
        WindowStart* w = Start();
        ASSERT_NE(w, nullptr) << text;
        EXPECT_EQ(w->data.LevelNo(), level) << text;
        w->CloseDialog();
        // Lets the closed window go away, so that the next pass finds the newly opened one and not
        // this one.
        frames.Run(0.8);
    }
    rig.newTypeLevelNoField->setText("5");
    Press("Kind >");
    EXPECT_EQ(rig.newTypeLevelNoField->text(), "3");
    // The second step goes from 3 to 4 in the table, so the window below must be that of level 4.
    Press("Kind >");
    Press("Play kind");
    WindowStart* w = Start();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->data.LevelNo(), 4);
    EXPECT_TRUE(GameDebug::isQuickStartLevel);
}

TEST_F(GameDebugTest, ProgressRewritesAreCappedAndQuitTheGame) {
    GameDebug::RewriteProgress(3);
    auto all = UserLevelDataHelper::GetAllLevelsData();
    // Three passed levels plus the next one, unlocked but not passed, make four. The size is
    // asserted first because all[n] on a map would quietly add a missing entry.
    ASSERT_EQ(all.size(), 4u);
    for (int n = 1; n <= 3; ++n) {
        EXPECT_TRUE(all[n].IsPassed && all[n].IsUnLocked && !all[n].IsSynced);
        // Either star count is accepted, so the test does not depend on which one a level was
        // given.
        EXPECT_TRUE(all[n].StarsWon == 1 || all[n].StarsWon == 2);
        EXPECT_EQ(all[n].Score, 10000);
    }
    EXPECT_TRUE(all[4].IsUnLocked && !all[4].IsPassed);

    rig.levelNoProgresField->setText("99999999999");  // counts as 0: only level 1, unlocked
    Press("Rewrite");
    all = UserLevelDataHelper::GetAllLevelsData();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_FALSE(all[1].IsPassed);
    // The rewrite is already visible in the data, but quitting waits for kExitDelay; the run below
    // passes that delay by a tenth of a second.
    EXPECT_FALSE(frames.engine().isQuitting());
    frames.Run(GameDebug::kExitDelay + 0.1);
    EXPECT_TRUE(frames.engine().isQuitting());

    GameDebug::RewriteProgress(250);
    all = UserLevelDataHelper::GetAllLevelsData();
    // 250 is capped at 200, and the last level has no next one to unlock, so there is no entry
    // 201. count is used because it adds nothing to the map.
    EXPECT_EQ(all.size(), 200u);
    EXPECT_EQ(all.count(201), 0u);
}

TEST_F(GameDebugTest, TimeScaleFieldTakesOnlySaneValuesAndTheToggleIsStored) {
    // The order matters: 0.5 is set first, and the three refused texts must leave it standing
    // instead of falling back to 1. The final 3 shows that the field still works after them.
    for (auto [text, scale] : {std::pair{"0.5", 0.5f}, std::pair{"nan", 0.5f}, std::pair{"1000", 0.5f},
                               std::pair{"-2", 0.5f}, std::pair{"3", 3.f}}) {
        rig.timeScaleInputField->onEndEdit.Invoke(text);
        EXPECT_EQ(frames.engine().time().timeScale(), scale) << text;
    }
    // The test only invoked the event and never set the text, so "3.0" was written by the panel
    // itself in its one-decimal form.
    EXPECT_EQ(rig.timeScaleInputField->text(), "3.0");

    // The toggle must change both the stored preference, which a later launch reads, and the flag
    // in use now.
    rig.readLevelMakerToggle->setIsOn(true);
    EXPECT_EQ(StoredPrefs::GetInt(GameDebug::READ_LEVEL_MAKER_DATA), 1);
    EXPECT_TRUE(GameConstants::IsReadLevelMakerData);
    rig.readLevelMakerToggle->setIsOn(false);
    EXPECT_EQ(StoredPrefs::GetInt(GameDebug::READ_LEVEL_MAKER_DATA), 0);
    EXPECT_FALSE(GameConstants::IsReadLevelMakerData);
}

TEST_F(GameDebugTest, TheNumberFieldsTakeOnlyWhatTheirNumbersAreMadeOf) {
    auto& input = frames.engine().GetSystem<engine::Input>();
    rig.root->SetActive(true);
    struct Case {
        engine::Ref<engine::InputField> field;
        const char* typed;
        const char* kept;
    };
    // Unwanted characters are dropped one by one and the rest is kept: "4.4" becomes "44" in a
    // whole-number field, and "0,5x" becomes "05" in the time scale's.
    for (const Case& c :
         {Case{rig.levelNoField, "1x2", "12"}, Case{rig.levelNoProgresField, "a7b", "7"},
          Case{rig.newTypeLevelNoField, "4.4", "44"}, Case{rig.timeScaleInputField, "0,5x", "05"}}) {
        // Emptied so that the default text does not mix with the typed one, and without notifying,
        // so no listener reacts to the clearing.
        c.field->SetTextWithoutNotify("");
        c.field->ActivateInputField();
        input.TypeText(c.typed);
        frames.Steps(2);
        EXPECT_EQ(c.field->text(), c.kept) << c.typed;
        // Gives up the focus, so that the next case's typing goes to its own field alone.
        c.field->DeactivateInputField();
    }
}

TEST_F(GameDebugTest, TAndHShowAndHideThePanelExceptWhileAFieldHasFocus) {
    auto& input = frames.engine().GetSystem<engine::Input>();
    EXPECT_FALSE(rig.root->activeSelf());
    // The key has to be heard while the panel's own object is inactive.
    input.TapKey(engine::KeyCode::T);
    frames.Steps(2);
    EXPECT_TRUE(rig.root->activeSelf());
    // The picture is written only when the variable is set and not empty; no check depends on it.
    if (const char* out = std::getenv("SCREENSHOT_DIR"); out && *out) {
        std::filesystem::create_directories(out);
        frames.engine().GetSystem<engine::Renderer>().SavePng(
            (std::filesystem::path(out) / "debug-panel.png").string());
    }
    // Focused by code, as the nickname dialog focuses its field: typing an "h" hides nothing.
    rig.levelNoField->ActivateInputField();
    input.TapKey(engine::KeyCode::H);
    frames.Steps(2);
    EXPECT_TRUE(rig.root->activeSelf());
    rig.levelNoField->DeactivateInputField();
    // Both focus and selection are dropped before H is expected to act as a shortcut again.
    frames.engine().GetSystem<engine::EventSystem>().SetSelectedGameObject(nullptr);
    input.TapKey(engine::KeyCode::H);
    frames.Steps(2);
    EXPECT_FALSE(rig.root->activeSelf());
}

TEST_F(GameDebugTest, ThePanelTakesThePointerAndKeepsItFromTheSceneBelow) {
    auto& events = frames.engine().GetSystem<engine::EventSystem>();  // the window's loop makes it first
    rig.root->SetActive(true);
    frames.Steps(2);
    auto& input = frames.engine().GetSystem<engine::Input>();
    auto centre = [](engine::Component* c) {
        const engine::Rect r = static_cast<engine::RectTransform*>(c->transform())->worldRect();
        return engine::Vector2{r.x + r.width / 2.f, r.y + r.height / 2.f};
    };
    // Presses and releases at one point, then gives the event system three frames to deliver the
    // click.
    auto tap = [&](engine::Vector2 at) {
        input.PressPointer(at);
        input.ReleasePointer(at, 0, 1);
        frames.Steps(3);
    };
    engine::Button* next = nullptr;
    for (std::size_t i = 0; i < GameDebug::Actions().size(); ++i) {
        if (std::string(GameDebug::Actions()[i].label) == "Kind >") {
            next = rig.buttons[i].get();
        }
    }
    ASSERT_NE(next, nullptr);

    tap(centre(next));
    // The field starts at 44, and the table's next level is 50, so a single click was delivered.
    EXPECT_EQ(rig.newTypeLevelNoField->text(), "50");
    tap(centre(rig.levelNoField.get()));
    EXPECT_TRUE(rig.levelNoField->isFocused());
    // The card's bare middle is the top hit: nothing of the scene below hears the click.
    engine::Transform* card = panel->transform()->Find("Card");
    ASSERT_NE(card, nullptr);
    const engine::Rect r = static_cast<engine::RectTransform*>(card)->worldRect();
    // Eight units in from the card's left edge at half its height, clear of the controls.
    const auto hits = events.RaycastAll({r.x + 8.f, r.y + r.height / 2.f});
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().gameObject.get(), card->gameObject());
}

TEST_F(GameDebugTest, AHiddenPanelStillSetsItselfUpAtLaunch) {
    StoredPrefs::SetInt(GameDebug::READ_LEVEL_MAKER_DATA, 1);
    // The stored value and the flag are made to disagree, so a true flag at the end can only come
    // from the new panel reading the preference.
    GameConstants::IsReadLevelMakerData = false;
    GameDebug* fresh = DeveloperTools::AddDebugPanel();
    // Hidden before it could start, as the level controller's start does in the app.
    fresh->gameObject()->SetActive(false);
    frames.Steps(2);
    EXPECT_TRUE(GameConstants::IsReadLevelMakerData);
    EXPECT_EQ(fresh->levelNoField->text(), "1");
    EXPECT_EQ(fresh->newTypeLevelNoField->text(), "44");
}

TEST_F(GameDebugTest, TheWipeEmptiesEveryStoreAndStopsFurtherWrites) {
    GameDebug::RewriteProgress(5);
    StoredPrefs::SetInt("some_key", 3);
    // Puts the data on disk first; otherwise the missing files at the end would say nothing about
    // the wipe.
    DataService::GetInstance().ForceSave();
    const auto folder = dir.path();
    Press("Wipe data");
    // With saving blocked, nothing that runs during the exit delay can write the wiped files back.
    EXPECT_TRUE(DataService::PreventSave());
    // The default of -1 tells a removed key from one stored as 0.
    EXPECT_EQ(StoredPrefs::GetInt("some_key", -1), -1);
    EXPECT_TRUE(UserLevelDataHelper::GetAllLevelsData().size() <= 1u);
    frames.Run(GameDebug::kExitDelay + 0.1);
    EXPECT_TRUE(frames.engine().isQuitting());
    // Checked only after quitting has begun, so a late save would be caught too.
    for (const auto& name : DataService::KnownFileNames()) {
        EXPECT_FALSE(std::filesystem::exists(folder / name)) << name;
    }
}

}  // namespace
}  // namespace game
