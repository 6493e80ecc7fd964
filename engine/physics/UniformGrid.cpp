#include "engine/physics/UniformGrid.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr int kMaxCellsPerAxis = 256;
}

void UniformGrid::Clear() {
    nx_ = ny_ = 0;
    starts_.clear();
    entries_.clear();
}

void UniformGrid::Build(const std::vector<Item>& items, float cellSize) {
    Clear();
    if (items.empty()) {
        return;
    }
    Aabb bounds = items.front().box;
    for (const Item& it : items) {
        bounds = bounds.Union(it.box);
    }
    float cell = cellSize > 1e-3f ? cellSize : 1e-3f;
    const Vec2 extent = bounds.max - bounds.min;
    const float longest = std::max(extent.x, extent.y);
    if (longest / cell > static_cast<float>(kMaxCellsPerAxis)) {
        cell = longest / static_cast<float>(kMaxCellsPerAxis);
    }
    origin_ = bounds.min;
    invCell_ = 1.f / cell;
    nx_ = std::clamp(static_cast<int>(std::ceil(extent.x * invCell_)), 1, kMaxCellsPerAxis);
    ny_ = std::clamp(static_cast<int>(std::ceil(extent.y * invCell_)), 1, kMaxCellsPerAxis);

    // Counting sort: count per cell, prefix sums, then fill in item order.
    starts_.assign(static_cast<std::size_t>(nx_) * ny_ + 1, 0u);
    for (const Item& it : items) {
        const int x0 = CellX(it.box.min.x), x1 = CellX(it.box.max.x);
        const int y0 = CellY(it.box.min.y), y1 = CellY(it.box.max.y);
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                ++starts_[y * nx_ + x + 1];
            }
        }
    }
    for (std::size_t i = 1; i < starts_.size(); ++i) {
        starts_[i] += starts_[i - 1];
    }
    entries_.resize(starts_.back());
    std::vector<std::uint32_t> fill(starts_.begin(), starts_.end() - 1);
    for (const Item& it : items) {
        const int x0 = CellX(it.box.min.x), x1 = CellX(it.box.max.x);
        const int y0 = CellY(it.box.min.y), y1 = CellY(it.box.max.y);
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                entries_[fill[y * nx_ + x]++] = it;
            }
        }
    }
}

}  // namespace engine
