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
    bool Empty() const { return ids_.empty(); }

    // Calls f(id) for every item in the cells the box covers whose own box overlaps it; an item spanning
    // several of those cells is reported once per cell.
    template <class F>
    void Query(const Aabb& box, F&& f) const {
        if (ids_.empty()) {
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
                for (std::uint32_t k = row[x]; k < end; k += 4) {
                    // Four boxes per test, in entry order, so candidates come in the order they always did.
                    unsigned hits = Overlapping4(box, k);
                    if (end - k < 4) {
                        hits &= (1u << (end - k)) - 1u;
                    }
                    while (hits != 0) {
                        const int lane = __builtin_ctz(hits);
                        hits &= hits - 1;
                        f(ids_[k + lane]);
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
    // Bit i set when the box overlaps entry k + i (entries past the end are empty boxes).
    unsigned Overlapping4(const Aabb& box, std::uint32_t k) const;

    // starts_[y * nx + x] .. starts_[y * nx + x + 1] index the entries (one extra slot at the end).
    std::vector<std::uint32_t> starts_;
    // Entries by columns: the ids, and their boxes kept beside them so most candidates are refused
    // here, four at a time. The box columns have three empty boxes more, so a group of four never
    // reads past them.
    std::vector<std::uint32_t> ids_;
    std::vector<float> minX_, minY_, maxX_, maxY_;
};

}  // namespace engine
