/*
 * Delays the engine's scene load until activation is first allowed, then waits for the engine's
 * loaded signal.
 */
#include "game/shell/loading/EngineSceneLoadOperation.h"

#include <utility>

#include "engine/core/Engine.h"

namespace game {

EngineSceneLoadOperation::EngineSceneLoadOperation(engine::Engine& engine, std::string sceneName)
    : engine_(engine), sceneName_(std::move(sceneName)) {
    loaded_ = engine_.sceneLoaded.Connect([this](const std::string& name) {
        // A load of the same scene requested elsewhere before activation must not finish this
        // operation.
        if (requested_ && name == sceneName_) {
            done_ = true;
        }
    });
}

void EngineSceneLoadOperation::setAllowSceneActivation(bool allow) {
    allow_ = allow;
    // Repeated calls request the scene once; disallowing later does not withdraw the request.
    if (allow_ && !requested_) {
        requested_ = true;
        engine_.LoadScene(sceneName_);
    }
}

}  // namespace game
