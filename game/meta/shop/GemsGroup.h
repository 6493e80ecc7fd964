#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class Shop;

// The shop's grid of coin packs, three to a row; the free pack is left out once taken today.
class GemsGroup : public engine::Component {
public:
    static constexpr float kRowHeight = 259.9f;
    static constexpr int kColumns = 3;

    engine::Ref<Shop> shop;
    // The cell template.
    std::string Gem = "Gems";

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void Init();
    void HomeInit();
    void SetContentHeight();
    void UpdateContentHeight();
    void Recycle();
    int CellCount() const;
};

}  // namespace game
