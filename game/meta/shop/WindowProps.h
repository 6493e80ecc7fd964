#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/framework/dialogs/DialogScript.h"

namespace engine {
class Camera;
class Image;
class Text;
}  // namespace engine

namespace game {

class PropsItem;

// The booster bag: the boosters held, and offers of five of each for coins.
class WindowProps : public DialogScript {
public:
    static constexpr float kPropSize = 90.f;
    // Bag entry j and offer i show the booster of type j + 9 (Tnt first).
    static constexpr int kFirstBooster = 9;
    static constexpr int kOfferCount = 5;

    std::vector<engine::Ref<engine::Image>> Bag;
    std::vector<engine::Ref<engine::Text>> PropCount;
    std::vector<engine::Ref<PropsItem>> DiamondBuyCount;
    float PropSize = kPropSize;

    void ArrangePopup(engine::Camera* uiCamera);
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void InitBag();
    void InitDiamondBuy();
    void Init() {}
    void YesBtn() {}
    void NoBtn() {}
};

}  // namespace game
