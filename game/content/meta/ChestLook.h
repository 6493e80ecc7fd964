#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class SkeletonAnimation;
}  // namespace engine

namespace game {

// The drawn chest's pose from its skeletal animation: the skin colours the body and lid; "standbytime"
// bobs the closed chest, "show" lifts and tilts the lid while the glow comes up, "daiji" holds it open
// with the glow breathing.
class ChestLook : public engine::Component {
public:
    engine::Ref<engine::SkeletonAnimation> Spine;
    engine::Ref<engine::Image> Body;
    engine::Ref<engine::Image> Lid;
    engine::Ref<engine::Image> Glow;

    void LateUpdate() override;
};

}  // namespace game
