#pragma once

#include <bit>
#include <cstdint>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"

namespace engine {

// The world points a graphic's last draw worked out from its local ones, in the order it asked for
// them. A draw asks for the same points again while the graphic's transform and those above it stay
// as they were, and gets them back without walking up the chain: a screen at rest records a
// thousand such draws a frame. The local points are compared by their bits, so what comes back is
// exactly what TransformPoint gives.
class WorldPointMemo {
public:
    // Starts a draw of a graphic placed by transform.
    void Begin(const Transform* transform) {
        // Counted with the pose read: the same count later is the same pose.
        (void)transform->worldPose();
        const std::uint32_t stamp = transform->changeCount();
        if (transform != owner_ || stamp != stamp_) {
            owner_ = transform;
            stamp_ = stamp;
            points_.clear();
        }
        next_ = 0;
    }

    // TransformPoint of the transform given to Begin.
    Vector3 World(Vector2 local) {
        const std::size_t i = next_++;
        if (i < points_.size() && SameBits(points_[i].local, local)) {
            return points_[i].world;
        }
        points_.resize(i);
        const Vector3 world = owner_->TransformPoint({local.x, local.y, 0.f});
        points_.push_back({local, world});
        return world;
    }

private:
    struct Point {
        Vector2 local;
        Vector3 world;
    };
    static bool SameBits(Vector2 a, Vector2 b) {
        return std::bit_cast<std::uint32_t>(a.x) == std::bit_cast<std::uint32_t>(b.x) &&
               std::bit_cast<std::uint32_t>(a.y) == std::bit_cast<std::uint32_t>(b.y);
    }

    const Transform* owner_ = nullptr;
    std::uint32_t stamp_ = 0;
    std::vector<Point> points_;
    std::size_t next_ = 0;
};

}  // namespace engine
