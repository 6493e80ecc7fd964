#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/physics/Vec2.h"

namespace engine {

// Broad phase: items bucketed by the cells their boxes cover, stored contiguously per cell. Built in
// item order, so a query visits items in a fixed order. Boxes outside the built area fall into the
// border cells, so nothing is ever lost.
class UniformGrid {
public:
    struct Item {
        std::uint32_t id;
        Aabb box;
    };

    void Build(const std::vector<Item>& items, float cellSize);
    void Clear();
    bool Empty() const { return entries_.empty(); }

    // Calls f(id) for every item in the cells the box covers whose own box overlaps it; an item spanning
    // several of those cells is reported once per cell.
    template <class F>
    void Query(const Aabb& box, F&& f) const {
        if (entries_.empty()) {
            return;
        }
        const int x0 = CellX(box.min.x);
        const int x1 = CellX(box.max.x);
        const int y0 = CellY(box.min.y);
        const int y1 = CellY(box.max.y);
        for (int y = y0; y <= y1; ++y) {
            const std::uint32_t* row = starts_.data() + y * nx_;
            for (int x = x0; x <= x1; ++x) {
                const std::uint32_t end = row[x + 1];
                for (std::uint32_t k = row[x]; k < end; ++k) {
                    const Item& it = entries_[k];
                    // One branch instead of four: which entries pass is hard to predict.
                    const bool overlaps = (box.min.x <= it.box.max.x) & (it.box.min.x <= box.max.x) &
                                          (box.min.y <= it.box.max.y) & (it.box.min.y <= box.max.y);
                    if (overlaps) {
                        f(it.id);
                    }
                }
            }
        }
    }

private:
    int CellX(float x) const { return Clamp((x - origin_.x) * invCell_, nx_); }
    int CellY(float y) const { return Clamp((y - origin_.y) * invCell_, ny_); }
    static int Clamp(float v, int n) {
        if (!(v > 0.f)) {
            return 0;
        }
        if (v >= static_cast<float>(n)) {
            return n - 1;
        }
        return static_cast<int>(v);
    }

    Vec2 origin_;
    float invCell_ = 1.f;
    int nx_ = 0;
    int ny_ = 0;
    // starts_[y * nx + x] .. starts_[y * nx + x + 1] index entries_ (one extra slot at the end).
    std::vector<std::uint32_t> starts_;
    std::vector<Item> entries_;  // boxes kept beside the ids so most candidates are refused here
};

}  // namespace engine
