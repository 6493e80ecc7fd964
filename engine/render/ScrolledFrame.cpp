/*
 * Works out by how many whole pixels part of a frame has scrolled and lists the rectangles to draw
 * again. Find sorts the old calls by shape and place, lets large calls vote for a shift, and
 * gathers the opaque calls of both frames. Compare then runs twice, shifted inside the scrolled
 * area and unshifted outside it, and hands calls left without a partner in either frame to
 * AddUncovered, which appends to changed. Compare reads sorted_ and the occluder lists, so Find
 * must fill them first.
 */
#include "engine/render/ScrolledFrame.h"

#include <algorithm>

namespace engine {

namespace {

bool Empty(const PixelRect& r) {
    return r.width <= 0 || r.height <= 0;
}

// Disjoint inputs give a size of zero, not a negative one: x ranges 0..10 and 20..30 give x0 = 20,
// x1 = 10 and width 0.
PixelRect Meet(const PixelRect& a, const PixelRect& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

PixelRect Join(const PixelRect& a, const PixelRect& b) {
    // An empty rectangle still has a position, which would stretch the box towards it if it were
    // not skipped.
    if (Empty(a)) {
        return b;
    }
    if (Empty(b)) {
        return a;
    }
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

PixelRect Moved(PixelRect r, int dx, int dy) {
    r.x += dx;
    r.y += dy;
    return r;
}

// An empty inner lies inside everything, while a non-empty one never fits an empty outer.
bool Inside(const PixelRect& inner, const PixelRect& outer) {
    return Empty(inner) ||
           (inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
            inner.y + inner.height <= outer.y + outer.height);
}

long long Area(const PixelRect& r) {
    return Empty(r) ? 0 : static_cast<long long>(r.width) * r.height;
}

// The indices come out ascending, which the binary search in AddUncovered relies on.
void Occluders(const std::vector<ScrolledFrame::Print>& frame, std::vector<std::size_t>& out) {
    out.clear();
    for (std::size_t i = 0; i < frame.size(); ++i) {
        if (!Empty(frame[i].opaque)) {
            out.push_back(i);
        }
    }
}

}  // namespace

bool ScrolledFrame::Find(const std::vector<Print>& was, const std::vector<Print>& now, int width,
                         int height) {
    changed.clear();
    const PixelRect screen{0, 0, width, height};
    sorted_.clear();
    for (std::size_t j = 0; j < was.size(); ++j) {
        if (was[j].draws) {
            sorted_.push_back({was[j].shape, was[j].x, was[j].y, j});
        }
    }
    // With the index last in the key, equal calls at one place stay in drawing order, so Compare
    // can search for the first one not before a given index.
    std::sort(sorted_.begin(), sorted_.end(),
              [](const Entry& a, const Entry& b) { return a.key() < b.key(); });

    // The shift: what most of the large calls moved by, weighed by their size. Small ones (level
    // buttons alike but for their numbers) would vote for every distance between two of them.
    const long long large = static_cast<long long>(width) * height / 64;
    struct Vote {
        int dx, dy;
        std::uint64_t clip;
        PixelRect area;
        long long weight;
    };
    std::vector<Vote> votes;
    for (const Print& p : now) {
        if (!p.draws || Area(p.visible) < large) {
            continue;
        }
        auto it = std::lower_bound(sorted_.begin(), sorted_.end(), p.shape,
                                   [](const Entry& e, std::uint64_t s) { return e.shape < s; });
        // Looks at no more than eight old calls of a shape, which bounds the work when one shape
        // is drawn many times.
        for (int seen = 0; it != sorted_.end() && it->shape == p.shape && seen < 8; ++it, ++seen) {
            const Print& o = was[it->index];
            const int vx = p.x - o.x, vy = p.y - o.y;
            // A call that stayed put casts no vote, so a frame where nothing large moved ends
            // without a shift.
            if ((vx == 0 && vy == 0) || o.clip != p.clip) {
                continue;
            }
            auto v = std::find_if(votes.begin(), votes.end(), [&](const Vote& v) {
                return v.dx == vx && v.dy == vy && v.clip == p.clip;
            });
            if (v == votes.end()) {
                // The first call to vote for a shift under a clip supplies the area; later ones
                // add only weight.
                votes.push_back({vx, vy, p.clip, p.clipInner, 0});
                v = votes.end() - 1;
            }
            v->weight += Area(p.visible);
        }
    }
    if (votes.empty()) {
        return false;
    }
    const Vote& best = *std::max_element(votes.begin(), votes.end(),
                                         [](const Vote& a, const Vote& b) { return a.weight < b.weight; });
    const PixelRect area = Meet(best.area, screen);
    // An area spanning x 0..100 with dx = 10 leaves 10..100; the strip 0..10 has no old pixels to
    // take and falls to the unshifted comparison.
    moved = Meet(area, Moved(area, best.dx, best.dy));
    if (Empty(moved)) {
        return false;
    }
    dx = best.dx;
    dy = best.dy;
    Occluders(was, wasOccluders_);
    Occluders(now, nowOccluders_);
    Compare(was, now, dx, dy, moved, {});
    Compare(was, now, 0, 0, screen, moved);
    return true;
}

void ScrolledFrame::Compare(const std::vector<Print>& was, const std::vector<Print>& now, int sx, int sy,
                            const PixelRect& region, const PixelRect& excluded) {
    // Matches are counted afresh in each pass, since a call may have a partner under the shift and
    // none without it.
    used_.assign(was.size(), 0);
    const bool shifted = sx != 0 || sy != 0;
    auto relevant = [&](const PixelRect& piece) { return !Empty(piece) && !Inside(piece, excluded); };
    std::size_t next = 0;  // matches keep the order of the calls
    for (std::size_t i = 0; i < now.size(); ++i) {
        const Print& p = now[i];
        if (!p.draws) {
            continue;
        }
        const PixelRect piece = Meet(p.visible, region);
        if (!relevant(piece)) {
            continue;
        }
        auto it =
            std::lower_bound(sorted_.begin(), sorted_.end(), std::tuple(p.shape, p.x - sx, p.y - sy, next),
                             [](const Entry& e, const auto& k) { return e.key() < k; });
        bool matched = false;
        for (; it != sorted_.end() && it->shape == p.shape && it->x == p.x - sx && it->y == p.y - sy; ++it) {
            const Print& o = was[it->index];
            if (o.clip != p.clip) {
                continue;
            }
            if (shifted && p.clip != 0) {
                // Moved pixels are the old ones only where the clip lets the call draw both here and
                // where it came from.
                const PixelRect reach = Meet(Join(p.bounds, Moved(o.bounds, sx, sy)), region);
                if (!Inside(reach, p.clipInner) || !Inside(Moved(reach, -sx, -sy), p.clipInner)) {
                    // The call stays unmatched, so both its new place and the old call's are drawn
                    // again.
                    break;
                }
            }
            matched = true;
            used_[it->index] = 1;
            next = it->index + 1;
            break;
        }
        if (!matched) {
            AddUncovered(now, nowOccluders_, i, piece, 0, 0, excluded);
        }
    }
    for (std::size_t j = 0; j < was.size(); ++j) {
        const Print& o = was[j];
        if (!o.draws || used_[j]) {
            continue;
        }
        // The old piece is tested where the shift would put it, then moved back, because its
        // occluders are in the old frame's pixels.
        const PixelRect piece = Meet(Moved(o.visible, sx, sy), region);
        if (relevant(piece)) {
            AddUncovered(was, wasOccluders_, j, Moved(piece, -sx, -sy), sx, sy, excluded);
        }
    }
}

void ScrolledFrame::CutCovered(Rows& rows, int x0, int x1, const PixelRect& o, Rows& scratch) {
    // An occluder narrower than the columns removes nothing, so what remains can always be held as
    // row ranges.
    if (o.x > x0 || o.x + o.width < x1) {
        return;
    }
    scratch.clear();
    for (const auto& [y0, y1] : rows) {
        // Rows 0..100 under a cover spanning 20..50 become 0..20 and 50..100; a cover wholly above
        // or below leaves them as they were.
        if (o.y > y0) {
            scratch.push_back({y0, std::min(y1, o.y)});
        }
        if (o.y + o.height < y1) {
            scratch.push_back({std::max(y0, o.y + o.height), y1});
        }
    }
    std::erase_if(scratch, [](const auto& r) { return r.second <= r.first; });
    rows.swap(scratch);
}

void ScrolledFrame::AddUncovered(const std::vector<Print>& frame, const std::vector<std::size_t>& occluders,
                                 std::size_t index, const PixelRect& piece, int ox, int oy,
                                 const PixelRect& excluded) {
    rows_.assign(1, {piece.y, piece.y + piece.height});
    // Only calls drawn after index can hide it, so the search starts at the first greater index
    // and stops once no rows are left.
    for (auto k = std::upper_bound(occluders.begin(), occluders.end(), index);
         k != occluders.end() && !rows_.empty(); ++k) {
        CutCovered(rows_, piece.x, piece.x + piece.width, frame[*k].opaque, left_);
    }
    for (const auto& [y0, y1] : rows_) {
        const PixelRect r{piece.x + ox, y0 + oy, piece.width, y1 - y0};
        if (Empty(excluded) || Empty(Meet(r, excluded))) {
            changed.push_back(r);
            continue;
        }
        // The parts outside the excluded rectangle: above, below, then left and right of it.
        const PixelRect e = Meet(r, excluded);
        // For r of 100 by 100 at 0, 0 and e of 50 by 40 at 20, 30, the parts are 100 by 30, 100 by
        // 30, 20 by 40 and 30 by 40: 8000 pixels, with no overlap.
        const PixelRect parts[] = {
            {r.x, r.y, r.width, e.y - r.y},
            {r.x, e.y + e.height, r.width, r.y + r.height - e.y - e.height},
            {r.x, e.y, e.x - r.x, e.height},
            {e.x + e.width, e.y, r.x + r.width - e.x - e.width, e.height},
        };
        for (const PixelRect& part : parts) {
            if (!Empty(part)) {
                changed.push_back(part);
            }
        }
    }
}

}  // namespace engine
