#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "game/services/persistence/GiftEvent.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class LevelButtonBase;
struct SaveData;

// What the home panel does each time it shows: the daily reset of the task counters, the feature
// buttons shown by their rules, and at most one unlock tutorial: the newly reached feature's button
// lifted onto a dark mask with its light blinking and a finger pointing at it, once per feature.
class HowToActivity : public engine::Component {
public:
    engine::Ref<engine::GameObject> Mask;
    engine::Ref<engine::GameObject> Finger;
    engine::Ref<engine::Transform> Parent;
    engine::Ref<engine::Transform> CurObj;
    int index = 0;
    engine::Ref<engine::GameObject> lightObj;
    engine::Tween tw;
    engine::Ref<engine::GameObject> Sign_inObj;
    engine::Ref<engine::GameObject> BeginnerGiftObj;
    engine::Ref<engine::GameObject> PassObj;
    engine::Ref<engine::GameObject> VIPObj;
    engine::Ref<engine::GameObject> TurnBtnObj;
    engine::Ref<engine::GameObject> WinningStreakObj;
    engine::Ref<engine::GameObject> TaskObj;
    std::shared_ptr<SaveData> sd;
    std::optional<GiftEvent> currentGiftEvent;

    void OnEnable() override;

    // At most one tutorial per call, the first feature reached and not yet introduced.
    void Guide();
    // Resets the day's task counters when the last reset was not today.
    void UpdateLast();
    engine::Routine WatchTheDay();
    engine::Routine Tutorial(engine::Ref<engine::GameObject> obj, int index);
    // The mask's tap: the button goes back to its column.
    void Close();
    // Whether an unlock tutorial is on screen.
    bool TutorialShown() const { return CurObj && Mask && Mask->activeSelf(); }

    void Sign_In();
    void Turn();
    void Task();
    void WinningStreak();
    void Pass();
    void VIP();
    void Rank() {}

private:
    void ShowButtons();
    // Moves the button onto the mask where it stands, with its light on and the finger at its side.
    void Lift(engine::GameObject* obj);
    // The lifted button back to its place in its column, which lays out again.
    void PutBack();
    static engine::Vector2 ScreenSize();
    bool running_ = false;
    std::string watchedDay_;  // the local date the buttons show
};

}  // namespace game
