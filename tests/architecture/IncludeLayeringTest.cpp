// Keeps the layering true: the engine knows nothing of the game, and each subsystem of the game
// includes only its own and lower subsystems' headers. Upward calls go through interfaces declared
// below and bound at start-up, so no #include ever points up.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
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

std::vector<Violation> FindUpwardIncludes() {
    const std::regex includeLine(R"(^\s*#\s*include\s*\"([^\"]+)\")");
    std::vector<Violation> found;
    for (const auto& top : {"engine", "game"}) {
        if (!fs::exists(Root() / top)) {
            continue;
        }
        for (const auto& entry : fs::recursive_directory_iterator(Root() / top)) {
            const auto ext = entry.path().extension();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) {
                continue;
            }
            const std::string file = fs::relative(entry.path(), Root()).generic_string();
            const bool inContent = file.rfind("game/content/", 0) == 0;
            const int layer = inContent ? static_cast<int>(kLayers.size()) : LayerOf(file);
            std::ifstream in(entry.path());
            std::string line;
            std::smatch m;
            while (std::getline(in, line)) {
                if (!std::regex_search(line, m, includeLine)) {
                    continue;
                }
                const std::string target = m[1];
                const bool targetIsContent = target.rfind("game/content/", 0) == 0;
                // The content builders stand above the subsystems whose objects they build.
                const int targetLayer = targetIsContent ? static_cast<int>(kLayers.size()) : LayerOf(target);
                const bool devtools = target.rfind("game/devtools/", 0) == 0;
                if (targetLayer > layer || (inContent && devtools)) {
                    found.push_back({file, target});
                }
            }
        }
    }
    return found;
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
