/*
 * Builds the hint pictures from a handful of shape helpers and registers each under its image
 * path. Card supplies the common panel and postpones the painting until the sprite is first shown,
 * so a motif runs long after Register has returned; the glow is the exception and is painted
 * straight away without a panel. Motifs use absolute pixel positions on a 480 by 360 card with y
 * growing downwards, and later shapes cover earlier ones, so the order of the calls decides what
 * ends up in front.
 */
#include "game/content/shell/TransitionHintPictures.h"

#include <cmath>
#include <functional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/ShapePainter.h"
#include "engine/render/SpriteRegistry.h"
#include "game/content/shell/ShellLook.h"
#include "game/content/windows/WindowLook.h"

namespace game {

namespace {

using engine::Color;
using engine::ShapePainter;
using engine::Vector2;

constexpr int kWidth = 480;
constexpr int kHeight = 360;
constexpr float kPi = 3.14159265f;

const Color kOrange = ShellLook::Orange;
const Color kRed = ShellLook::Red;
const Color kTeal = ShellLook::Teal;
const Color kYellow = ShellLook::Yellow;
const Color kViolet = ShellLook::Violet;
const Color kHeart = WindowLook::Heart;

// A panel card with a motif drawn on it, painted when first shown: the overlay that shows the cards
// is reached by no scene change of the game.
engine::SpritePtr Card(std::function<void(ShapePainter&)> motif) {
    // The motif is moved into the stored painter, which must own it because it outlives this call.
    return ShapePainter::Deferred(
        kWidth, kHeight,
        [motif = std::move(motif)](ShapePainter& p) {
            const engine::Rect panel{6.f, 6.f, kWidth - 12.f, kHeight - 12.f};
            p.FillRoundedRect(panel, 28.f, ShellLook::PanelBorder);
            // The fill sits 3 pixels inside the border shape on each side, and its radius is 3
            // smaller as well (25 against 28), which keeps the visible rim equally wide round the
            // corners.
            p.FillRoundedRectGradient({9.f, 9.f, kWidth - 18.f, kHeight - 18.f}, 25.f, ShellLook::PanelTop,
                                      ShellLook::PanelBottom);
            motif(p);
        },
        100.f);
}

// A tile with the darker bottom edge and the light top edge of the board's bricks.
void Brick(ShapePainter& p, engine::Rect r, Color c) {
    // The shorter side sets the radius, so flat bricks are not over-rounded: the 84 by 67.2 bricks
    // of the cards get about 12.
    const float radius = std::min(r.width, r.height) * 0.18f;
    p.FillRoundedRect({r.x, r.y + 4.f, r.width, r.height}, radius, ShellLook::Darker(c, 0.35f));
    p.FillRoundedRect(r, radius, c);
    p.FillRoundedRect({r.x + r.width * 0.12f, r.y + 3.f, r.width * 0.76f, 3.f}, 1.5f,
                      Color::white().WithAlpha(0.4f));
}

// Four blades round a hub: the rotor that clears a row and a column.
void Rotor(ShapePainter& p, Vector2 c, float size, Color color) {
    for (int i = 0; i < 4; ++i) {
        // The quarter-turn offset by 45 degrees points the blades along the diagonals.
        const float a = i * kPi / 2.f + kPi / 4.f;
        const Vector2 tip{c.x + std::cos(a) * size, c.y + std::sin(a) * size};
        // The side point is turned 0.45 radians past the tip and sits at 0.55 of its distance. It
        // lies on the same side of each blade, which makes the shape look as if it turns.
        const Vector2 side{c.x + std::cos(a + 0.45f) * size * 0.55f,
                           c.y + std::sin(a + 0.45f) * size * 0.55f};
        p.FillPolygon({c, side, tip}, color);
    }
    // The hub goes last to cover the point where the four blades meet.
    p.FillCircle(c, size * 0.18f, ShellLook::TextDark);
}

// A round bomb with its fuse and spark.
void Bomb(ShapePainter& p, Vector2 c, float radius) {
    p.FillCircle(c, radius, ShellLook::TextDark);
    p.FillCircle({c.x - radius * 0.35f, c.y - radius * 0.35f}, radius * 0.2f, Color::white().WithAlpha(0.5f));
    // The fuse runs from 1.25 to 0.9 radii above the centre, so its lower end overlaps the body
    // and leaves no gap. The spark reaches 1.6 radii up, which is the height to allow for when
    // placing a bomb.
    p.FillRect({c.x - radius * 0.15f, c.y - radius * 1.25f, radius * 0.3f, radius * 0.35f},
               ShellLook::TextSecondary);
    p.FillCircle({c.x, c.y - radius * 1.4f}, radius * 0.2f, kYellow);
}

// Lines of combo sparks between two pieces.
void Spark(ShapePainter& p, Vector2 a, Vector2 b) {
    for (int i = 1; i < 6; ++i) {
        // The end points themselves get no dot: from x 190 to 290 the five dots fall at about 207,
        // 223, 240, 257 and 273.
        const float t = i / 6.f;
        p.FillCircle({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}, 6.f, kYellow);
    }
}

void Heart(ShapePainter& p, Vector2 c, float size, Color color) {
    // The two lobes overlap by a tenth of the size in the middle, so no slit shows between them.
    // At the height of c they reach about 1.01 sizes out, which is why the triangle's upper
    // corners at 1.02 join them without a visible step.
    p.FillCircle({c.x - size * 0.5f, c.y - size * 0.2f}, size * 0.55f, color);
    p.FillCircle({c.x + size * 0.5f, c.y - size * 0.2f}, size * 0.55f, color);
    p.FillPolygon({{c.x - size * 1.02f, c.y}, {c.x + size * 1.02f, c.y}, {c.x, c.y + size * 1.2f}}, color);
}

void Pinwheel(ShapePainter& p, Vector2 c, float size) {
    const Color colors[] = {kTeal, kYellow, kRed, kViolet};
    for (int i = 0; i < 4; ++i) {
        const float a = i * kPi / 2.f;
        const Vector2 tip{c.x + std::cos(a) * size, c.y + std::sin(a) * size};
        // Each blade fills a quarter turn. Its back corner lies in the direction of the next
        // blade's tip but only 0.7 as far out, and that step gives the wheel its notched edge.
        const Vector2 back{c.x + std::cos(a + kPi / 2.f) * size * 0.7f,
                           c.y + std::sin(a + kPi / 2.f) * size * 0.7f};
        p.FillPolygon({c, tip, back}, colors[i]);
    }
    p.FillCircle(c, size * 0.1f, Color::white());
}

// A shield with a check: the progress kept safe by signing in.
void Shield(ShapePainter& p, Vector2 c, float size) {
    // The fill and the border use the same points, so a change of shape here keeps them aligned.
    const std::vector<Vector2> outline{{c.x - size, c.y - size * 0.9f},
                                       {c.x + size, c.y - size * 0.9f},
                                       {c.x + size, c.y + size * 0.1f},
                                       {c.x, c.y + size * 1.1f},
                                       {c.x - size, c.y + size * 0.1f}};
    p.FillPolygon(outline, ShellLook::Secondary);
    p.StrokePolygon(outline, 6.f, ShellLook::Darker(ShellLook::Secondary, 0.3f));
    p.StrokePolygon({{c.x - size * 0.45f, c.y},
                     {c.x - size * 0.1f, c.y + size * 0.35f},
                     {c.x + size * 0.5f, c.y - size * 0.35f}},
                    10.f, Color::white());
}

// Soft rings behind the shield.
engine::SpritePtr Glow() {
    constexpr int kSize = 256;
    ShapePainter p(kSize, kSize);
    for (int i = 0; i < 8; ++i) {
        // The discs shrink from radius 128 to 16 and their faint alphas add up: one layer of 0.06
        // at the rim, eight at the centre, where ordinary blending gives about 0.39.
        p.FillCircle({kSize * 0.5f, kSize * 0.5f}, kSize * 0.5f * (1.f - i / 8.f),
                     ShellLook::Coin.WithAlpha(0.06f));
    }
    return p.MakeSprite(100.f);
}

}  // namespace

void TransitionHintPictures::Register(engine::Engine& engine) {
    auto& sprites = engine.GetSystem<engine::SpriteRegistry>();
    const float cell = 84.f;
    auto row = [cell](ShapePainter& p, int count, float y, Color c) {
        // Each brick takes 92 pixels with its gap, so five start at (480 - 460) / 2 = 10. A sixth
        // would give a negative start and run off the card.
        const float left = (kWidth - count * (cell + 8.f)) / 2.f;
        for (int i = 0; i < count; ++i) {
            Brick(p, {left + i * (cell + 8.f), y, cell, cell * 0.8f}, c);
        }
    };
    // The cards copy the row helper, and the helper copies the cell size. A reference to either
    // would dangle by the time the card is painted.
    sprites.Register("Images/Transition/hint_rotor_5", Card([=](ShapePainter& p) {
                         row(p, 5, 230.f, kTeal);
                         Rotor(p, {kWidth / 2.f, 130.f}, 80.f, kOrange);
                     }));
    sprites.Register("Images/Transition/hint_rotor_combo", Card([=](ShapePainter& p) {
                         Rotor(p, {150.f, 170.f}, 70.f, kOrange);
                         Rotor(p, {330.f, 170.f}, 70.f, kOrange);
                         Spark(p, {190.f, 170.f}, {290.f, 170.f});
                     }));
    sprites.Register("Images/Transition/hint_tnt_7", Card([=](ShapePainter& p) {
                         row(p, 3, 60.f, kRed);
                         // Painted after the upper row because the spark reaches up to y 114, over
                         // the middle brick, whose face ends at about y 127.
                         Bomb(p, {kWidth / 2.f, 210.f}, 60.f);
                         row(p, 3, 290.f, kRed);
                     }));
    sprites.Register("Images/Transition/hint_tnt_combo", Card([=](ShapePainter& p) {
                         Bomb(p, {150.f, 200.f}, 55.f);
                         Bomb(p, {330.f, 200.f}, 55.f);
                         // The ends are the bombs' facing edges: 150 + 55 = 205 and 330 - 55 =
                         // 275.
                         Spark(p, {205.f, 200.f}, {275.f, 200.f});
                     }));
    sprites.Register(
        "Images/Transition/hint_bucket_9", Card([=](ShapePainter& p) {
            row(p, 3, 50.f, kYellow);
            p.FillPolygon({{150.f, 170.f}, {330.f, 170.f}, {300.f, 320.f}, {180.f, 320.f}}, kViolet);
            // The rim covers the top edge of the bucket, which starts at y 170. The ball above
            // ends at y 156, just clear of the rim at 158.
            p.FillRoundedRect({140.f, 158.f, 200.f, 22.f}, 10.f, ShellLook::Darker(kViolet, 0.3f));
            p.FillCircle({240.f, 140.f}, 16.f, Color::white());
        }));
    sprites.Register("Images/Transition/hint_pinwheel", Card([=](ShapePainter& p) {
                         Pinwheel(p, {kWidth / 2.f, kHeight / 2.f}, 120.f);
                     }));
    sprites.Register("Images/Transition/hint_save_your_progress_without_glow", Card([=](ShapePainter& p) {
                         Shield(p, {kWidth / 2.f, kHeight / 2.f}, 110.f);
                     }));
    sprites.Register("Images/Transition/hint_save_your_progress_glow", Glow());
    sprites.Register("Images/Transition/hint_life_challenge", Card([=](ShapePainter& p) {
                         Heart(p, {kWidth / 2.f, 150.f}, 90.f, kHeart);
                     }));
}

}  // namespace game
