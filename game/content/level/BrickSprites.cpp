/*
 * Paints the brick marks, item badges and effect pictures in code instead of loading them. Each
 * sprite starts on its own canvas, is built up from back to front with shared helpers for tiles,
 * thick lines and arrowheads, and leaves through Make, which gives them one scale. Fill asks the
 * registry for a name first and draws only when it is missing, then hands some of the results to
 * GameImageResource in index order. NameForPreview copies what Fill registered under other names,
 * so it has to run after Fill. The order of the paint calls matters throughout, since later shapes
 * cover earlier ones.
 */
#include "game/content/level/BrickSprites.h"

#include "game/content/windows/WindowLook.h"
#include "game/shell/resources/SpriteResourceManager.h"

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/ShapePainter.h"
#include "engine/render/SpriteRegistry.h"
#include "game/content/level/BoardSprites.h"
#include "game/content/shell/ShellLook.h"
#include "game/shell/resources/GameImageResource.h"

namespace game {

namespace {

using engine::Color;
using engine::Rect;
using engine::ShapePainter;
using engine::SpritePtr;
using engine::Vector2;

// The canvas of a brick-sized drawing, in pixels. Coordinates start at the top left and y grows
// downwards, so an arrow pointing up has dy -1. Bodies and marks share this size, so a mark laid
// centred over a body lines up with it.
constexpr int kW = 96;
constexpr int kH = 90;
constexpr float kInset = 4.f;
constexpr float kPi = 3.14159265f;

const Color kWhite = Color::white();
const Color kInk = ShellLook::NightTop;
const Color kGold = WindowLook::Gold;
const Color kGoldDark = Color::FromBytes(0xB0, 0x80, 0x10);
const Color kSteel = ShellLook::Grey;
const Color kSteelDark = Color::FromBytes(0x5A, 0x63, 0x7C);
const Color kDiamond = ShellLook::Coin;

constexpr auto Darker = ShellLook::Darker;
constexpr auto Lighter = ShellLook::Lighter;

// One pixels-per-unit value for the whole file means the canvas size alone decides the size in the
// world: a 56-pixel badge comes out 56/96 as wide as a brick canvas.
SpritePtr Make(ShapePainter& p) {
    return p.MakeSprite(BoardSprites::kPixelsPerUnit);
}

// The tile inside its margin: {4, 4, 88, 82} on the 96 by 90 canvas.
Rect Body() {
    return {kInset, kInset, kW - 2 * kInset, kH - 2 * kInset};
}
// 0.18 * 82 = 14.76, the same corner Tile computes for its default rectangle, so rims and plates
// drawn with it follow the tile's outline.
float Radius() {
    return 0.18f * Body().height;
}

// A tile of one colour with the lighter top and darker bottom edges of every brick.
void Tile(ShapePainter& p, Color c, Rect b = Body()) {
    // Taken from the rectangle's own height, so a smaller tile keeps its proportions: 82 high
    // gives 14.76, the spinning brick's 70.2 gives about 12.6.
    const float r = 0.18f * b.height;
    // The dark base is painted at full height first. The face on top stops 3 pixels short, and the
    // strip left showing is the bottom edge.
    p.FillRoundedRect(b, r, Darker(c, 0.62f));
    p.FillRoundedRectGradient({b.x, b.y, b.width, b.height - 3.f}, r, Lighter(c, 0.12f), c);
    // The half-pixel inset keeps the thin line within the tile, and the height makes it end with
    // the face and not the base: 0.5 + (height - 3.5) = height - 3.
    p.StrokeRoundedRect({b.x + 0.5f, b.y + 0.5f, b.width - 1.f, b.height - 3.5f}, r, 1.f,
                        Lighter(c, 0.45f).WithAlpha(0.9f));
}

// A thick segment as a quad.
void Segment(ShapePainter& p, Vector2 a, Vector2 b, float width, Color c) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float len = std::sqrt(dx * dx + dy * dy);
    // Equal ends have no direction, and dividing by a zero length would give corners that are not
    // numbers, so nothing is drawn.
    if (len <= 0.f) {
        return;
    }
    // The unit normal scaled to half the width. From (0, 0) to (10, 0) at width 6 the offset is
    // (0, 3), so the quad covers y -3 to 3. The ends are cut square exactly at a and b.
    const float nx = -dy / len * width * 0.5f, ny = dx / len * width * 0.5f;
    p.FillPolygon({{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}},
                  c);
}

// An arrowhead at tip pointing along (dx, dy).
void Arrowhead(ShapePainter& p, Vector2 tip, float dx, float dy, float size, Color fill, Color edge) {
    // The direction is not normalised here, so callers must pass a unit vector or the head changes
    // size. Tip (50, 28) pointing right at size 10 puts the base at x 40 with its corners at y 21
    // and 35.
    const Vector2 back{tip.x - dx * size, tip.y - dy * size};
    const Vector2 side{-dy * size * 0.7f, dx * size * 0.7f};
    const std::vector<Vector2> pts{
        tip, {back.x + side.x, back.y + side.y}, {back.x - side.x, back.y - side.y}};
    p.FillPolygon(pts, fill);
    p.StrokePolygon(pts, 1.5f, edge);
}

// Bomb marks sit at the brick's edges so the number stays readable: arrows out along the row, the
// column or both, and corner brackets with a ring for the 3x3.
SpritePtr BombMark(int kind) {
    ShapePainter p(kW, kH);
    const Color fill = kWhite;
    const Color edge = kInk.WithAlpha(0.8f);
    const float cx = kW / 2.f, cy = kH / 2.f;
    // The kinds are 0 row, 1 column, 2 both and 3 the 3x3. Kind 2 passes both tests, so the cross
    // needs no drawing of its own.
    const bool row = kind == 0 || kind == 2;
    const bool column = kind == 1 || kind == 2;
    if (row) {
        Arrowhead(p, {kInset + 1.f, cy}, -1.f, 0.f, 13.f, fill, edge);
        Arrowhead(p, {kW - kInset - 1.f, cy}, 1.f, 0.f, 13.f, fill, edge);
    }
    if (column) {
        Arrowhead(p, {cx, kInset + 1.f}, 0.f, -1.f, 12.f, fill, edge);
        Arrowhead(p, {cx, kH - kInset - 1.f}, 0.f, 1.f, 12.f, fill, edge);
    }
    if (kind == 3) {
        // The bracket corners lie at x 9 and 87, y 9 and 81. Each entry below holds a corner and
        // the signs that turn its two arms inwards: the top right one, (87, 9) with -1 and 1, runs
        // left and down.
        const float l = kInset + 5.f, r = kW - kInset - 5.f, t = kInset + 5.f, b = kH - kInset - 5.f;
        const float arm = 16.f;
        for (const auto& corner : std::vector<std::array<float, 4>>{
                 {l, t, 1.f, 1.f}, {r, t, -1.f, 1.f}, {l, b, 1.f, -1.f}, {r, b, -1.f, -1.f}}) {
            const Vector2 c{corner[0], corner[1]};
            // Both dark arms go down before both light ones. Drawn arm by arm, the second dark arm
            // would cut across the first light one at the corner. Widths 6 and 3.5 leave 1.25
            // pixels of edge on either side.
            Segment(p, c, {c.x + corner[2] * arm, c.y}, 6.f, edge);
            Segment(p, c, {c.x, c.y + corner[3] * arm}, 6.f, edge);
            Segment(p, c, {c.x + corner[2] * arm, c.y}, 3.5f, fill);
            Segment(p, c, {c.x, c.y + corner[3] * arm}, 3.5f, fill);
        }
        p.StrokeCircle({cx, cy}, 30.f, 2.5f, fill.WithAlpha(0.75f));
    }
    // A small fuse spark in the top-left corner tells a bomb from a plain brick at a glance.
    p.FillCircle({kInset + 14.f, kInset + 13.f}, 7.f, kInk.WithAlpha(0.85f));
    p.FillCircle({kInset + 14.f, kInset + 13.f}, 4.f, ShellLook::Orange);
    p.FillCircle({kInset + 14.f, kInset + 13.f}, 1.8f, kGold);
    return Make(p);
}

// Open: a bright rim and two eyes; closed: a dashed outline on the faded body.
SpritePtr GhostLook(bool open) {
    ShapePainter p(kW, kH);
    const Rect b = Body();
    // The open look returns early; what follows the branch draws the closed one.
    if (open) {
        p.StrokeRoundedRect({b.x + 1.f, b.y + 1.f, b.width - 2.f, b.height - 2.f}, Radius(), 3.f,
                            kWhite.WithAlpha(0.85f));
        for (float ex : {kW * 0.30f, kW * 0.70f}) {
            p.FillCircle({ex, kH * 0.26f}, 6.f, kWhite);
            p.FillCircle({ex + 1.f, kH * 0.27f}, 3.f, kInk);
        }
        return Make(p);
    }
    const int dashes = 22;
    const float perimeter = 2.f * (b.width + b.height);
    for (int i = 0; i < dashes; ++i) {
        const float s0 = perimeter * static_cast<float>(i) / dashes;
        // A dash fills 55% of its step: the perimeter of 340 over 22 dashes is about 15.5 pixels a
        // step, of which 8.5 are drawn.
        const float s1 = s0 + perimeter / dashes * 0.55f;
        // Turns a distance along the inset outline into a point, going clockwise from the top
        // left: top, right, bottom, left. The outline is 83 by 77, so s = 100 uses up the top's 83
        // and lands 17 pixels down the right side. The fmod brings a distance past the end back to
        // the start.
        auto at = [&](float s) -> Vector2 {
            const float inset = 2.5f;
            const float w = b.width - 2 * inset, h = b.height - 2 * inset;
            const float x0 = b.x + inset, y0 = b.y + inset;
            s = std::fmod(s, 2.f * (w + h));
            if (s < w)
                return {x0 + s, y0};
            s -= w;
            if (s < h)
                return {x0 + w, y0 + s};
            s -= h;
            if (s < w)
                return {x0 + w - s, y0 + h};
            s -= w;
            return {x0, y0 + h - s};
        };
        // A dash is a straight line between its two points, so one that spans a corner cuts across
        // it.
        Segment(p, at(s0), at(s1), 3.5f, kWhite.WithAlpha(0.9f));
    }
    for (float ex : {kW * 0.30f, kW * 0.70f}) {
        p.StrokeCircle({ex, kH * 0.26f}, 5.f, 1.5f, kWhite.WithAlpha(0.7f));
    }
    return Make(p);
}

// A full brick in size, because the four-cell brick is put together from four brick-sized bodies.
SpritePtr DisabledQuarter() {
    ShapePainter p(kW, kH);
    Tile(p, Color::FromBytes(0x3A, 0x44, 0x60));
    return Make(p);
}

SpritePtr Padlock() {
    ShapePainter p(kW, kH);
    const float cx = kW / 2.f;
    // The ring is drawn whole. The lock's body, painted later from y 38 down, hides its lower half
    // and leaves the shackle.
    p.StrokeCircle({cx, 38.f}, 15.f, 6.f, kSteel);
    p.FillRect({cx - 21.f, 38.f, 42.f, 8.f}, Color::clear());
    p.FillRoundedRect({cx - 23.f, 38.f, 46.f, 36.f}, 7.f, kGoldDark);
    p.FillRoundedRect({cx - 23.f, 38.f, 46.f, 33.f}, 7.f, kGold);
    p.FillCircle({cx, 52.f}, 5.f, kInk);
    p.FillRect({cx - 2.f, 52.f, 4.f, 11.f}, kInk);
    return Make(p);
}

// The key brick: a silver-blue tile with a large key engraved across it.
SpritePtr KeyBody() {
    ShapePainter p(kW, kH);
    Tile(p, Color::FromBytes(0x8F, 0xB4, 0xE3));
    const Color engraved = Color::FromBytes(0x2A, 0x4A, 0x86, 210);
    // The ring's centre line reaches x 26 + 14 = 40, which is where the shaft starts. The two
    // teeth start on the shaft's middle line, so no gap shows where they join.
    p.StrokeCircle({26.f, 45.f}, 14.f, 7.f, engraved);
    Segment(p, {40.f, 45.f}, {84.f, 45.f}, 8.f, engraved);
    Segment(p, {70.f, 45.f}, {70.f, 60.f}, 7.f, engraved);
    Segment(p, {80.f, 45.f}, {80.f, 57.f}, 7.f, engraved);
    return Make(p);
}

// Two rows of chain links crossing the brick diagonally.
SpritePtr ChainLinks() {
    ShapePainter p(kW, kH);
    for (int dir = 0; dir < 2; ++dir) {
        for (int i = 0; i < 6; ++i) {
            // Places each link in the middle of its sixth of the diagonal: link 0 has t = 1/12 and
            // sits near (11.3, 10.8) in the first row. The second row mirrors y.
            const float t = (static_cast<float>(i) + 0.5f) / 6.f;
            const float x = kInset + t * (kW - 2 * kInset);
            const float y = dir == 0 ? kInset + t * (kH - 2 * kInset) : kH - kInset - t * (kH - 2 * kInset);
            // The tile's diagonal rises 82 over 88, close to 43 degrees, so even links lie along
            // the row. Odd ones are turned a quarter to look like links seen crosswise.
            const float angle = (dir == 0 ? 43.f : -43.f) * kPi / 180.f + (i % 2 == 0 ? 0.f : kPi / 2.f);
            const float ax = std::cos(angle) * 8.f, ay = std::sin(angle) * 8.f;
            // Three passes make one link: a dark outline, a lighter body inside it, and a short
            // dark slit for the hole.
            Segment(p, {x - ax, y - ay}, {x + ax, y + ay}, 10.f, kSteelDark);
            Segment(p, {x - ax, y - ay}, {x + ax, y + ay}, 6.f, Color::FromBytes(0xD8, 0xDE, 0xEA));
            Segment(p, {x - ax * 0.6f, y - ay * 0.6f}, {x + ax * 0.6f, y + ay * 0.6f}, 2.f, kSteelDark);
        }
    }
    return Make(p);
}

// Round pins at the four corners.
SpritePtr Pins() {
    ShapePainter p(kW, kH);
    for (float px : {13.f, kW - 13.f}) {
        for (float py : {13.f, kH - 14.f}) {
            p.FillCircle({px, py}, 7.f, kSteelDark);
            // The light disc sits slightly above the dark one, and the glint up and to the left of
            // both, so the pin looks raised and lit from above.
            p.FillCircle({px, py - 0.5f}, 5.5f, Color::FromBytes(0xE8, 0xEC, 0xF4));
            p.FillCircle({px - 1.5f, py - 2.f}, 1.8f, kWhite);
        }
    }
    return Make(p);
}

// The metal plate that covers a closed fixed-change brick.
SpritePtr MetalPlate() {
    ShapePainter p(kW, kH);
    const Rect b = Body();
    // The same base-and-face layering as Tile, done by hand because the face runs between two
    // given greys and has no light outline.
    p.FillRoundedRect(b, Radius(), kSteelDark);
    p.FillRoundedRectGradient({b.x, b.y, b.width, b.height - 3.f}, Radius(),
                              Color::FromBytes(0xC9, 0xD0, 0xDE), kSteel);
    for (int i = 0; i < 4; ++i) {
        // Four grooves, at y 20, 35, 50 and 65.
        const float y = b.y + 16.f + static_cast<float>(i) * 15.f;
        p.FillRect({b.x + 20.f, y, b.width - 40.f, 2.f}, kSteelDark.WithAlpha(0.5f));
    }
    return Make(p);
}

// The unbreakable wall: dark steel with warning stripes, no number.
SpritePtr Wall() {
    ShapePainter p(kW, kH);
    Tile(p, Color::FromBytes(0x4A, 0x52, 0x6B));
    // Starts left of the tile because the stripes lean: stripe -1 begins at x -20 at the bottom
    // and reaches x 10 at the top, filling the upper left corner that a start at 0 would leave
    // bare.
    for (int i = -2; i < 6; ++i) {
        const float x = kInset + static_cast<float>(i) * 24.f;
        Segment(p, {x, kH - kInset - 4.f}, {x + 30.f, kInset + 4.f}, 7.f,
                Color::FromBytes(0x2A, 0x30, 0x44, 200));
    }
    // Painted after the stripes so that the frame stays unbroken where they cross it.
    p.StrokeRoundedRect({kInset + 2.f, kInset + 2.f, kW - 2 * kInset - 4.f, kH - 2 * kInset - 6.f}, Radius(),
                        2.f, kSteel.WithAlpha(0.8f));
    return Make(p);
}

// A kite that is widest a fifth of r above its centre, which makes the lower point the longer one.
// At r 11 it is 17.6 wide and 22 high. The gold brick and the "effect-diamond" piece share it.
void Diamond(ShapePainter& p, Vector2 c, float r, Color fill) {
    const std::vector<Vector2> pts{
        {c.x, c.y - r}, {c.x + r * 0.8f, c.y - r * 0.2f}, {c.x, c.y + r}, {c.x - r * 0.8f, c.y - r * 0.2f}};
    p.FillPolygon(pts, fill);
    p.FillPolygon({{c.x, c.y - r}, {c.x + r * 0.8f, c.y - r * 0.2f}, {c.x, c.y - r * 0.05f}},
                  kWhite.WithAlpha(0.75f));
    p.StrokePolygon(pts, 1.5f, kWhite);
}

// The gold brick: a rich gold tile with the diamond it pays in the corner.
SpritePtr CoinBody() {
    ShapePainter p(kW, kH);
    Tile(p, Color::FromBytes(0xE8, 0xA8, 0x1C));
    // Inset a further 3 pixels, with a smaller radius so that its corners run roughly parallel to
    // the tile's.
    p.StrokeRoundedRect({kInset + 3.f, kInset + 3.f, kW - 2 * kInset - 6.f, kH - 2 * kInset - 8.f},
                        Radius() - 2.f, 2.f, Color::FromBytes(0xFF, 0xE6, 0x9A));
    Diamond(p, {kW - 20.f, 20.f}, 11.f, kDiamond);
    return Make(p);
}

// Two slanted see-through bars on an otherwise empty canvas, so the gold body shows through while
// the template slides them across.
SpritePtr Shine() {
    ShapePainter p(kW, kH);
    Segment(p, {18.f, kH - 10.f}, {44.f, 10.f}, 9.f, kWhite.WithAlpha(0.45f));
    Segment(p, {32.f, kH - 10.f}, {58.f, 10.f}, 4.f, kWhite.WithAlpha(0.3f));
    return Make(p);
}

// A round badge with a symbol for the items balls pass through.
SpritePtr Badge(Color c, const std::function<void(ShapePainter&)>& symbol) {
    ShapePainter p(56, 56);
    // The dark disc spans y 3 to 53 and the face above it y 4 to 50, so the rim shows 1 pixel at
    // the top and 3 at the bottom. The symbol comes last and works in this 56-pixel canvas, whose
    // centre is (28, 28).
    p.FillCircle({28.f, 28.f}, 25.f, Darker(c, 0.6f));
    p.FillCircle({28.f, 27.f}, 23.f, c);
    p.FillCircle({22.f, 19.f}, 8.f, kWhite.WithAlpha(0.25f));
    symbol(p);
    return Make(p);
}

// The count shows twice, in the dots and in the ring's colour: white for one, diamond for two,
// gold for more. Expects at least 1.
SpritePtr BallItemBadge(int balls) {
    ShapePainter p(56, 56);
    p.StrokeCircle({28.f, 28.f}, 24.f, 4.f, balls == 1 ? kWhite : balls == 2 ? kDiamond : kGold);
    const float r = balls == 1 ? 8.f : 6.5f;
    for (int i = 0; i < balls; ++i) {
        // Starting at -90 degrees puts the first dot on top and spreads the rest evenly. Three
        // dots land near (28, 19), (35.8, 32.5) and (20.2, 32.5), about 15.6 apart, so their 6.5
        // radii do not touch. A single dot has distance 0 and stays in the centre.
        const float a = -kPi / 2.f + 2.f * kPi * static_cast<float>(i) / static_cast<float>(balls);
        const float d = balls == 1 ? 0.f : 9.f;
        p.FillCircle({28.f + d * std::cos(a), 28.f + d * std::sin(a)}, r, kWhite);
    }
    return Make(p);
}

// The radius gives up a whole stroke width so the line is not clipped by the canvas: size 200 at
// width 14 has radius 86.
SpritePtr Ring(int size, float width, Color c) {
    ShapePainter p(size, size);
    p.StrokeCircle({size / 2.f, size / 2.f}, size / 2.f - width, width, c);
    return Make(p);
}

// One pixel stays free around the disc, so its edge is not cut off by the canvas.
SpritePtr Disc(int size, Color c) {
    ShapePainter p(size, size);
    p.FillCircle({size / 2.f, size / 2.f}, size / 2.f - 1.f, c);
    return Make(p);
}

// The core takes the middle 40% of the height: at h 40 it covers y 12 to 28 inside the full-height
// glow.
SpritePtr Band(int w, int h, Color core, Color glow) {
    ShapePainter p(w, h);
    p.FillRoundedRect({0.f, 0.f, static_cast<float>(w), static_cast<float>(h)}, h / 2.f, glow);
    p.FillRoundedRect({0.f, h * 0.3f, static_cast<float>(w), h * 0.4f}, h * 0.2f, core);
    return Make(p);
}

// The spinning brick: a violet-grey tile drawn at 78% of the cell, with the same edges as every brick.
SpritePtr SpinningBody() {
    ShapePainter p(kW, kH);
    const float s = 0.78f;
    Tile(p, Color::FromBytes(0x8A, 0x7F, 0xC8), {kW * (1.f - s) / 2.f, kH * (1.f - s) / 2.f, kW * s, kH * s});
    return Make(p);
}

// Two arcs half a turn apart on a 27 by 25 ellipse. Each is eight short strokes, 0.24 rad long at
// steps of 0.28, so small gaps remain between them.
SpritePtr Spin() {
    ShapePainter p(kW, kH);
    const float cx = kW / 2.f, cy = kH / 2.f;
    for (int i = 0; i < 2; ++i) {
        const float a0 = static_cast<float>(i) * kPi;
        for (int k = 0; k < 8; ++k) {
            const float a = a0 + static_cast<float>(k) * 0.28f;
            const float b = a + 0.24f;
            Segment(p, {cx + 27.f * std::cos(a), cy + 25.f * std::sin(a)},
                    {cx + 27.f * std::cos(b), cy + 25.f * std::sin(b)}, 3.f, kWhite.WithAlpha(0.7f));
        }
        // The arc's end, 2.24 rad from its start. (-sin, cos) is the circle's tangent for a
        // growing angle, which is clockwise on screen, and already has unit length as Arrowhead
        // needs.
        const float e = a0 + 8.f * 0.28f;
        Arrowhead(p, {cx + 27.f * std::cos(e), cy + 25.f * std::sin(e)}, -std::sin(e), std::cos(e), 8.f,
                  kWhite.WithAlpha(0.8f), kInk.WithAlpha(0.4f));
    }
    return Make(p);
}

}  // namespace

