#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/RoutineRunner.h"
#include "game/services/store/StoreItemData.h"

namespace engine {
class GameObject;
}

namespace game {

class Shop;

// The shop's list of bundles. With the short list (Shop.isLess) only the bundles of the store's
// ladder show, followed by a "show all" button that adds the rest.
class GiftGroup : public engine::Component {
public:
    static constexpr float kCellHeight = 303.f;
    static constexpr float kLessHeight = 102.f;
    static constexpr float kAllGiftTrim = 328.f;
    static constexpr const char* kFirstPlayKey = "firstPlay";

    // The cell template, also of the cells "show all" adds.
    std::string Gift = "Gift1";
    engine::Ref<engine::GameObject> Btn;
    engine::Ref<Shop> shop;
    std::vector<StoreItemData> storeItems;
    float LessHeight = 0.f;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    engine::Routine Init();
    void HomeInit();
    void SetContentHeight();
    void UpdateContentHeight();
    void AllGift();
    void Recycle();
    int CellCount() const;

private:
    bool AddCell(const StoreItemData& item);
    void StartFill();
};

}  // namespace game
