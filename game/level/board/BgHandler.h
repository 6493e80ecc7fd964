#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class BoxCollider2D;
class Camera;
}  // namespace engine

namespace game {

// Sizes the frame the balls fly in to the camera's view: 0 and 1 the floor and ceiling, 2 and 3 the
// side walls, each 0.15 thick; their positions come from the template.
class BgHandler : public engine::Component {
public:
    static constexpr float kThickness = 0.15f;

    engine::Ref<engine::Camera> camera;
    std::array<engine::Ref<engine::BoxCollider2D>, 4> collider2Ds;

    void Start() override { SetColliders(); }
    void SetColliders();
};

}  // namespace game
