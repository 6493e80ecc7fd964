/*
 * Turns the road's sine curve into evenly spaced node places: it samples the curve, adds up its
 * length and puts each slot in the middle of one of 25 equal stretches.
 */
#include "game/content/meta/MapLayout.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace game {

// With a whole number of windings x is 0 at both ends, so the roads of stacked sections join.
engine::Vector2 MapLayout::Road(float u) {
    return {kSwing * std::sin(2.f * std::numbers::pi_v<float> * kWindings * u), (u - 0.5f) * kHeight};
}

const std::array<engine::Vector2, MapLayout::kSlots>& MapLayout::Slots() {
    static const std::array<engine::Vector2, kSlots> slots = [] {
        constexpr int kSamples = 4000;
        std::vector<float> arc(kSamples + 1, 0.f);
        for (int i = 1; i <= kSamples; ++i) {
            const engine::Vector2 a = Road(static_cast<float>(i - 1) / kSamples);
            const engine::Vector2 b = Road(static_cast<float>(i) / kSamples);
            arc[i] = arc[i - 1] + std::hypot(b.x - a.x, b.y - a.y);
        }
        const float step = arc.back() / kSlots;
        std::array<engine::Vector2, kSlots> out{};
        int i = 0;
        for (int k = 0; k < kSlots; ++k) {
            // Slot 0 stands at 0.5 steps and slot 24 at 24.5 of 25, so the spacing holds across a
            // section's edge.
            const float want = (static_cast<float>(k) + 0.5f) * step;
            while (i < kSamples && arc[i] < want) {
                ++i;
            }
            out[k] = Road(static_cast<float>(i) / kSamples);
        }
        return out;
    }();
    return slots;
}

}  // namespace game
