#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "game/services/data/InventoryItemType.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

// The game's booster unlock rule by the highest level reached, which the booster buttons and the
// inventory ask, and the older five-button booster bar with stock counts and lock pictures.
class BoosterManagerUi : public engine::Component {
public:
    engine::Ref<engine::Button> VacuumBoosterButton;
    engine::Ref<engine::Button> BucketBoosterButton;
    engine::Ref<engine::Button> DrillBoosterButton;
    engine::Ref<engine::Button> PaintbrushBoosterButton;
    engine::Ref<engine::Button> RotorBoosterButton;
    engine::Ref<engine::Text> VacuumBoosterText;
    engine::Ref<engine::Text> BucketBoosterText;
    engine::Ref<engine::Text> DrillBoosterText;
    engine::Ref<engine::Text> PaintbrushBoosterText;
    engine::Ref<engine::Text> RotorBoosterText;
    engine::SpritePtr LockSprite;
    engine::SpritePtr UnLockSprite;

    static bool IsBoosterLocked(InventoryItemType boosterType);
    // The booster a level unlocks: 10 thunder, 15 hammer, 20 double ball, 25 laser ball.
    static std::optional<InventoryItemType> UnlockedBoosterTypeAtLevel(int level);
    // The booster each bar button stands for; both refreshes use it.
    static InventoryItemType ButtonBooster(int button);
    static constexpr int kButtons = 5;

    void Start() override;
    void ArrangeBoosterBar(bool forceLight);
    // After a purchase in the older pre-level dialog: the counts, the lock looks untouched.
    void UpdateBoosterCounts();
    void UpdateBoosterButtonCount(engine::Button* button, engine::Text* countText, InventoryItemType type,
                                  bool shouldEnable, const engine::SpritePtr& lockSprite, bool forceLight);
    void CheckLockStateOfBoosterButtonAtScene(InventoryItemType type, engine::Button* button);
    // Locked: the lock picture, not interactable, every child hidden; unlocked: nothing changes.
    static void CheckLockStateOfBoosterButton(InventoryItemType type, engine::Button* button,
                                              const engine::SpritePtr& lockSprite);

private:
    void Refresh(bool shouldEnable, bool forceLight);
    static void LogLockState(InventoryItemType type, bool locked);
    static void ApplyLockLook(engine::Button* button, const engine::SpritePtr& sprite, bool locked);
};

}  // namespace game
