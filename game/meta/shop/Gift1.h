#pragma once

#include <optional>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "game/services/store/StoreItemData.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class Shop;

// One bundle of the shop: its header and ribbon, the coins with a pile picked by amount, rows of
// booster cells (and the unlimited-lives hours), and its price from the store.
class Gift1 : public engine::Component {
public:
    static constexpr float kDiamondSize = 150.f;
    static constexpr float kLargeDiamondSize = 195.f;
    // In the layout with lives, the first cell of the third row shows the hours.
    static constexpr int kLivesCell = 7;

    // Rows of reward cells; a cell's child 0 is its icon, child 1 its text.
    engine::Ref<engine::GameObject> HasLife;
    engine::Ref<engine::GameObject> NoneLife;
    engine::Ref<engine::Text> Diamond;
    engine::Ref<engine::Image> DiamondSp;
    engine::Ref<engine::RectTransform> DiamondGroup;
    engine::Ref<engine::Text> Money;
    engine::Ref<engine::GameObject> Title;
    engine::Ref<engine::Text> TitleText;
    engine::Ref<engine::Text> BagName;
    engine::Ref<engine::Image> Bg;
    engine::SpritePtr GreenBg;
    engine::SpritePtr GreenGroupSp;
    engine::SpritePtr PurpleBg;
    engine::SpritePtr PurpleGroupSp;
    engine::Color GreenText;
    engine::Color GreenTextOutline;
    std::string packageId;
    std::optional<StoreItemData> storeItems;
    float DiamondSize = kDiamondSize;
    engine::Ref<Shop> shop;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void Init(const StoreItemData& storeItems, Shop* shop);
    void InitDiscountText();
    void OnClick();
    void Recycle();

    // The entry of GameImageResource.DiamondSprite for a bundle's coins.
    static int DiamondSpriteIndex(int coins);

private:
    void FillRewards(const StoreItemData& item, bool starter);
    void PlaceCoins(int coins);

    float diamondGroupX_ = 0.f;
};

}  // namespace game
