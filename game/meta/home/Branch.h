#pragma once

#include "engine/core/Component.h"

namespace game {

// A vertical list container that sizes its height to its rows when it starts (313 a row plus 50).
class Branch : public engine::Component {
public:
    static constexpr float kRowHeight = 313.f;
    static constexpr float kExtra = 50.f;

    void Start() override;
};

}  // namespace game
