#pragma once

#include <string>

#include "engine/render/Sprite.h"

namespace game {

// The pictures of the home page and the level map, drawn on first use and kept in the engine's sprite
// registry: section backgrounds with their road, the cap, level nodes, stars, the avatar pin, the top bar's
// and tab bar's icons and the buttons.
class HomeSprites {
public:
    static constexpr const char* kSectionBackground = "Map/Section";  // + 0..3 (0: the first section)
    static constexpr const char* kGround = "Map/Ground";
    static constexpr const char* kCapClouds = "Map/CapClouds";
    static constexpr const char* kNodeLocked = "Map/NodeLocked";
    static constexpr const char* kNodeCurrent = "Map/NodeCurrent";
    static constexpr const char* kNodePassed = "Map/NodePassed";
    static constexpr const char* kStar = "Map/Star";
    static constexpr const char* kStarEmpty = "Map/StarEmpty";
    static constexpr const char* kIndicator = "Map/Indicator";
    static constexpr const char* kAvatarPin = "Map/AvatarPin";
    static constexpr const char* kPageBackground = "Home/PageBackground";
    static constexpr const char* kBar = "Home/Bar";
    static constexpr const char* kBarLong = "Home/BarLong";
    static constexpr const char* kPill = "Home/Pill";
    static constexpr const char* kHeart = "Home/Heart";
    static constexpr const char* kDiamond = "Home/Diamond";
    static constexpr const char* kBag = "Home/Bag";
    static constexpr const char* kPlus = "Home/Plus";
    static constexpr const char* kTabSelected = "Home/SelectedTab";
    static constexpr const char* kPlayButton = "Home/PlayButton";
    static constexpr const char* kRoundButton = "Home/RoundButton";
    static constexpr const char* kArrowUp = "Home/ArrowUp";
    static constexpr const char* kArrowDown = "Home/ArrowDown";
    static constexpr const char* kBadge = "Home/Badge";
    // Tab icons by page: "Home/Tab" + shop, balls, map, rank, settings.
    static constexpr const char* kTab = "Home/Tab";

    // The sprite of that name, drawn now if it is not yet in the registry; null, logged, for a name
    // that is none of the above.
    static engine::SpritePtr Get(const std::string& name);
};

}  // namespace game
