#pragma once

#include <array>

#include "engine/core/Vector2.h"

namespace game {

// Where the map's node slots stand inside a section (canvas units from the section's centre), shared by
// the section templates and the road drawn into their backgrounds. The road winds three times through a
// section and runs on into the next; the slots sit at equal steps along it, so nodes never crowd in the
// bends.
struct MapLayout {
    static constexpr float kWidth = 720.f;
    static constexpr float kHeight = 1900.f;
    static constexpr float kNodeSize = 96.f;
    // The road swings no wider than the feature buttons' columns leave free at the sides (they stand
    // over the map while it scrolls), so no node or star ever passes under a button.
    static constexpr float kSwing = 176.f;
    static constexpr float kWindings = 3.f;
    static constexpr float kCapHeight = 560.f;
    // Below the first section, so level 1 stands above the Play button; above the last, room for the cap.
    static constexpr float kGroundHeight = 500.f;
    static constexpr float kSkyHeight = 760.f;
    static constexpr int kSlots = 25;

    // The road's point at height share u (0 bottom, 1 top) of a section.
    static engine::Vector2 Road(float u);
    static const std::array<engine::Vector2, kSlots>& Slots();
};

}  // namespace game
