#pragma once

#include <functional>
#include <optional>

#include "engine/core/Ref.h"
#include "engine/routine/RoutineRunner.h"
#include "game/framework/dialogs/DialogScript.h"
#include "game/meta/shop/ShopRequest.h"
#include "game/services/persistence/GiftEvent.h"

namespace engine {
class Camera;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace game {

// The limited-time pack: one store product of coins, boosters and an hour of unlimited lives, offered
// for a day after a struggle on a high level, with the time left counting down to zero. Its goods are
// credited by the coin store from the pack's own list when the purchase completes.
class BeginnerGift : public DialogScript {
public:
    static constexpr const char* kSource = "PackageProductId199";
    static constexpr int kLivesCell = 7;

    engine::Ref<engine::Text> TimeText;
    engine::Ref<engine::Transform> PropGroup;
    engine::Ref<engine::Text> DiamondText;
    engine::Ref<engine::Text> Price;
    engine::Ref<engine::Image> DiamondSp;
    engine::Ref<engine::GameObject> BuyBtn;
    int DiamondCount = 0;
    std::optional<GiftEvent> currentGiftEvent;
    // The caller's after-close action (the automatic chain's next step), run once: by the close
    // button, or after the reward popup of a purchase.
    Action Cancel;
    ShopRequest request;

    void ArrangePopup(engine::Camera* uiCamera);
    void Start() override;
    void Init();
    engine::Routine UpdateTime();
    void Buy();
    // The time-left text: the event's time left, never below zero.
    void WriteTimeLeft();
    bool TimeIsUp() const;
};

}  // namespace game
