// Keeps the layering true: the engine knows nothing of the game, and each subsystem of the game
// includes only its own and lower subsystems' headers. Upward calls go through interfaces declared
// below and bound at start-up, so no #include ever points up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

fs::path Root() {
    const char* root = std::getenv("PROJECT_ROOT");
    return root ? fs::path(root) : fs::current_path();
}

// Layers from the bottom; a folder may include its own layer and those before it.
const std::vector<std::string> kLayers = {"engine",     "game/framework", "game/services", "game/shell",
                                          "game/level", "game/meta",      "game/devtools"};

int LayerOf(const std::string& path) {
    for (std::size_t i = kLayers.size(); i-- > 0;) {
        if (path.rfind(kLayers[i] + "/", 0) == 0) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

struct Violation {
    std::string file;
    std::string include;
};

// Calls onInclude(file, target) for every quoted include of every source and header below folder
// (paths relative to the root); onFile(file) first for each file, which may return false to skip it.
void ForEachInclude(const std::string& folder, const std::function<bool(const std::string&)>& onFile,
                    const std::function<void(const std::string&, const std::string&)>& onInclude) {
    const std::regex includeLine(R"(^\s*#\s*include\s*\"([^\"]+)\")");
    if (!fs::exists(Root() / folder)) {
        return;
    }
    for (const auto& entry : fs::recursive_directory_iterator(Root() / folder)) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) {
            continue;
        }
        const std::string file = fs::relative(entry.path(), Root()).generic_string();
        if (!onFile(file)) {
            continue;
        }
        std::ifstream in(entry.path());
        std::string line;
        std::smatch m;
        while (std::getline(in, line)) {
            if (std::regex_search(line, m, includeLine)) {
                onInclude(file, m[1]);
            }
        }
    }
}

std::vector<Violation> FindUpwardIncludes() {
    std::vector<Violation> found;
    for (const auto& top : {"engine", "game"}) {
        ForEachInclude(
            top, [](const std::string&) { return true; },
            [&found](const std::string& file, const std::string& target) {
                const bool inContent = file.rfind("game/content/", 0) == 0;
                const int layer = inContent ? static_cast<int>(kLayers.size()) : LayerOf(file);
                const bool targetIsContent = target.rfind("game/content/", 0) == 0;
                // The content builders stand above the subsystems whose objects they build.
                const int targetLayer = targetIsContent ? static_cast<int>(kLayers.size()) : LayerOf(target);
                const bool devtools = target.rfind("game/devtools/", 0) == 0;
                if (targetLayer > layer || (inContent && devtools)) {
                    found.push_back({file, target});
                }
            });
    }
    return found;
}

// The folders of game/services from the bottom, in the order of who calls whom: the events and the
// game data first, the main save file over the records it keeps, the services over it, the backend
// commands that read and write them last (a service that sends one makes it through a factory bound at
// start-up). At the root of game/services the headers (the locator and the run flags, which every
// folder reaches) stand below every folder and the sources (which make and bind the services) above.
const std::vector<std::string> kServiceFolders = {
    "events",    "data",       "translation", "persistence", "progress",    "time",     "levelplay", "lives",
    "inventory", "giftevents", "store",       "account",     "leaderboard", "commands", "pool"};
constexpr const char* kServices = "game/services/";

// The place of a file under game/services: its folder's index, -1 for a root header, the folder count
// for a root source; nullopt for a folder that has no place yet.
std::optional<int> ServiceLayerOf(const std::string& path) {
    const std::string rest = path.substr(std::string(kServices).size());
    const auto slash = rest.find('/');
    if (slash == std::string::npos) {
        return rest.ends_with(".h") ? -1 : static_cast<int>(kServiceFolders.size());
    }
    const auto it = std::find(kServiceFolders.begin(), kServiceFolders.end(), rest.substr(0, slash));
    if (it == kServiceFolders.end()) {
        return std::nullopt;
    }
    return static_cast<int>(it - kServiceFolders.begin());
}

