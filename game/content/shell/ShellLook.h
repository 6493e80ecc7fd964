#pragma once

#include "engine/core/Color.h"

namespace game {

// The shared colours and orders of the shell's templates (the look every screen shares).
struct ShellLook {
    static constexpr engine::Color TextDark{0x24 / 255.f, 0x30 / 255.f, 0x4D / 255.f, 1.f};
    static constexpr engine::Color TextSecondary{0x6A / 255.f, 0x75 / 255.f, 0x96 / 255.f, 1.f};
    static constexpr engine::Color Shadow{0.f, 0.f, 0.f, 0.55f};
    static constexpr engine::Color NightTop{0x14 / 255.f, 0x1B / 255.f, 0x33 / 255.f, 1.f};
    static constexpr engine::Color NightBottom{0x0B / 255.f, 0x10 / 255.f, 0x24 / 255.f, 1.f};
    static constexpr engine::Color Coin{0x3F / 255.f, 0xE0 / 255.f, 0xFF / 255.f, 1.f};
    static constexpr engine::Color Primary{0x4C / 255.f, 0xC7 / 255.f, 0x64 / 255.f, 1.f};
    static constexpr engine::Color PrimaryEdge{0x2E / 255.f, 0x9A / 255.f, 0x46 / 255.f, 1.f};
    static constexpr engine::Color Secondary{0x3C / 255.f, 0x8D / 255.f, 0xFF / 255.f, 1.f};
    static constexpr engine::Color SecondaryEdge{0x22 / 255.f, 0x66 / 255.f, 0xCC / 255.f, 1.f};
    static constexpr engine::Color Close{0xE9 / 255.f, 0x54 / 255.f, 0x4F / 255.f, 1.f};
    static constexpr engine::Color PanelTop{1.f, 1.f, 1.f, 1.f};
    static constexpr engine::Color PanelBottom{0xEE / 255.f, 0xF2 / 255.f, 0xFA / 255.f, 1.f};
    static constexpr engine::Color PanelBorder{0xC9 / 255.f, 0xD3 / 255.f, 0xE8 / 255.f, 1.f};
    // Empty stars and other dimmed marks.
    static constexpr engine::Color Grey{0x9A / 255.f, 0xA3 / 255.f, 0xB8 / 255.f, 1.f};
    // The bricks' ramp from few hits left (cool) to many (hot), which badges and pictures reuse.
    static constexpr engine::Color Teal{0x2E / 255.f, 0xC4 / 255.f, 0xB6 / 255.f, 1.f};
    static constexpr engine::Color Green{0x7B / 255.f, 0xD3 / 255.f, 0x89 / 255.f, 1.f};
    static constexpr engine::Color Yellow{0xF6 / 255.f, 0xD5 / 255.f, 0x5C / 255.f, 1.f};
    static constexpr engine::Color Orange{0xF3 / 255.f, 0x92 / 255.f, 0x37 / 255.f, 1.f};
    static constexpr engine::Color Red{0xE9 / 255.f, 0x4F / 255.f, 0x4F / 255.f, 1.f};
    static constexpr engine::Color Magenta{0xC2 / 255.f, 0x3B / 255.f, 0x8C / 255.f, 1.f};
    static constexpr engine::Color Violet{0x6C / 255.f, 0x4A / 255.f, 0xB6 / 255.f, 1.f};

    // The same colour towards black (f < 1 keeps that share) or towards white (f is the share of white).
    static constexpr engine::Color Darker(engine::Color c, float f) {
        return {c.r * f, c.g * f, c.b * f, c.a};
    }
    static constexpr engine::Color Lighter(engine::Color c, float f) {
        return {c.r + (1.f - c.r) * f, c.g + (1.f - c.g) * f, c.b + (1.f - c.b) * f, c.a};
    }

    // Toasts above the dialogs.
    static constexpr int kToastOrder = 500;
};

}  // namespace game
