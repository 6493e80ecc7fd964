#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/services/data/ShopBallInfo.h"

namespace game {

// One cell of the ball-skin grid: the skin's picture, badge, size marks and price, and its buy, try and
// choose buttons. Ownership and the choice are read from the save data at every refresh, so a cell
// that the pool hands to another skin never shows the last one's state.
class BallSelect : public engine::Component {
public:
    ShopBallInfo sb;
    std::string Id;
    int height = 0;
    int DiamondCount = 0;
    bool HasBuy = false;
    bool IsBuy = false;

    engine::Ref<engine::Image> Ball;
    // The skin's animated look from the ball effect pool, when it has one.
    engine::Ref<engine::GameObject> ball;
    engine::Ref<engine::GameObject> Hot;
    engine::Ref<engine::Transform> Size;
    engine::SpritePtr SizeFull;
    engine::SpritePtr SizeEmpty;
    engine::Ref<engine::Text> DiamondText;
    engine::Ref<engine::GameObject> BuyBtn;
    engine::Ref<engine::GameObject> Choose;
    engine::Ref<engine::GameObject> Use;
    engine::Ref<engine::GameObject> Right;
    engine::Ref<engine::Text> AdsName;

    void OnEnable() override;
    void OnDisable() override;

    void Init(const ShopBallInfo& info, int row);
    void ballInit();
    void IsChoose();
    void OnClickBtn();
    void OnClickAds();
    void SetChoose();

    // Owned from the start or bought.
    static bool Owned(const ShopBallInfo& info);
    // The skin the grid shows as in use: the one on trial, else the stored choice, else the default.
    static std::string ChosenSkin();
    // Buys the skin when it is not owned yet and the coins suffice (false otherwise; too few coins open
    // the shop). Checks ownership again, so a second confirmation never charges twice.
    static bool Buy(const ShopBallInfo& info);

private:
    void TakeLook(bool home);
    void ReleaseLook();
    bool IsHomeView() const;
};

}  // namespace game
