#pragma once

#include <functional>
#include <memory>
#include <string>

#include "game/shell/loading/ISceneLoadOperation.h"

namespace game {

// Starts background scene loads. The engine builds a scene in one go, so the default operation is
// ready (0.9) at once and activates the scene through the engine's load at the end of the frame;
// tests bind a loader of their own to play a slow load.
class AsyncSceneLoader {
public:
    using Factory = std::function<std::shared_ptr<ISceneLoadOperation>(const std::string& sceneName)>;

    // Null (logged) when no scene of that name is registered.
    static std::shared_ptr<ISceneLoadOperation> LoadSceneAsync(const std::string& sceneName);
    // An empty factory restores the engine's loads.
    static void Bind(Factory factory);

private:
    static inline Factory factory_;
};

}  // namespace game
