#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/framework/dialogs/DialogScript.h"

namespace engine {
class Camera;
class GameObject;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace game {

struct SaveData;

// Offered after a lost level: revive once per level for a video (kind 1) or for coins at the next
// price of the ladder (kind 2). The window only reports; the play page revives or opens the shop.
class WindowContinue : public DialogScript {
public:
    static constexpr int kVideoRevive = 1;
    static constexpr int kCoinRevive = 2;

    engine::Ref<engine::Text> DiamondText;
    engine::Ref<engine::Transform> DiamondBtn;
    engine::Ref<engine::GameObject> AdsBtn;
    engine::Ref<engine::RectTransform> ParentPanel;
    engine::Event<int> OnRevivalBuyButtonClickedEvents;
    engine::Event<> OnOKButton;
    std::shared_ptr<SaveData> sd;

    void ArrangePopup(engine::Camera* uiCamera);
    void Init();
    void OnWatchAdClicked();
    void OnWatchAdResult(bool result);
    // The coin button: reports once and closes, so one press is charged once.
    void Buy();
};

}  // namespace game
