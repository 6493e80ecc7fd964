#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/RoutineRunner.h"
#include "game/meta/shop/ShopRequest.h"
#include "game/services/store/StoreItemData.h"

namespace engine {
class GameObject;
class Text;
class VerticalLayoutGroup;
}  // namespace engine

namespace game {

// The shop view: coin packs and bundles of the coin store. The same view is a page of the home
// screen (isHome) and the full-screen shop the dialog manager opens whenever coins are short; the
// latter closes itself, sending its cells back, refreshing every balance and running Cancel.
class Shop : public engine::Component {
public:
    using Action = std::function<void()>;

    static constexpr int kTop = 125;
    static constexpr int kNotchedTop = 175;
    static constexpr float kChildSpacing = 25.f;

    bool isHome = false;
    bool isLess = false;
    engine::Ref<engine::GameObject> parent;
    Action Cancel;
    engine::Ref<engine::Text> DiamondText;
    int Top = kTop;
    std::vector<StoreItemData> storeItems;
    engine::Ref<engine::VerticalLayoutGroup> Layout;
    // The purchase or video the shop's cells wait for; one at a time.
    ShopRequest request;

    void OnEnable() override;
    void OnDisable() override;

    // The view passes "" and 0; "laser" or "hammer" asks for booster-friendly items.
    void Init(Action buyButtonClicked, Action onCancelClicked, const std::string& triggerSource,
              int requiredAmount);
    void Init1();
    void UpdateCoin();
    void Close();
    engine::Routine InitContentHeight();
    void StartContentHeight();
};

}  // namespace game
