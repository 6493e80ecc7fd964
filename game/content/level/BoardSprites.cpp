/*
 * Paints the board's pictures with ShapePainter instead of loading them, and files them in the
 * SpriteRegistry by name. Small painters in the unnamed namespace each make one kind of picture;
 * Fill calls them with the colours of the shade ramp, the skins and the shared palettes. Fill then
 * hands the results to the block and ball managers and to the image resource, while pieces such as
 * the arrow and the bars are reached by name alone. A name already registered is reused, so a
 * repeated Fill paints nothing twice.
 */
#include "game/content/level/BoardSprites.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/ShapePainter.h"
#include "engine/render/SpriteRegistry.h"
#include "game/content/shell/ShellLook.h"
#include "game/content/windows/WindowLook.h"
#include "game/shell/resources/GameImageResource.h"
#include "game/shell/resources/SpriteResourceManager.h"

namespace game {

namespace {

using engine::Color;
using engine::Rect;
using engine::ShapePainter;
using engine::SpritePtr;
using engine::Vector2;

// A brick picture is 96 x 90 pixels with a 4 pixel margin, which leaves an 88 x 82 body. Corner
// bricks and guide marks use the same frame, so they line up with a box brick.
constexpr int kBrickW = 96;
constexpr int kBrickH = 90;
constexpr float kInset = 4.f;

constexpr auto Darker = ShellLook::Darker;
constexpr auto Lighter = ShellLook::Lighter;

SpritePtr Named(engine::SpriteRegistry& registry, const std::string& name, SpritePtr sprite) {
    registry.Register(name, sprite);
    return sprite;
}

// A tile: the body, a lighter top edge and a darker bottom edge.
SpritePtr BrickSprite(Color c, float detail = 1.f) {
    // Painted back to front: the dark body first, then a gradient 3 pixels shorter, so a dark
    // strip stays visible along the bottom. The corner radius is 0.18 of the body's height, about
    // 14.8 pixels.
    ShapePainter p(kBrickW, kBrickH, detail);
    const Rect body{kInset, kInset, kBrickW - 2 * kInset, kBrickH - 2 * kInset};
    const float radius = 0.18f * body.height;
    p.FillRoundedRect(body, radius, Darker(c, 0.62f));
    p.FillRoundedRectGradient({body.x, body.y, body.width, body.height - 3.f}, radius, Lighter(c, 0.12f), c);
    p.StrokeRoundedRect({body.x + 0.5f, body.y + 0.5f, body.width - 1.f, body.height - 3.5f}, radius, 1.f,
                        Lighter(c, 0.45f).WithAlpha(0.9f));
    return p.MakeSprite(BoardSprites::kPixelsPerUnit);
}

// The right triangle of a corner brick, its right angle at the given corner (pixel y down).
std::vector<Vector2> Triangle(bool left, bool down) {
    // Left and down, for example, gives (4, 86), (92, 86), (4, 4): the right angle first, then the
    // ends of the two legs. The points run clockwise for some corners and anticlockwise for
    // others, so users must not depend on the direction.
    const float l = kInset, r = kBrickW - kInset, t = kInset, b = kBrickH - kInset;
    const Vector2 corner{left ? l : r, down ? b : t};
    const Vector2 alongX{left ? r : l, down ? b : t};
    const Vector2 alongY{left ? l : r, down ? t : b};
    return {corner, alongX, alongY};
}

SpritePtr CornerSprite(Color c, bool left, bool down) {
    ShapePainter p(kBrickW, kBrickH);
    auto pts = Triangle(left, down);
    p.FillPolygon(pts, Darker(c, 0.62f));
    std::vector<Vector2> inner = pts;
    // For a lower corner the bright face moves up 2 pixels and uncovers a dark strip under the
    // long bottom edge. For an upper corner it does not move and covers the dark shape.
    for (auto& v : inner) {
        v.y -= down ? 2.f : 0.f;
    }
    p.FillPolygon(inner, c);
    p.StrokePolygon(inner, 1.f, Lighter(c, 0.4f).WithAlpha(0.8f));
    return p.MakeSprite(BoardSprites::kPixelsPerUnit);
}

// Laid out 24 pixels wide for the board, but the same sprites show a skin on its page, in the reward
// popup and in the help at up to some 300 screen pixels: painted that large, and only when first shown.
constexpr float kBallDetail = 8.f;

// The painting runs later, after this function has returned, so the colour must be captured by
// value. Two faint circles form the glow, the 7 pixel disc is the ball, and the small light spot
// sits to its upper left.
SpritePtr BallSprite(Color c) {
    return ShapePainter::Deferred(
        24, 24,
        [c](ShapePainter& p) {
            p.FillCircle({12.f, 12.f}, 11.f, c.WithAlpha(0.12f));
            p.FillCircle({12.f, 12.f}, 9.f, c.WithAlpha(0.22f));
            p.FillCircle({12.f, 12.f}, 7.f, c);
            p.FillCircle({10.f, 10.f}, 2.5f, Lighter(c, 0.7f).WithAlpha(0.8f));
        },
        BoardSprites::kPixelsPerUnit, {0.5f, 0.5f}, {}, kBallDetail);
}

SpritePtr Dot() {
    ShapePainter p(8, 8);
    p.FillCircle({4.f, 4.f}, 2.6f, Color::white().WithAlpha(0.7f));
    return p.MakeSprite(BoardSprites::kPixelsPerUnit);
}

SpritePtr Ring(Color c, int size, float width) {
    ShapePainter p(size, size);
    // The radius stays one stroke width inside the edge so that the line is not cut off: size 40
    // and width 4 give a radius of 16 out of 20.
    p.StrokeCircle({size / 2.f, size / 2.f}, size / 2.f - width, width, c);
    return p.MakeSprite(BoardSprites::kPixelsPerUnit);
}

SpritePtr Outline(const std::vector<Vector2>& pts, Color c) {
    ShapePainter p(kBrickW, kBrickH);
    p.StrokePolygon(pts, 4.f, c);
    return p.MakeSprite(BoardSprites::kPixelsPerUnit);
}

SpritePtr Arrow() {
    // The tip is at the top of the picture. The shaft ends 16 pixels above the lower edge and the
    // pivot lies 0.55 * 60 = 33 pixels below it, so turning the object swings the arrow around a
    // point 49 pixels from the shaft.
    ShapePainter p(24, 60);
    p.FillPolygon(
        {{12.f, 0.f}, {24.f, 16.f}, {16.f, 16.f}, {16.f, 44.f}, {8.f, 44.f}, {8.f, 16.f}, {0.f, 16.f}},
        Color::white().WithAlpha(0.85f));
    // The pivot lies below the picture, so the arrow starts clear of the ball and its count.
    return p.MakeSprite(BoardSprites::kPixelsPerUnit, {0.5f, -0.55f});
}

SpritePtr Star(Color fill, Color outline) {
    ShapePainter p(64, 64);
    std::vector<Vector2> pts;
    for (int i = 0; i < 10; ++i) {
        // Starts straight up, since y runs down, and steps 36 degrees. Even points lie on radius
        // 30 and odd ones on 13, giving five tips; the first lands at (32, 3).
        const float a = -1.5707963f + static_cast<float>(i) * 3.14159265f / 5.f;
        const float r = i % 2 == 0 ? 30.f : 13.f;
        pts.push_back({32.f + r * std::cos(a), 33.f + r * std::sin(a)});
    }
    p.FillPolygon(pts, fill);
    p.StrokePolygon(pts, 2.5f, outline);
    return p.MakeSprite(BoardSprites::kPixelsPerUnit);
}

SpritePtr Solid(int w, int h, Color c) {
    ShapePainter p(w, h);
    p.Clear(c);
    return p.MakeSprite(BoardSprites::kPixelsPerUnit);
}

SpritePtr Gradient(int w, int h, Color top, Color bottom, float radius) {
    ShapePainter p(w, h);
    p.FillRoundedRectGradient({0.f, 0.f, static_cast<float>(w), static_cast<float>(h)}, radius, top, bottom);
    return p.MakeSprite(BoardSprites::kPixelsPerUnit);
}

// Uses 10 pixels per unit instead of the board's scale, so 64 x 102 pixels already cover 6.4 x
// 10.2 units. A plain gradient needs no finer picture.
SpritePtr Backdrop(Color top, Color bottom) {
    constexpr int kWidth = 64;
    constexpr int kHeight = 102;
    ShapePainter p(kWidth, kHeight);
    p.FillRoundedRectGradient({0.f, 0.f, static_cast<float>(kWidth), static_cast<float>(kHeight)}, 0.f, top,
                              bottom);
    return p.MakeSprite(10.f);
}

// Converts hue in degrees, saturation and value to RGB. The hue must not be negative: fmod keeps
// the sign, and any negative result would fall into the first branch.
Color HueColor(float h, float s, float v) {
    const float c = v * s;
    const float hp = std::fmod(h / 60.f, 6.f);
    const float x = c * (1.f - std::fabs(std::fmod(hp, 2.f) - 1.f));
    float r = 0, g = 0, b = 0;
    if (hp < 1) {
        r = c;
        g = x;
    } else if (hp < 2) {
        r = x;
        g = c;
    } else if (hp < 3) {
        g = c;
        b = x;
    } else if (hp < 4) {
        g = x;
        b = c;
    } else if (hp < 5) {
        r = x;
        b = c;
    } else {
        r = c;
        b = x;
    }
    const float m = v - c;
    return {r + m, g + m, b + m, 1.f};
}

}  // namespace

// Spreads the shades evenly over the ramp's seven colours, which form six steps. Shade 1 is Teal
// and the last one Violet; an index outside the range is clamped to the nearer end. kShades must
// be above 1, as it is divided by kShades - 1.
Color BoardSprites::ShadeColor(int index) {
    static const Color ramp[] = {ShellLook::Teal, ShellLook::Green,   ShellLook::Yellow, ShellLook::Orange,
                                 ShellLook::Red,  ShellLook::Magenta, ShellLook::Violet};
    const float t =
        static_cast<float>(std::clamp(index, 1, kShades) - 1) / static_cast<float>(kShades - 1) * 6.f;
    // At the last shade t is 6, and without the limit of 5 the read of ramp[i + 1] would pass the
    // end. With it, the blend runs fully to ramp[6].
    const int i = std::min(static_cast<int>(t), 5);
    return Color::Lerp(ramp[i], ramp[i + 1], t - static_cast<float>(i));
}

SpritePtr BoardSprites::BrickPicture(int shade, float detail) {
    return BrickSprite(ShadeColor(shade), detail);
}

Color BoardSprites::SkinColor(int skin) {
    // Steps the hue by 47 degrees per skin, so neighbours differ clearly: skin 2 gets 94, and skin
    // 8 gets 376 - 360 = 16. Since 47 and 360 share no factor, no hue returns within 360 skins.
    return HueColor(std::fmod(static_cast<float>(skin) * 47.f, 360.f), 0.65f, 1.f);
}

// The image resource stores the addresses of blocks and balls, so both managers must live as long
// as it is used.
void BoardSprites::Fill(engine::SpriteRegistry& registry, GameImageResource& images,
                        SpriteResourceManager& blocks, SpriteResourceManager& balls) {
    // Calls make only when the name is missing, and before returning, which is why the makers
    // below may capture loop variables by reference. A picture registered earlier under the same
    // name wins over the one painted here.
    auto get = [&](const std::string& name, auto make) {
        if (SpritePtr s = registry.Get(name)) {
            return s;
        }
        return Named(registry, name, make());
    };
    for (int i = 1; i <= kShades; ++i) {
        const Color c = ShadeColor(i);
        const std::string n = std::to_string(i);
        blocks.Add(get(GameImageResource::BlockBoxSpriteNamePrefix + n, [&] { return BrickSprite(c); }));
        blocks.Add(get(GameImageResource::BlockLUSpriteNamePrefix + n,
                       [&] { return CornerSprite(c, true, false); }));
        blocks.Add(
            get(GameImageResource::BlockLDSpriteNamePrefix + n, [&] { return CornerSprite(c, true, true); }));
        blocks.Add(get(GameImageResource::BlockRotSpriteNamePrefix + n,
                       [&] { return BrickSprite(Darker(c, 0.9f)); }));
    }
    balls.Add(get(GameImageResource::BallDefaulBallSpriteName, [] { return BallSprite(Color::white()); }));
    // Starts at 2 because the white default ball added above takes the first place.
    for (int skin = 2; skin <= kSkins; ++skin) {
        balls.Add(get("ball-skin" + std::to_string(skin), [&] { return BallSprite(SkinColor(skin)); }));
    }
    images.BlockSpriteManager = &blocks;
    images.BallSpriteManager = &balls;
    images.BallPowerSprite = get("ball-power", [] { return BallSprite(WindowLook::Gold); });
    images.BallLaserSprite = get("ball-laser", [] { return BallSprite(Color::FromBytes(0xFF, 0x4D, 0x4D)); });
    images.GuidLineSprite = get("guide-dot", Dot);
    images.RotSprite = get("rot-spin", [] { return BrickSprite(ShellLook::Grey); });
    const Color mark = Color::FromBytes(0xFF, 0xC8, 0x3D, 230);
    // The position in this list is the mark's index: 0 and 5 are the full box, 1 lower left, 2
    // upper left, 3 lower right, 4 upper right.
    images.GuidBoosterSprites = {
        get("guide-mark-0",
            [&] {
                // The box of a brick's body written out: 96 - 4 = 92 and 90 - 4 = 86. These
                // numbers do not follow kInset or the brick size by themselves.
                return Outline({{4, 4}, {92, 4}, {92, 86}, {4, 86}}, mark);
            }),
        get("guide-mark-1", [&] { return Outline(Triangle(true, true), mark); }),
        get("guide-mark-2", [&] { return Outline(Triangle(true, false), mark); }),
        get("guide-mark-3", [&] { return Outline(Triangle(false, true), mark); }),
        get("guide-mark-4", [&] { return Outline(Triangle(false, false), mark); }),
        get("guide-mark-5",
            [&] {
                return Outline({{4, 4}, {92, 4}, {92, 86}, {4, 86}}, mark);
            }),
    };
    images.BallAddSprites = {get("ball-add-1", [] { return Ring(Color::white(), 40, 4.f); }),
                             get("ball-add-2", [] { return Ring(ShellLook::Coin, 40, 4.f); }),
                             get("ball-add-3", [] { return Ring(WindowLook::Gold, 40, 4.f); })};
    // Shared pieces the templates and the scene take from the registry.
    get("launch-arrow", Arrow);
    get("warning-line", [] { return Solid(560, 4, Color::FromBytes(0xFF, 0x4D, 0x4D, 204)); });
    get("crash-shard", [] { return Solid(10, 10, Color::white()); });
    get("star-full", [] { return Star(WindowLook::Gold, Color::FromBytes(0xB0, 0x80, 0x10)); });
    get("star-empty", [] { return Star(ShellLook::Grey, ShellLook::TextSecondary); });
    // 6.4 x 10.24 units, the shape the background displayer scales to cover the view.
    get("board-background", [] { return Backdrop(ShellLook::NightTop, ShellLook::NightBottom); });
    get("board-background-day",
        [] { return Backdrop(Color::FromBytes(0xDC, 0xEB, 0xFA), Color::FromBytes(0xB9, 0xD6, 0xF2)); });
    get("board-panel",
        [] { return Gradient(550, 742, Color(1.f, 1.f, 1.f, 0.05f), Color(1.f, 1.f, 1.f, 0.02f), 18.f); });
    get("board-wall", [] { return Solid(4, 64, Color(1.f, 1.f, 1.f, 0.18f)); });
    get("bar-back", [] {
        // A radius of 12 is half the height, so the ends are fully round. The fill below has the
        // same size and radius and so matches this shape when full.
        ShapePainter p(300, 24);
        p.FillRoundedRect({0, 0, 300, 24}, 12.f, Color(0.f, 0.f, 0.f, 0.35f));
        return p.MakeSprite(kPixelsPerUnit);
    });
    get("bar-fill", [] {
        ShapePainter p(300, 24);
        p.FillRoundedRectGradient({0, 0, 300, 24}, 12.f, ShellLook::Green, ShellLook::Teal);
        return p.MakeSprite(kPixelsPerUnit);
    });
}

}  // namespace game
