/*
 * Puts the background's colour shift back to neutral values, if a script is attached.
 */
#include "game/shell/scenes/SceneLoadingBackground.h"

namespace game {

void SceneLoadingBackground::ArrangeForLevelButtonType() {
    if (auto* shift = ColorChangeScript.get()) {
        shift->UpdateColor(0.f, 1.f, 1.f, 1.f);
    }
}

}  // namespace game
