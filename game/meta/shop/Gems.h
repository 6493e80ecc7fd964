#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "game/services/data/InventoryItemType.h"
#include "game/services/store/StoreItemData.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

struct SaveData;
class Shop;

// One coin pack of the shop's grid: bought through the store, or, for the free pack, earned with a
// rewarded video once a day.
class Gems : public engine::Component {
public:
    static constexpr const char* kFreeCoinsPlacement = "FreeCoins";

    engine::Ref<engine::Image> DiamondSp;
    engine::Ref<engine::Text> Diamond;
    engine::Ref<engine::Text> Money;
    engine::Ref<engine::GameObject> Free;
    engine::Ref<engine::GameObject> Fee;
    engine::Ref<engine::Image> Bg;
    // 0 paid, 1 free.
    std::vector<engine::SpritePtr> BgSp;
    InventoryItemType type = InventoryItemType::Coin;
    int Amonut = 0;
    bool IsWatchAds = false;
    std::string packagerId;
    float DiamondSize = 100.f;
    std::optional<StoreItemData> storeItems;
    std::shared_ptr<SaveData> sd;
    engine::Ref<Shop> shop;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void Init(const StoreItemData& storeItems, Shop* shop);
    void Buy();
    void Recycle();

    // Whether the free pack was taken today (the whole date of SaveData.StoreDiamondDate).
    static bool FreePackTakenToday();

private:
    void WatchForCoins();
    void BuyPack();
    void FitPicture();
};

}  // namespace game
