#pragma once

namespace engine {

// The device orientations a screen can be locked to, and automatic rotation among the allowed ones.
enum class ScreenOrientation {
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    AutoRotation = 5
};

}  // namespace engine
