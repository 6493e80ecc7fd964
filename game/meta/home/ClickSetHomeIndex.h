#pragma once

#include "engine/core/Component.h"

namespace game {

// One tab of the home page's tab bar: child 0 is its unselected look, child 1 its selected look.
class ClickSetHomeIndex : public engine::Component {
public:
    static constexpr float kSelectedWidth = 250.f;
    static constexpr float kUnselectedWidth = 117.5f;

    int index = 0;  // the page it opens

    void Start() override;
    void ClickSetIndex();
    // Selected when its page is shown: the selected look and the wide width.
    void SetState();
};

}  // namespace game
