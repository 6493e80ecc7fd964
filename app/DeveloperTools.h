#pragma once

#include <string>

#include "game/content/devtools/ExampleSceneLayout.h"

namespace engine {
class Engine;
}
namespace game {
class CommonExapleScene;
class GameDebug;
}  // namespace game

// What a developer build adds to the app: the time-scale keys, the debug panel over the main scene,
// the example scene and the panel's level opener behind --level. A release build compiles this file
// with none of it and links no developer tools.
class DeveloperTools {
public:
    static bool Enabled();
    // The objects kept across scene loads.
    static void Install();
    // The debug panel over the main scene just built, hidden, shown and hidden by the level controller
    // and the play page.
    static void AddToMainScene() { AddDebugPanel(); }
    // The panel, or null in a release build.
    static game::GameDebug* AddDebugPanel();
    // The example scene's objects in the scene being built, or null in a release build.
    static game::CommonExapleScene* BuildExampleScene(game::ExampleSceneLayout::Rig* rigOut = nullptr);
    // Registers the developer scene of that name ("example") and gives the engine's name for it; empty,
    // with the reason in error, when there is none.
    static std::string RegisterScene(engine::Engine& engine, const std::string& name, std::string& error);
    // Opens level n through the panel's opener; false when there is no panel in this build.
    static bool OpenLevel(int levelNo);
};
