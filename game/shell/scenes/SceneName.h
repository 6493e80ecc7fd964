#pragma once

#include <cstdint>

namespace game {

// The scenes the switcher knows; SceneManager::GetSceneName gives each one's file name.
enum class SceneName : std::int32_t {
    GamePlay = 0,
    Map = 1,
    Loader = 2,
    OnlineLoader = 3,
    InitialLoading = 4,
    ForcedUpdate = 5,
    ForcedRestart = 6,
    RefreshingProgress = 7,
    MarketingLoaderScene = 8,
    MainScene = 9,
    None = 10,
};

// The enumeration name ("MainScene"), for logs.
const char* SceneNameText(SceneName name);

}  // namespace game
