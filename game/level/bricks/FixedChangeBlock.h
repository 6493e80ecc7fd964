#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "game/level/bricks/BoxBlock.h"

namespace engine {
class Animator;
}

namespace game {

// The pinned metal brick: open or closed, toggling at every turn end (also above the top row), never
// moving down. Balls bounce off a closed one without harm; line hits, the 3x3, the laser and thunder
// damage it either way.
class FixedChangeBlock : public BoxBlock {
public:
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::SpriteRenderer> metalBody;
    engine::Ref<engine::SpriteRenderer> pinSpriteRenderer;

    void UpdateSortOrder() override;
    void SetInfo() override {}
    using CBlock::SetInfo;
    void ChangeInfoPerTurn(int info) override;
    void MoveDown() override;
    void OnCollision(const engine::Collision2D& collision) override;

    bool IsOpen() const { return isOpen; }
    const std::string& LastAnimation() const { return lastAnimation; }

private:
    bool isOpen = false;
    std::string lastAnimation;
};

}  // namespace game
