#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/devtools/DevButtons.h"
#include "game/services/data/LevelData.h"

namespace engine {
class InputField;
class Toggle;
}  // namespace engine

namespace game {

// The developer's panel over the main scene: start any level through its pre-level window, rewrite the
// level progress, step through the levels that bring a new brick kind, set the time scale, wipe every
// store, and have the level reader take files from the level editor's folder. Only a developer build
// creates one; T shows it and H hides it (the level controller and the play page do that).
class GameDebug : public engine::Component {
public:
    static constexpr const char* kObjectName = "GameDebug";
    static constexpr const char* READ_LEVEL_MAKER_DATA = "read_level_maker_data";
    static constexpr int kMaxTimeScale = 100;
    static constexpr float kExitDelay = 1.5f;
    // The level numbers at which a new brick kind is first used.
    static constexpr std::array<int, 22> allBlockType = {1,  3,  4,  6,  11, 12, 14, 23,  27,  38,  42,
                                                         44, 50, 56, 60, 73, 87, 96, 109, 119, 170, 175};

    static inline bool isQuickStartLevel = false;
    // Set by an external level editor; enables the editor button.
    static inline bool isLevelMaker = false;
    // A level handed over by the level editor, opened at once when the panel starts.
    static inline std::optional<LevelData> editorLevelData;
    static inline int editorLevelNo = 0;
    static inline int oldMaxTileWidth = 9;
    static inline int maxTileWidth = 9;

    engine::Ref<engine::InputField> levelNoField;
    engine::Ref<engine::InputField> levelNoProgresField;
    engine::Ref<engine::InputField> newTypeLevelNoField;
    engine::Ref<engine::InputField> timeScaleInputField;
    engine::Ref<engine::Toggle> readLevelMakerToggle;

    using Action = DevButtons<GameDebug>::Action;
    // The panel's buttons in the order they are laid out.
    static std::span<const Action> Actions();
    bool BindButtons(std::span<const engine::Ref<engine::Button>> buttons) {
        return DevButtons<GameDebug>::Bind(this, Actions(), buttons);
    }

    void Start() override;
    // The level controller hides the panel in the same start pass, before its own start could run:
    // the first start's work then runs here, so the stored switch and the fields hold from launch.
    void OnDisable() override;

    void OnQuickClickPlay();
    void OnResetGameProgressPlay();
    void OnPreNewTypeLevelButtonPressed();
    void OnNextNewTypeLevelButtonPressed();
    void OnNewTypeClickPlay();
    void OnGoEditPageButtonPressed();
    void OnRemoveGameDataButtonPressed();
    void OnHideButtonPressed();
    void OnTimeScaleEdited(const std::string& text);
    static engine::Routine ExitGame(float delay);

    // The integer a field holds: 0 for anything that is not one (also out of the int range).
    static int ParseInt(std::string_view text);
    // Opens level n (capped at 1..200) through the level controller's pre-level window; false (and
    // logged) when the level cannot be read or there is no level controller.
    static bool OpenLevel(int levelNo);
    // Levels 1..n passed (1 or 2 stars, score 10000), level n + 1 unlocked when it exists, n in 0..200.
    static void RewriteProgress(int levelNo);
    static int PreviousNewTypeLevel(int levelNo);
    static int NextNewTypeLevel(int levelNo);
    // The time scale a text asks for: a finite number from 0 to 100, else nothing.
    static std::optional<float> ParseTimeScale(std::string_view text);
    // Every store of the game: preferences, the main save file, the framework store and the do-once
    // registry, with further writes of this run stopped so nothing comes back before the quit.
    static void WipeAllData();

private:
    void FirstStart();
    static void QuitLater();
    static void SetField(engine::InputField* field, const std::string& text);
    void ShowTimeScale();

    bool _firstStartDone = false;
};

}  // namespace game
