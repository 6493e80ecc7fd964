#pragma once

#include <cstddef>
#include <cstdint>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/render/PixelCanvas.h"

namespace engine {

// Tells whether a frame is the last one drawn with part of it scrolled by whole pixels (a map dragged
// under a fixed bar), and then what must still be drawn once the target's pixels of the scrolled area
// have been moved along: the strip that came into view, what moved otherwise or not at all over it, and
// what changed elsewhere.
//
// Each drawing call is compared by its footprint. Two calls with the same shape, one placed by the
// shift from the other, under the same clip, draw the same pixels moved; calls that cannot move
// exactly (turned pictures, geometry) carry their position in their shape and never match a shifted
// one. Matches keep the calls' order, so a pixel none of whose calls changed is the moved old one; a
// call that matches nothing is drawn again where it may touch, less the rows a later opaque picture
// of its own frame covers.
class ScrolledFrame {
public:
    struct Print {
        std::uint64_t shape = 0;  // what it draws, its place left out when it moves exactly
        int x = 0;                // its place in whole pixels (0, 0 when the shape holds it)
        int y = 0;
        std::uint64_t clip = 0;  // the clip it is drawn under; 0: none
        PixelRect bounds;        // the pixels it may touch, clip aside
        PixelRect visible;       // bounds inside the clip, with a pixel of slack
        PixelRect clipInner;     // pixels surely inside the clip (the target without one)
        PixelRect opaque;        // pixels it surely covers with opaque ones (left empty for small calls)
        bool draws = false;      // false for clip calls
    };

    // Row ranges [first, second) of a rectangle spanning columns [x0, x1).
    using Rows = std::vector<std::pair<int, int>>;
    // Takes from rows those an opaque rectangle covers, when it spans their whole width; scratch is
    // working space.
    static void CutCovered(Rows& rows, int x0, int x1, const PixelRect& cover, Rows& scratch);

    // True when now is was with one area moved by a whole-pixel shift; then the members say how.
    bool Find(const std::vector<Print>& was, const std::vector<Print>& now, int width, int height);

    int dx = 0;
    int dy = 0;
    // The pixels to take from moved shifted back by (dx, dy): inside the target, and inside the
    // scrolled area before and after.
    PixelRect moved;
    // What must be drawn once the pixels are moved.
    std::vector<PixelRect> changed;

private:
    struct Entry {
        std::uint64_t shape;
        int x;
        int y;
        std::size_t index;
        auto key() const { return std::tuple(shape, x, y, index); }
    };
    // Compares the frames with was moved by the shift, over the pixels of region not in excluded.
    void Compare(const std::vector<Print>& was, const std::vector<Print>& now, int sx, int sy,
                 const PixelRect& region, const PixelRect& excluded);
    // The rows of piece (in the frame's pixels) that no opaque call after index covers across its
    // width, moved by (ox, oy) and less excluded, into changed.
    void AddUncovered(const std::vector<Print>& frame, const std::vector<std::size_t>& occluders,
                      std::size_t index, const PixelRect& piece, int ox, int oy, const PixelRect& excluded);

    std::vector<Entry> sorted_;  // the old frame's calls by shape and place
    std::vector<std::size_t> wasOccluders_;
    std::vector<std::size_t> nowOccluders_;
    std::vector<char> used_;
    Rows rows_;
    Rows left_;
};

}  // namespace engine
