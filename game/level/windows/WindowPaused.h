#pragma once

#include "engine/core/Ref.h"
#include "game/framework/datastore/DataStoreKey.h"
#include "game/framework/dialogs/DialogScript.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace game {

// Over a running level: music and sound toggles, the help pages, and leaving or replaying the level,
// each confirmed first. The board stays paused until a pause window is closed through its close action.
class WindowPaused : public DialogScript {
public:
    engine::Ref<engine::GameObject> MusicOff;
    engine::Ref<engine::GameObject> SoundOff;

    void ArrangePopup(engine::Camera* uiCamera);
    void Init();
    void SetMusic();
    void SetSound();
    void Help();
    void LeaveLevel();
    void RePlay();

    static bool Muted(DataStoreKey key);
    // ShowPauseDialog with the board's resume as its close action.
    static void ReopenPauseWindow();

private:
    void Toggle(engine::Ref<engine::GameObject>& mark, DataStoreKey key, void (*apply)());
};

}  // namespace game
