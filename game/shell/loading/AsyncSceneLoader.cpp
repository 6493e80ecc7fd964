/*
 * Hands out scene load operations, from a bound factory if there is one and otherwise from the
 * current engine. The factory is shared static state, cleared by a registered reset.
 */
#include "game/shell/loading/AsyncSceneLoader.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/StaticReset.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/framework/utils/ResetLayer.h"
#include "game/shell/loading/EngineSceneLoadOperation.h"

namespace game {

std::shared_ptr<ISceneLoadOperation> AsyncSceneLoader::LoadSceneAsync(const std::string& sceneName) {
    // A bound factory answers for each name, so the engine's scene check below is bypassed and its
    // result, even null, goes straight to the caller.
    if (factory_) {
        return factory_(sceneName);
    }
    auto* engine = engine::Engine::Current();
    if (!engine || !engine->HasScene(sceneName)) {
        LogManager::Error(LogTags::SCENE, "AsyncSceneLoader > No scene {0} to load", sceneName);
        return nullptr;
    }
    return std::make_shared<EngineSceneLoadOperation>(*engine, sceneName);
}

void AsyncSceneLoader::Bind(Factory factory) {
    factory_ = std::move(factory);
}

namespace {
// Keeps a bound factory from outliving a static reset.
const bool registered = engine::StaticReset::Register(ResetLayer::Shell, "AsyncSceneLoader",
                                                      [] { AsyncSceneLoader::Bind(nullptr); });
}  // namespace

}  // namespace game
