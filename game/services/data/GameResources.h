#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/resources/Resources.h"

namespace game {

// The game's shipped data (level files, default tables) as the services read it. The app sets the
// folder at start-up; until then it is the default assets folder. Main thread only.
class GameResources {
public:
    static const engine::Resources& Get();
    static void SetRoot(const std::filesystem::path& assetsRoot);
    // The text of a resource, or nullopt when there is none (the reason in `error` when given).
    static std::optional<std::string> LoadText(std::string_view path, std::string* error = nullptr);

private:
    static std::unique_ptr<engine::Resources>& Instance();
    static const bool resetRegistered_;
};

}  // namespace game
