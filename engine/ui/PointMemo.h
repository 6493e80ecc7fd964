#pragma once

#include <bit>
#include <cstdint>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"
#include "engine/render/Camera.h"
#include "engine/render/SortedRenderer.h"

namespace engine {

// The pixels a graphic's last draw worked out from its local points, in the order it asked for them.
// A draw asks for the same points again while the graphic's transform and those above it stay as they
// were and the view is the same, and gets them back without walking up the chain and projecting them:
// a screen at rest records a thousand such draws a frame. The local points are compared by their
// bits, so what comes back is exactly what the walk and the projection give.
class PointMemo {
public:
    // Starts a draw of a graphic placed by transform, seen through the context.
    void Begin(const Transform* transform, const RenderContext& context) {
        // Counted with the pose read: the same count later is the same pose.
        (void)transform->worldPose();
        const std::uint32_t stamp = transform->changeCount();
        const View view = ViewOf(context);
        if (transform != owner_ || stamp != stamp_ || !(view == view_)) {
            owner_ = transform;
            stamp_ = stamp;
            view_ = view;
            points_.clear();
        }
        next_ = 0;
    }

    // The pixel of a local point of the transform given to Begin.
    Vector2 Pixels(const RenderContext& context, Vector2 local) {
        const std::size_t i = next_++;
        if (i < points_.size() && SameBits(points_[i].local, local)) {
            return points_[i].pixels;
        }
        points_.resize(i);
        const Vector2 pixels = context.ToPixels(owner_->TransformPoint({local.x, local.y, 0.f}));
        points_.push_back({local, pixels});
        return pixels;
    }

private:
    struct Point {
        Vector2 local;
        Vector2 pixels;
    };
    // Everything the projection reads, by its bits: the camera's place, size and aspect, and the target.
    struct View {
        const Camera* camera = nullptr;
        std::uint32_t x = 0, y = 0, size = 0, aspect = 0;
        int width = 0, height = 0, targetHeight = 0;
        bool operator==(const View&) const = default;
    };
    static View ViewOf(const RenderContext& context) {
        View v;
        v.targetHeight = context.height;
        if (const Camera* c = context.camera) {
            const Vector3 p = c->transform()->position();
            v.camera = c;
            v.x = std::bit_cast<std::uint32_t>(p.x);
            v.y = std::bit_cast<std::uint32_t>(p.y);
            v.size = std::bit_cast<std::uint32_t>(c->orthographicSize());
            v.aspect = std::bit_cast<std::uint32_t>(c->aspect());
            v.width = c->pixelWidth();
            v.height = c->pixelHeight();
        }
        return v;
    }
    static bool SameBits(Vector2 a, Vector2 b) {
        return std::bit_cast<std::uint32_t>(a.x) == std::bit_cast<std::uint32_t>(b.x) &&
               std::bit_cast<std::uint32_t>(a.y) == std::bit_cast<std::uint32_t>(b.y);
    }

    const Transform* owner_ = nullptr;
    std::uint32_t stamp_ = 0;
    View view_;
    std::vector<Point> points_;
    std::size_t next_ = 0;
};

}  // namespace engine
