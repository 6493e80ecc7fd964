/*
 * Packs boxes into a uniform grid held in flat arrays, so that the entries of one cell lie side by
 * side and can be tested four at a time. Build drops the old grid, chooses the cell size, then
 * walks the items twice over the same cell ranges, first to count and then to place. One index
 * addresses ids_ and the four bound arrays alike, and starts_ tells where each cell's run begins.
 */
#include "engine/physics/UniformGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>
#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace engine {

namespace {
constexpr int kMaxCellsPerAxis = 256;
}

void UniformGrid::Clear() {
    nx_ = ny_ = 0;
    starts_.clear();
    ids_.clear();
    minX_.clear();
    minY_.clear();
    maxX_.clear();
    maxY_.clear();
}

// Bit i of the result is set when entry k + i overlaps the box; touching edges count. Four entries
// are read even if k is the last, which the padding added by Build allows. Both branches give the
// same mask.
unsigned UniformGrid::Overlapping4(const Aabb& box, std::uint32_t k) const {
#if defined(__SSE__)
    const __m128 lo = _mm_and_ps(_mm_cmple_ps(_mm_set1_ps(box.min.x), _mm_loadu_ps(&maxX_[k])),
                                 _mm_cmple_ps(_mm_loadu_ps(&minX_[k]), _mm_set1_ps(box.max.x)));
    const __m128 hi = _mm_and_ps(_mm_cmple_ps(_mm_set1_ps(box.min.y), _mm_loadu_ps(&maxY_[k])),
                                 _mm_cmple_ps(_mm_loadu_ps(&minY_[k]), _mm_set1_ps(box.max.y)));
    return static_cast<unsigned>(_mm_movemask_ps(_mm_and_ps(lo, hi)));
#else
    unsigned hits = 0;
    for (unsigned i = 0; i < 4; ++i) {
        const bool overlaps = box.min.x <= maxX_[k + i] && minX_[k + i] <= box.max.x &&
                              box.min.y <= maxY_[k + i] && minY_[k + i] <= box.max.y;
        hits |= unsigned{overlaps} << i;
    }
    return hits;
#endif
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
    // Coarser cells cap the size of the table: an extent of 300 with cells of 0.6 would need 500
    // per axis, so the cell grows to about 1.17.
    if (longest / cell > static_cast<float>(kMaxCellsPerAxis)) {
        cell = longest / static_cast<float>(kMaxCellsPerAxis);
    }
    origin_ = bounds.min;
    invCell_ = 1.f / cell;
    // At least one cell even when all boxes share a single x or y; the upper bound catches a ceil
    // pushed to 257 by rounding.
    nx_ = std::clamp(static_cast<int>(std::ceil(extent.x * invCell_)), 1, kMaxCellsPerAxis);
    ny_ = std::clamp(static_cast<int>(std::ceil(extent.y * invCell_)), 1, kMaxCellsPerAxis);

    // Counting sort: count per cell, prefix sums, then fill in item order.
    starts_.assign(static_cast<std::size_t>(nx_) * ny_ + 1, 0u);
    for (const Item& it : items) {
        const int x0 = CellX(it.box.min.x), x1 = CellX(it.box.max.x);
        const int y0 = CellY(it.box.min.y), y1 = CellY(it.box.max.y);
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                // Counted one slot ahead, so the sums below turn counts into starts: 2, 0 and 3
                // entries become 0, 2, 2, 5.
                ++starts_[y * nx_ + x + 1];
            }
        }
    }
    for (std::size_t i = 1; i < starts_.size(); ++i) {
        starts_[i] += starts_[i - 1];
    }
    // Entries, not items: a box spanning 2 by 3 cells is stored six times, so its id can turn up
    // repeatedly in a query over several cells.
    const std::size_t count = starts_.back();
    ids_.resize(count);
    // Empty boxes (min above max) overlap nothing, whatever the query.
    minX_.assign(count + 3, std::numeric_limits<float>::infinity());
    minY_.assign(count + 3, std::numeric_limits<float>::infinity());
    maxX_.assign(count + 3, -std::numeric_limits<float>::infinity());
    maxY_.assign(count + 3, -std::numeric_limits<float>::infinity());
    // A moving write position per cell, copied so that starts_ itself stays intact.
    std::vector<std::uint32_t> fill(starts_.begin(), starts_.end() - 1);
    for (const Item& it : items) {
        const int x0 = CellX(it.box.min.x), x1 = CellX(it.box.max.x);
        const int y0 = CellY(it.box.min.y), y1 = CellY(it.box.max.y);
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const std::uint32_t k = fill[y * nx_ + x]++;
                ids_[k] = it.id;
                minX_[k] = it.box.min.x;
                minY_[k] = it.box.min.y;
                maxX_[k] = it.box.max.x;
                maxY_[k] = it.box.max.y;
            }
        }
    }
}

}  // namespace engine
