/*
 * Drives a developer panel that opens levels by number, rewrites level progress, sets the time
 * scale and wipes stored data. FirstStart fills the fields once and opens a level handed over by
 * the editor; later each button parses its field again when pressed. Both play buttons go through
 * OpenLevel, which clamps the number and opens the pre-level window. The rewrite and the wipe
 * buttons both end by scheduling a quit.
 */
#include "game/devtools/GameDebug.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/routine/Yield.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/datastore/DataService.h"
#include "game/framework/datastore/RememberOperation.h"
#include "game/framework/datastore/Services.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/framework/prefs/StoredPrefs.h"
#include "game/framework/tasks/Task.h"
#include "game/framework/utils/GameplayStatistics.h"
#include "game/level/ui/LevelManager.h"
#include "game/services/HelperLocator.h"
#include "game/services/account/EssentialDataHelper.h"
#include "game/services/data/GameConstants.h"
#include "game/services/data/ILevelConfigHelper.h"
#include "game/services/persistence/IDataPersister.h"
#include "game/services/progress/UserLevelDataHelper.h"

namespace game {

namespace {

// A missing field reads as 0, just like text that is not a number. Callers clamp the result:
// OpenLevel turns 0 into level 1, while RewriteProgress accepts it as no level passed.
int FieldInt(const engine::Ref<engine::InputField>& field) {
    return field ? GameDebug::ParseInt(field->text()) : 0;
}

constexpr GameDebug::Action kActions[] = {
    {"Play", &GameDebug::OnQuickClickPlay},
    {"Rewrite", &GameDebug::OnResetGameProgressPlay},
    {"Play kind", &GameDebug::OnNewTypeClickPlay},
    {"< Kind", &GameDebug::OnPreNewTypeLevelButtonPressed},
    {"Kind >", &GameDebug::OnNextNewTypeLevelButtonPressed},
    {"Editor", &GameDebug::OnGoEditPageButtonPressed},
    {"Wipe data", &GameDebug::OnRemoveGameDataButtonPressed},
    {"Hide", &GameDebug::OnHideButtonPressed},
};

}  // namespace

std::span<const GameDebug::Action> GameDebug::Actions() {
    return kActions;
}

// The whole text has to be a number that fits an int. "12" gives 12, while "12a", " 12", "+12", an
// empty text and an overflowing one all give 0.
int GameDebug::ParseInt(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end ? value : 0;
}

std::optional<float> GameDebug::ParseTimeScale(std::string_view text) {
    float value = 0.f;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars also accepts "inf" and "nan", and a NaN would pass both range comparisons, so the
    // finite test is needed. Both 0 and kMaxTimeScale are allowed. The empty optional keeps a
    // rejected text apart from a valid 0.
    if (ec != std::errc() || ptr != end || !std::isfinite(value) || value < 0.f ||
        value > static_cast<float>(kMaxTimeScale)) {
        return std::nullopt;
    }
    return value;
}

void GameDebug::SetField(engine::InputField* field, const std::string& text) {
    if (field) {
        field->SetTextWithoutNotify(text);
    }
}

void GameDebug::Start() {
    FirstStart();
}

// If the panel is disabled before Start has run, the setup still happens here, the editor's
// hand-off included. The flag in FirstStart makes the later call do nothing.
void GameDebug::OnDisable() {
    FirstStart();
}

void GameDebug::FirstStart() {
    if (_firstStartDone) {
        return;
    }
    // Set before the work, not after it: should opening the editor's level disable this panel,
    // OnDisable calls back in here and returns at once.
    _firstStartDone = true;
    // The index counts from 0 and the field from 1, so index 4 shows as "5".
    SetField(levelNoField.get(), std::to_string(UserLevelDataHelper::GetCurrentLevelIndex() + 1));
    // Takes the twelfth entry as the starting value, so the table must keep at least 12 entries.
    SetField(newTypeLevelNoField.get(), std::to_string(allBlockType[11]));
    // Only a stored 1 switches this on; a missing preference reads as 0.
    const bool readMaker = StoredPrefs::GetInt(READ_LEVEL_MAKER_DATA, 0) == 1;
    GameConstants::IsReadLevelMakerData = readMaker;
    if (readLevelMakerToggle) {
        readLevelMakerToggle->SetIsOnWithoutNotify(readMaker);
        // Earlier listeners are dropped, so this handler is the only one. It keeps the stored
        // preference and the running flag in step, and it touches only static state, so it needs
        // no Ref to the panel.
        readLevelMakerToggle->onValueChanged.Clear();
        readLevelMakerToggle->onValueChanged.Subscribe(this, [](bool on) {
            StoredPrefs::SetInt(READ_LEVEL_MAKER_DATA, on ? 1 : 0);
            GameConstants::IsReadLevelMakerData = on;
        });
    }
    ShowTimeScale();
    if (timeScaleInputField) {
        engine::Ref<GameDebug> self = this;
        timeScaleInputField->onEndEdit.Subscribe(this, [self](const std::string& text) {
            if (self) {
                self->OnTimeScaleEdited(text);
            }
        });
    }
    // The level editor's hand-off: its level opens at once, without the pre-level window.
    if (editorLevelData) {
        LevelManager* controller = LevelManager::Instance();
        if (controller) {
            // The level is copied before the reset destroys the original. The hand-off is used up
            // only when there is a manager to open it; otherwise it stays set.
            const LevelData level = *editorLevelData;
            editorLevelData.reset();
            editorLevelNo = level.LevelNo();
            controller->OpenSelectedLevel(level, false, "Automatic");
        }
    }
}

// Shows the scale the engine really uses, rounded to one decimal: 1.26 appears as "1.3", though
// the engine keeps 1.26.
void GameDebug::ShowTimeScale() {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", engine::Engine::Get().time().timeScale());
    SetField(timeScaleInputField.get(), text);
}

void GameDebug::OnTimeScaleEdited(const std::string& text) {
    if (auto scale = ParseTimeScale(text)) {
        engine::Engine::Get().time().setTimeScale(*scale);
    } else {
        LogManager::Warning(LogTags::SUPPORT, "GameDebug > \"{0}\" is not a time scale from 0 to {1}", text,
                            kMaxTimeScale);
    }
    // Runs for rejected text too, so the field returns to the scale in force: "abc" typed at scale
    // 1 becomes "1.0" again.
    ShowTimeScale();
}

// Numbers outside the range are clamped, so 0 opens level 1. Returns false, after logging, when
// the level cannot be read or there is no level manager.
bool GameDebug::OpenLevel(int levelNo) {
    isQuickStartLevel = true;
    const int n = std::clamp(levelNo, 1, GameConstants::MaxLevel);
    auto level = HelperLocator::LevelConfigHelper().ReadDefaultLevel(n);
    LevelManager* controller = LevelManager::Instance();
    if (!level || !controller) {
        LogManager::Error(LogTags::LEVEL, "GameDebug > level {0} cannot be played", n);
        return false;
    }
    controller->OpenPrelevelPopup(*level);
    return true;
}

void GameDebug::OnQuickClickPlay() {
    OpenLevel(FieldInt(levelNoField));
}

void GameDebug::OnNewTypeClickPlay() {
    AudioManager::Play(AudioTag::UiClick);
    OpenLevel(FieldInt(newTypeLevelNoField));
}

// Builds progress up to a level: 3 gives levels 1 to 3 a finished record with a random star count,
// and level 4 an empty one to go on with. A 0 leaves only the record for level 1, and at MaxLevel
// there is no next level to add.
void GameDebug::RewriteProgress(int levelNo) {
    isQuickStartLevel = true;
    const int n = std::clamp(levelNo, 0, GameConstants::MaxLevel);
    std::map<int, UserLevelData> table;
    for (int i = 1; i <= n; ++i) {
        table[i] = UserLevelData(i, 1 + GameplayStatistics::Next(2), 10000, true, true, false);
    }
    if (n < GameConstants::MaxLevel) {
        table[n + 1] = UserLevelData(n + 1, 0, 0, false, true, false);
    }
    UserLevelDataHelper::UpdateBulkLevelData(table);
    // Saved at once, because the button that calls this schedules a quit right afterwards.
    Services::GetDataService().Save();
}

void GameDebug::OnResetGameProgressPlay() {
    RewriteProgress(FieldInt(levelNoProgresField));
    QuitLater();
}

// The first entry and a number not in the table come back unchanged. The test against begin keeps
// the step back inside the table.
int GameDebug::PreviousNewTypeLevel(int levelNo) {
    const auto it = std::find(allBlockType.begin(), allBlockType.end(), levelNo);
    return it != allBlockType.end() && it != allBlockType.begin() ? *(it - 1) : levelNo;
}

// A number not in the table jumps to the second entry, where PreviousNewTypeLevel would leave it
// alone. The last entry stays where it is; there is no wrap to the start.
int GameDebug::NextNewTypeLevel(int levelNo) {
    const auto it = std::find(allBlockType.begin(), allBlockType.end(), levelNo);
    if (it == allBlockType.end()) {
        return allBlockType[1];
    }
    return it + 1 != allBlockType.end() ? *(it + 1) : levelNo;
}

void GameDebug::OnPreNewTypeLevelButtonPressed() {
    AudioManager::Play(AudioTag::UiClick);
    SetField(newTypeLevelNoField.get(), std::to_string(PreviousNewTypeLevel(FieldInt(newTypeLevelNoField))));
}

void GameDebug::OnNextNewTypeLevelButtonPressed() {
    AudioManager::Play(AudioTag::UiClick);
    SetField(newTypeLevelNoField.get(), std::to_string(NextNewTypeLevel(FieldInt(newTypeLevelNoField))));
}

void GameDebug::OnGoEditPageButtonPressed() {
    LogManager::Error(LogTags::SUPPORT, "OnGoEditPageButtonPressed======>");
    // The level editor's scene is not part of this program.
    if (isLevelMaker) {
        LogManager::Warning(LogTags::SUPPORT, "GameDebug > the level editor is not part of this build");
    }
}

// Each store is cleared by its own call. The quit is left to the caller, because CommonExapleScene
// uses this wipe too and keeps running.
void GameDebug::WipeAllData() {
    HelperLocator::GetIDataPersister().RemoveAllData();
    RememberOperation::RemoveAllData();
    Services::GetDataService().RemoveAllData();
    HelperLocator::EssentialDataHelper().RemoveAllData();
    // Last: the files go and no save loop writes them again before the quit.
    DataService::RemoveAllAndPreventSave();
}

void GameDebug::OnRemoveGameDataButtonPressed() {
    AudioManager::Play(AudioTag::UiClick);
    WipeAllData();
    QuitLater();
}

void GameDebug::OnHideButtonPressed() {
    gameObject()->SetActive(false);
}

void GameDebug::QuitLater() {
    // A task of application lifetime: hiding the panel meanwhile does not cancel the quit.
    Task(ExitGame(kExitDelay), true, LifeTime::App, 0.f).Detach();
}

engine::Routine GameDebug::ExitGame(float delay) {
    // Real time is waited for, so a time scale of 0 set in this panel cannot hold up the quit.
    co_yield engine::WaitForSecondsRealtime{delay};
    LogManager::Debug(LogTags::SUPPORT, "GameDebug > quitting after the rewrite");
    engine::Engine::Get().Quit();
}

}  // namespace game
