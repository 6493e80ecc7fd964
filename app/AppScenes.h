#pragma once

#include <string>

struct AppOptions;

namespace engine {
class Engine;
}

// The scenes of a run: the loading screen, the main scene (with the debug panel in a developer build),
// the development path onto a level, and the developer scene --scene asks for.
class AppScenes {
public:
    static constexpr const char* kLevelScene = "LevelScene";

    // Registers the scenes and gives the name of the first one to load; empty, with the reason in
    // error, when the options ask for a scene this build has not.
    static std::string Register(engine::Engine& engine, const AppOptions& options, std::string& error);
};
