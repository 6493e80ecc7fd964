/*
 * Keeps one Resources object for the game's data, created on first use unless SetRoot has already
 * supplied one.
 */
#include "game/services/data/GameResources.h"
#include "engine/core/StaticReset.h"
#include "game/framework/utils/ResetLayer.h"

namespace game {

std::unique_ptr<engine::Resources>& GameResources::Instance() {
    static std::unique_ptr<engine::Resources> instance;
    return instance;
}

const engine::Resources& GameResources::Get() {
    auto& instance = Instance();
    if (!instance)
        instance = std::make_unique<engine::Resources>(engine::Resources::DefaultAssetsRoot());
    return *instance;
}

// Replaces the old object, so a reference from an earlier Get must not be used afterwards.
void GameResources::SetRoot(const std::filesystem::path& assetsRoot) {
    Instance() = std::make_unique<engine::Resources>(assetsRoot);
}

std::optional<std::string> GameResources::LoadText(std::string_view path, std::string* error) {
    return Get().LoadText(path, error);
}

// After a reset the next Get falls back to the default folder until SetRoot is called again.
const bool GameResources::resetRegistered_ =
    engine::StaticReset::Register(ResetLayer::Services, "GameResources", [] { Instance().reset(); });

}  // namespace game
