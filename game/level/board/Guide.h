#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

// One dot of the guide line, or the ball marker where the guide meets the first wall.
class Guide : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> spriteRenderer;

    void SetImage(bool isBall);
    void SetTutorial(bool on);
    void SetLayer(int n);
    bool IsBall() const { return isBall_; }

private:
    bool isBall_ = false;
};

}  // namespace game
