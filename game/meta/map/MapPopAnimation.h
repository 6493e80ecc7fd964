#pragma once

#include <string_view>

#include "engine/core/Component.h"

namespace game {

// The two clips of the map's avatars and return buttons: "Intro" pops the object in from scale 0,
// "outro" shrinks it away. A clip of another name is logged and ignored.
class MapPopAnimation : public engine::Component {
public:
    static constexpr std::string_view kIntro = "Intro";
    static constexpr std::string_view kOutro = "outro";
    static constexpr float kIntroSeconds = 0.35f;
    static constexpr float kOutroSeconds = 0.25f;

    void Play(std::string_view clip, float speed = 1.f);
};

}  // namespace game
