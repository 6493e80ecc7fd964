/*
 * Carries the log writer's owner object across scene loads and, at application quit, stops the
 * writer before destroying that object.
 */
#include "game/framework/log/LogManagerDestroyer.h"

#include "engine/core/Engine.h"
#include "game/framework/log/LogManager.h"

namespace game {

void LogManagerDestroyer::Awake() {
    engine::Engine::Get().DontDestroyOnLoad(gameObject());
}

void LogManagerDestroyer::OnApplicationQuit() {
    LogManager::Quit();
    engine::Engine::Get().Destroy(gameObject());
}

}  // namespace game
