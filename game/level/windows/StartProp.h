#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/services/data/InventoryItemType.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class WindowStart;
struct SaveData;

// One pre-level booster slot: stock badge, selection marks, price tag and the booster's icon. A slot
// with stock toggles; an empty one sells one booster through the purchase confirmation.
class StartProp : public engine::Component {
public:
    engine::Ref<engine::GameObject> Count;
    engine::Ref<engine::Text> CountText;
    engine::Ref<engine::GameObject> Right;
    engine::Ref<engine::GameObject> RightBg;
    engine::Ref<engine::GameObject> Add;
    engine::Ref<engine::GameObject> Diamond;
    engine::Ref<engine::Text> DiamondText;
    int DiamondCount = 0;
    InventoryItemType Type = InventoryItemType::Tnt;
    int Inventory = 0;
    bool Opt = false;
    engine::Ref<engine::Image> prop;
    engine::Ref<WindowStart> Dialog;
    std::shared_ptr<SaveData> sd;
    float PropSize = 106.f;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void Init();
    void OnClick();

private:
    void Toggle();
};

}  // namespace game
