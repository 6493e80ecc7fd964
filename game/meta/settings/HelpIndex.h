#pragma once

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

namespace game {

// The help window's page dots: dot n stands for page 2 - n, lit while that page shows.
class HelpIndex : public engine::Component {
public:
    engine::SpritePtr On;
    engine::SpritePtr Off;

    void OnEnable() override;
    void OnDisable() override;
    void MoveToIndex();
    void SetState() {}
};

}  // namespace game