// Fills both stores: the registry by name for the templates, and the image lists by index for code
// that picks a look by number. On a second call the lists are set again with the same sprites.
void BrickSprites::Fill(engine::SpriteRegistry& registry, GameImageResource& images) {
    // Whatever is already registered under a name wins, and make is then not run at all. A new
    // sprite is registered before it is returned.
    auto get = [&](const std::string& name, auto make) -> SpritePtr {
        if (SpritePtr s = registry.Get(name)) {
            return s;
        }
        SpritePtr s = make();
        registry.Register(name, s);
        return s;
    };
    // This list is appended to, so without the clear a second call would leave eight marks. The
    // index is the kind that BombMark takes.
    images.BlockBombSprites.clear();
    for (int kind = 0; kind < 4; ++kind) {
        images.BlockBombSprites.push_back(
            get("bomb-mark-" + std::to_string(kind), [kind] { return BombMark(kind); }));
    }
    // Index 0 is the open look and 1 the closed one.
    images.BlockGhostSprites = {get("ghost-open", [] { return GhostLook(true); }),
                                get("ghost-closed", [] { return GhostLook(false); })};
    images.BlockDisableSprite = get("four-cell-dim", DisabledQuarter);
    // The index is the number of balls less one.
    images.BallAddSprites = {get("ball-add-item-1", [] { return BallItemBadge(1); }),
                             get("ball-add-item-2", [] { return BallItemBadge(2); }),
                             get("ball-add-item-3", [] { return BallItemBadge(3); })};
    get("padlock", Padlock);
    get("key-brick", KeyBody);
    get("chain-links", ChainLinks);
    get("pins", Pins);
    get("metal-plate", MetalPlate);
    get("wall-brick", Wall);
    get("coin-brick", CoinBody);
    get("coin-shine", Shine);
    get("spin-mark", Spin);
    images.RotSprite = get("rot-spinning", SpinningBody);
    get("four-cell-label-back", [] { return Disc(64, kInk.WithAlpha(0.55f)); });
    get("power-item", [] {
        return Badge(kGold, [](ShapePainter& p) {
            p.FillPolygon({{31.f, 9.f}, {17.f, 31.f}, {27.f, 31.f}, {23.f, 47.f}, {39.f, 23.f}, {29.f, 23.f}},
                          kWhite);
        });
    });
    get("bounce-item", [] {
        return Badge(ShellLook::Primary, [](ShapePainter& p) {
            // The head reaches from y 10 to 24 and the shaft starts at 22, so the two overlap
            // without a seam.
            Arrowhead(p, {28.f, 10.f}, 0.f, -1.f, 14.f, kWhite, kWhite);
            Segment(p, {28.f, 22.f}, {28.f, 44.f}, 7.f, kWhite);
        });
    });
    for (int vertical = 0; vertical < 2; ++vertical) {
        get(vertical ? "column-hit-item" : "row-hit-item", [vertical] {
            return Badge(ShellLook::Secondary, [vertical](ShapePainter& p) {
                // (dx, dy) is the axis. Along it the bar covers 16 to 40, and the heads have their
                // tips at 7 and 49 and their bases at 17 and 39, so each overlaps the bar by a
                // pixel.
                const float dx = vertical ? 0.f : 1.f, dy = vertical ? 1.f : 0.f;
                Segment(p, {28.f - dx * 12.f, 28.f - dy * 12.f}, {28.f + dx * 12.f, 28.f + dy * 12.f}, 6.f,
                        kWhite);
                Arrowhead(p, {28.f + dx * 21.f, 28.f + dy * 21.f}, dx, dy, 10.f, kWhite, kWhite);
                Arrowhead(p, {28.f - dx * 21.f, 28.f - dy * 21.f}, -dx, -dy, 10.f, kWhite, kWhite);
            });
        });
    }
    get("effect-bomb-line", [] { return Band(560, 40, kWhite, Color::FromBytes(0xF3, 0x92, 0x37, 170)); });
    get("effect-bomb-circle", [] { return Ring(200, 14.f, Color::FromBytes(0xF3, 0x92, 0x37, 210)); });
    get("effect-burn", [] { return Disc(90, Color::FromBytes(0xFF, 0xA0, 0x40, 200)); });
    get("effect-key-open", [] { return Ring(120, 8.f, kGold); });
    get("effect-chain-bit", [] {
        ShapePainter p(20, 12);
        p.FillRoundedRect({0.f, 0.f, 20.f, 12.f}, 6.f, Color::FromBytes(0xD8, 0xDE, 0xEA));
        p.FillRoundedRect({5.f, 4.f, 10.f, 4.f}, 2.f, kSteelDark);
        return Make(p);
    });
    get("effect-diamond", [] {
        ShapePainter p(28, 28);
        Diamond(p, {14.f, 14.f}, 12.f, kDiamond);
        return Make(p);
    });
    get("effect-ball-ring", [] { return Ring(64, 4.f, kWhite); });
}

void BrickSprites::NameForPreview(const engine::SpriteRegistry& registry, SpriteResourceManager& blocks) {
    const std::pair<const char*, const char*> names[] = {
        {"nei-zhangaikuai2-1", "row-hit-item"}, {"nei-zhangaikuai2-2", "column-hit-item"},
        {"item_change", "bounce-item"},         {"nei-zhangaikuai6", "wall-brick"},
        {"nei-zhangaikuai3", "power-item"},     {"nei-zhangaikuai7-1", "key-brick"},
        {"brick_coin", "coin-brick"},
    };
    // A board name that the registry does not have is passed over, and its preview name is then
    // not added.
    for (const auto& [preview, board] : names) {
        if (engine::SpritePtr sprite = registry.Get(board)) {
            // A copy, because setName on the registry's own sprite would rename the one the board
            // uses as well.
            auto named = std::make_shared<engine::Sprite>(*sprite);
            named->setName(preview);
            blocks.Add(named);
        }
    }
}

}  // namespace game
