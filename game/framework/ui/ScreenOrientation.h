#pragma once

namespace engine {
class Camera;
}

namespace game {

// The shell's orientation test as the framework sees it. The shell's orientation manager answers
// IsPortrait with this same rule, so both layers agree on what a portrait screen is.
class ScreenOrientation {
public:
    // True when there is no camera or its width-to-height ratio is 1.0 or less.
    static bool IsPortrait(const engine::Camera* camera);
};

}  // namespace game
