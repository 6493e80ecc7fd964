/*
 * Paints the splash artwork in code and stores it in the sprite registry under the names the
 * splash image loader defines. The portrait and landscape pictures share one painting routine,
 * which places the bricks, ball and aim line from the width and height it is given, and they are
 * painted only when first shown. The loading indicator is painted at once, during registration.
 * Register needs the engine's SpriteRegistry to be in place.
 */
#include "game/content/shell/SplashPicture.h"

#include <array>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/ShapePainter.h"
#include "engine/render/SpriteRegistry.h"
#include "game/content/shell/ShellLook.h"
#include "game/shell/scenes/SplashImageLoader.h"

namespace game {

namespace {

constexpr std::array<engine::Color, 7> kBrickRamp{ShellLook::Teal,   ShellLook::Green, ShellLook::Yellow,
                                                  ShellLook::Orange, ShellLook::Red,   ShellLook::Magenta,
                                                  ShellLook::Violet};

engine::Color Darker(engine::Color c, float by) {
    return {c.r * (1.f - by), c.g * (1.f - by), c.b * (1.f - by), c.a};
}

// A wall of bricks in the upper part, a ball near the bottom and its dotted aim line between.
void PaintPicture(engine::ShapePainter& p, int width, int height) {
    p.FillRoundedRectGradient({0.f, 0.f, float(width), float(height)}, 0.f, ShellLook::NightTop,
                              ShellLook::NightBottom);
    const int columns = 7;
    const float margin = width * 0.08f;
    // The columns share what the two margins leave: 0.84 of the width over 7 gives cells 0.12 of
    // the width, and the cells are square.
    const float cell = (width - 2.f * margin) / columns;
    const float top = height * 0.34f;
    const float gap = cell * 0.08f;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < columns; ++col) {
            // A few holes so it reads as a level, not a pattern.
            if ((row * 5 + col * 3) % 7 == 2) {
                // A step of 3 modulo 7 over seven columns leaves exactly one hole per row: columns
                // 3, 6, 2 and 5 for rows 0 to 3.
                continue;
            }
            // Each row starts two colours further along the ramp, so row 1 opens with yellow and
            // no column repeats a colour.
            const engine::Color c = kBrickRamp[(row * 2 + col) % kBrickRamp.size()];
            const engine::Rect r{margin + col * cell + gap, top + row * cell + gap, cell - 2.f * gap,
                                 cell - 2.f * gap};
            const float radius = r.width * 0.18f;
            // The darker copy goes first, 3 pixels lower; the face then hides all but its bottom
            // edge.
            p.FillRoundedRect({r.x, r.y + 3.f, r.width, r.height}, radius, Darker(c, 0.35f));
            p.FillRoundedRect(r, radius, c);
            p.FillRoundedRect({r.x + r.width * 0.12f, r.y + 2.f, r.width * 0.76f, 2.f}, 1.f,
                              engine::Color::white().WithAlpha(0.35f));
        }
    }
    const engine::Vector2 ball{width * 0.5f, height * 0.78f};
    const float ballRadius = cell * 0.18f;
    for (int i = 1; i <= 9; ++i) {
        // t runs from 0.1 to 0.9, so the last dot lies 0.18 of the height above the ball.
        const float t = i / 10.f;
        const engine::Vector2 dot{ball.x + (width * 0.18f) * t, ball.y - (height * 0.2f) * t};
        p.FillCircle(dot, ballRadius * 0.32f, engine::Color::white().WithAlpha(0.7f));
    }
    p.FillCircle(ball, ballRadius * 2.2f, engine::Color::white().WithAlpha(0.08f));
    p.FillCircle(ball, ballRadius * 1.5f, engine::Color::white().WithAlpha(0.15f));
    p.FillCircle(ball, ballRadius, engine::Color::white());
    // The floor line the rows must not reach.
    p.FillRect({margin, height * 0.83f, width - 2.f * margin, 3.f}, engine::Color::white().WithAlpha(0.15f));
}

// Painted when first shown: only one of the two is, and not before the splash draws.
engine::SpritePtr DrawPicture(int width, int height) {
    // The size is captured by value because painting happens after this call has returned.
    return engine::ShapePainter::Deferred(
        width, height, [width, height](engine::ShapePainter& p) { PaintPicture(p, width, height); }, 100.f);
}

// Eight dots fading round a circle; it spins on the splash.
engine::SpritePtr DrawLoadingIndicator() {
    constexpr int kSize = 128;
    engine::ShapePainter p(kSize, kSize);
    const float c = kSize * 0.5f;
    for (int i = 0; i < 8; ++i) {
        const float angle = float(i) / 8.f * 6.2831853f;
        const engine::Vector2 at{c + std::cos(angle) * 44.f, c - std::sin(angle) * 44.f};
        // Dividing by 7, not 8, lets the last dot reach full alpha: 0.25 for the first, 1 for the
        // eighth.
        p.FillCircle(at, 9.f, ShellLook::Coin.WithAlpha(0.25f + 0.75f * float(i) / 7.f));
    }
    return p.MakeSprite(100.f);
}

}  // namespace

void SplashPicture::Register(engine::Engine& engine) {
    auto& sprites = engine.GetSystem<engine::SpriteRegistry>();
    sprites.Register(SplashImageLoader::kPortraitPicture,
                     DrawPicture(SplashImageLoader::PortraitWidth, SplashImageLoader::PortraitHeight));
    sprites.Register(SplashImageLoader::kLandscapePicture,
                     DrawPicture(SplashImageLoader::LandscapeWidth, SplashImageLoader::LandscapeHeight));
    sprites.Register(kLoadingIndicator, DrawLoadingIndicator());
}

}  // namespace game
