#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/services/data/InventoryItemType.h"

namespace engine {
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace game {

// The state and look shared by the four in-level booster buttons: locked (padlock, a 3 s unlock hint
// on a tap), free on the level that unlocks it (price "FREE", a one-time lesson, then a bobbing arrow
// and a glow for the whole level), else the stock "x{n}" or the price. What a click does is the
// board's; it asks these handlers before and calls Use after.
//
// Every scene object is optional: a board without the play page (the simulator) keeps the same state.
class BoosterButtonHandler : public engine::Component {
public:
    engine::Ref<engine::GameObject> goTutorialArrow;
    engine::Ref<engine::Transform> transTutorialArrow;
    engine::Ref<engine::GameObject> goLockText;
    engine::Ref<engine::Text> textCost;
    engine::Ref<engine::GameObject> goLock;
    engine::Ref<engine::GameObject> goGlow;
    engine::Ref<engine::GameObject> goCost;
    // The coin beside a price; hidden beside "FREE".
    engine::Ref<engine::GameObject> goCostIcon;
    engine::Ref<engine::GameObject> goCount;
    engine::Ref<engine::Text> textCount;
    engine::Ref<engine::Text> textUnlockTips;
    // How far the hint arrow bobs, in its parent's units (world units on a world canvas, pixels on
    // the overlay canvas of the play page).
    float arrowBob = 0.1f;

    static constexpr float kLockTextSeconds = 3.f;
    static constexpr float kArrowBobSeconds = 0.5f;
    static constexpr const char* kFree = "FREE";

    virtual void Init(int currentLevel);
    // The price or the stock; both badges stay hidden while locked.
    void UpdateCost();
    void ShowLockText();
    void DisableLockText();
    // No caller in the game; kept for the debug tools.
    void SetLock(bool isLock);
    virtual void ShowGlowAnimation();
    virtual void StopGlowAnimation();
    void AnimationTutorial();
    void StopAnimationTutorial();

    bool IsLock() const { return isLock_; }
    bool IsFree() const { return isFree_; }
    // The hint arrow shows: the other boosters, aiming and the back key wait.
    bool IsTutorial() const { return arrowShown_; }
    bool IsLockTextShown() const { return lockTextShown_; }
    bool IsGlowing() const { return glowing_; }
    InventoryItemType ItemType() const { return type_; }
    int UnlockLevel() const { return unlockLevel_; }
    // The coins one use costs (GameBoostersPriceDic).
    int Price() const;

protected:
    BoosterButtonHandler(InventoryItemType type, int unlockLevel, std::string titleKey,
                         std::string messageKey);
    void ShowTutorialArrow(bool shown);
    // After a paid use: the badges and the daily-task count.
    void CountPaidUse();

private:
    engine::Routine CoLockText();
    void ResetArrow();

    InventoryItemType type_;
    int unlockLevel_;
    std::string titleKey_;
    std::string messageKey_;
    bool isLock_ = false;
    bool isFree_ = false;
    bool arrowShown_ = false;
    bool lockTextShown_ = false;
    bool glowing_ = false;
    engine::RoutineId lockRoutine_ = 0;
};

}  // namespace game
