#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class ClickSetHomeIndex;

// The home page's tab bar: on every page switch the shown page's tab widens and shows its selected
// look, the others narrow; the tabs stay lined up from the left edge in list order.
class PageButton : public engine::Component {
public:
    std::vector<engine::Ref<ClickSetHomeIndex>> btnList;
    int indexBlock = 0;
    float width = 144.f;
    float UnSelected = 117.5f;
    float Selected = 250.f;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void MoveToIndex();
};

}  // namespace game
