/*
 * Switches an object's local scale between two sizes as the camera's orientation changes. Awake
 * picks the camera, records the orientation and starting scale, and applies the matching size.
 * Update then polls the orientation and rescales only when it differs from the one last recorded.
 */
#include "game/framework/ui/SimpleOrientationScaler.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "game/framework/ui/ScreenOrientation.h"
#include "game/framework/utils/ResetLayer.h"

namespace game {

namespace {

// The last camera named "UICamera", for scenes without an active camera to call main.
engine::Camera* FindUiCamera() {
    engine::Engine* engine = engine::Engine::Current();
    auto* renderer = engine ? engine->FindSystem<engine::Renderer>() : nullptr;
    if (!renderer) {
        return nullptr;
    }
    engine::Camera* found = nullptr;
    for (engine::Camera* camera : renderer->cameras()) {
        if (camera->gameObject() && camera->gameObject()->name() == "UICamera") {
            found = camera;
        }
    }
    return found;
}

}  // namespace

void SimpleOrientationScaler::Awake() {
    engine::Camera* camera = engine::Camera::main();
    _mainCamera = camera ? camera : FindUiCamera();
    _isPortrait = ScreenOrientation::IsPortrait(_mainCamera.get());
    // Must be read before ArrangeScale overwrites the local scale; read afterwards in landscape,
    // the base would already include Multiplier.
    _portraitScale = transform()->localScale();
    ArrangeScale();
}

void SimpleOrientationScaler::Update() {
    isPortrait = ScreenOrientation::IsPortrait(_mainCamera.get());
    if (isPortrait != _isPortrait) {
        _isPortrait = isPortrait;
        ArrangeScale();
    }
}

void SimpleOrientationScaler::ArrangeScale() {
    // Compares the squared length, so a scale shorter than about 0.00001 counts as zero.
    if (_portraitScale.sqrMagnitude() < 1e-10f || engine::Camera::main() == nullptr) {
        return;
    }
    // Computed from the stored scale, not the current one, so repeated turns do not compound: with
    // Multiplier 1.5, a scale of 2 goes to 3 and back to 2.
    transform()->setLocalScale(_isPortrait ? _portraitScale : _portraitScale * Multiplier);
}

namespace {
const bool registered = engine::StaticReset::Keep(ResetLayer::Framework, "SimpleOrientationScaler",
                                                  SimpleOrientationScaler::isPortrait,
                                                  SimpleOrientationScaler::lastRecalculation);
}  // namespace

}  // namespace game
