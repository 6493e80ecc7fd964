/*
 * Holds the switch for automatic rotation and applies the lock through OrientationManager, at
 * startup and, if RotateAllowed is set, whenever focus returns. The switch is static, and
 * OrientationManager reads it before it frees the rotation. The current instance is static too and
 * supplies the camera for the orientation text.
 */
#include "game/shell/screen/AutoRotateManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/StaticReset.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/framework/utils/ResetLayer.h"
#include "game/shell/screen/OrientationManager.h"

namespace game {

namespace {
const bool registered =
    engine::StaticReset::Keep(ResetLayer::Shell, "AutoRotateManager", AutoRotateManager::_autoRotateEnabled,
                              AutoRotateManager::RotateAllowed, AutoRotateManager::_currentAutoRotateManager);
}  // namespace

void AutoRotateManager::Awake() {
    engine::Engine::Get().DontDestroyOnLoad(gameObject());
    // Turned off before locking; while it is false, EnableOrientationChange starts no task.
    _autoRotateEnabled = false;
    OrientationManager::DisableOrientationChange(LoadingCamera.get());
    _currentAutoRotateManager = this;
}

void AutoRotateManager::OnDestroy() {
    // An older instance destroyed after a newer one woke must not clear the newer one's entry.
    if (_currentAutoRotateManager == this) {
        _currentAutoRotateManager.reset();
    }
}

void AutoRotateManager::OnApplicationFocus(bool hasFocus) {
    LogManager::Debug(LogTags::APP_FOCUS, "AutoRotateManager > Has Focus:{0}", hasFocus);
    // RotateAllowed starts false, and then a focus change leaves the lock as it is.
    if (!RotateAllowed) {
        LogManager::Debug(LogTags::APP_FOCUS, "AutoRotateManager > Rotate not allowed. Focus:{0}", hasFocus);
        return;
    }
    if (!hasFocus) {
        return;
    }
    _autoRotateEnabled = false;
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        // Without a main camera the one named UICamera decides the orientation; among several, the
        // last found wins.
        for (auto* c : engine::Engine::Get().FindObjectsOfType<engine::Camera>()) {
            if (c->name() == "UICamera") {
                camera = c;
            }
        }
    }
    OrientationManager::DisableOrientationChange(camera);
}

bool AutoRotateManager::IsAutorotateEnabled() {
    LogManager::Debug(LogTags::SCREEN_ORIENTATION, "AutoRotate Enabled: {0}", _autoRotateEnabled);
    return _autoRotateEnabled;
}

std::string AutoRotateManager::GetOrientationStr() {
    auto* manager = _currentAutoRotateManager.get();
    if (!manager) {
        return "null";
    }
    return OrientationManager::IsPortrait(manager->LoadingCamera.get()) ? "portrait" : "landscape";
}

}  // namespace game
