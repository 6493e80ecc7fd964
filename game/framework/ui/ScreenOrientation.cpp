/*
 * Tests the camera's aspect: 0.56 or 1.0 gives portrait, 1.78 landscape.
 */
#include "game/framework/ui/ScreenOrientation.h"

#include "engine/render/Camera.h"

namespace game {

bool ScreenOrientation::IsPortrait(const engine::Camera* camera) {
    return camera == nullptr || camera->aspect() <= 1.0f;
}

}  // namespace game