// The includes from one folder of a subsystem into another below root that run up the order layerOf
// gives, and the files whose folder has no place in it.
std::vector<Violation> FindUpwardFolderIncludes(
    const std::string& root, const std::function<std::optional<int>(const std::string&)>& layerOf) {
    std::vector<Violation> found;
    ForEachInclude(
        root,
        [&found, &layerOf](const std::string& file) {
            if (layerOf(file)) {
                return true;
            }
            found.push_back({file, "(its folder has no place in the folder order)"});
            return false;
        },
        [&found, &root, &layerOf](const std::string& file, const std::string& target) {
            if (target.rfind(root + "/", 0) != 0) {
                return;
            }
            const auto targetLayer = layerOf(target);
            if (!targetLayer || *targetLayer > *layerOf(file)) {
                found.push_back({file, target});
            }
        });
    return found;
}

std::vector<Violation> FindUpwardServiceIncludes() {
    return FindUpwardFolderIncludes("game/services", ServiceLayerOf);
}

// The floors of game/level from the bottom. The board, its bricks and boosters, and the level
// controller with its page (ui) reach one another through the level controller and the board, as level
// play is built, so they share one floor; the level windows stand above them all, and nothing below
// opens or reads a window.
const std::vector<std::vector<std::string>> kLevelFloors = {{"board", "boosters", "bricks", "ui"},
                                                            {"windows"}};
constexpr const char* kLevel = "game/level/";

std::optional<int> LevelLayerOf(const std::string& path) {
    const std::string rest = path.substr(std::string(kLevel).size());
    const auto slash = rest.find('/');
    const std::string folder = slash == std::string::npos ? std::string() : rest.substr(0, slash);
    for (std::size_t floor = 0; floor < kLevelFloors.size(); ++floor) {
        const auto& folders = kLevelFloors[floor];
        if (std::find(folders.begin(), folders.end(), folder) != folders.end()) {
            return static_cast<int>(floor);
        }
    }
    return std::nullopt;
}

TEST(IncludeLayeringTest, ServiceFoldersIncludeOnlyTheirOwnAndLowerFolders) {
    const auto violations = FindUpwardServiceIncludes();
    for (const auto& v : violations) {
        ADD_FAILURE() << v.file << " includes " << v.include;
    }
    EXPECT_TRUE(violations.empty());
}

TEST(IncludeLayeringTest, ServiceLayersAreReadFromThePath) {
    EXPECT_EQ(ServiceLayerOf("game/services/HelperLocator.h"), -1);
    EXPECT_EQ(ServiceLayerOf("game/services/HelperLocator.cpp"), static_cast<int>(kServiceFolders.size()));
    EXPECT_LT(ServiceLayerOf("game/services/persistence/IDataPersister.h"),
              ServiceLayerOf("game/services/progress/UserLevelDataHelper.h"));
    EXPECT_LT(ServiceLayerOf("game/services/lives/LivesHelper.h"),
              ServiceLayerOf("game/services/inventory/InventoryHelper.h"));
    EXPECT_EQ(ServiceLayerOf("game/services/nowhere/X.h"), std::nullopt);
}

TEST(IncludeLayeringTest, LevelFoldersIncludeOnlyTheirOwnAndLowerFloors) {
    const auto violations = FindUpwardFolderIncludes("game/level", LevelLayerOf);
    for (const auto& v : violations) {
        ADD_FAILURE() << v.file << " includes " << v.include;
    }
    EXPECT_TRUE(violations.empty());
}

TEST(IncludeLayeringTest, NoHeaderIncludesALayerAboveIt) {
    const auto violations = FindUpwardIncludes();
    for (const auto& v : violations) {
        ADD_FAILURE() << v.file << " includes " << v.include;
    }
    EXPECT_TRUE(violations.empty());
}

TEST(IncludeLayeringTest, LayersAreReadFromThePath) {
    EXPECT_EQ(LayerOf("engine/core/Engine.h"), 0);
    EXPECT_EQ(LayerOf("game/framework/log/LogManager.h"), 1);
    EXPECT_EQ(LayerOf("game/services/HelperLocator.h"), 2);
    EXPECT_EQ(LayerOf("game/meta/shop/Shop.h"), 5);
    EXPECT_EQ(LayerOf("app/main.cpp"), -1);
}

}  // namespace
