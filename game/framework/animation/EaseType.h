#pragma once

#include <cstdint>

namespace game {

// Names of the easing curves; the values are stored and passed around as plain integers.
enum class EaseType : std::int32_t {
    Linear = 0,
    QuadIn = 1,
    QuadOut = 2,
    QuadInOut = 3,
    OstrelIn = 4,
    OstrelOut = 5,
    OstrelInOut = 6,
    BackIn = 7,
    BackOut = 8,
    MiniBackIn = 9,
    MiniBackOut = 10,
    BackInOut = 11,
    ExpoIn = 12,
    ExpoOut = 13,
    ExpoInOut = 14,
    SineIn = 15,
    SineOut = 16,
    SineInOut = 17,
    ElasticIn = 18,
    ElasticOut = 19,
    ElasticInOut = 20,
    SornBoucingIn = 21,
};

}  // namespace game
