#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Data shipped with the game, loaded by path relative to the assets folder, without extension:
// LoadText("LevelData/Levels/12") reads assets/LevelData/Levels/12.json, else 12.txt, else a file
// named exactly 12. Paths that could leave the assets folder are refused.
class Resources {
public:
    // `overridePath` (e.g. from --assets) when not empty, else $PROJECT_ROOT/assets when PROJECT_ROOT
    // is set, else <folder of the executable>/../assets.
    static std::filesystem::path DefaultAssetsRoot(const std::filesystem::path& overridePath = {});

    explicit Resources(std::filesystem::path assetsRoot);

    const std::filesystem::path& Root() const { return root_; }

    // The file a resource path names, or nullopt with the reason in `error` (when given): not found,
    // or a refused path (empty, absolute, "..", backslashes, or leading outside the folder).
    std::optional<std::filesystem::path> Find(std::string_view resourcePath,
                                              std::string* error = nullptr) const;
    // The whole text of the resource (a leading UTF-8 byte-order mark dropped), or nullopt.
    std::optional<std::string> LoadText(std::string_view resourcePath, std::string* error = nullptr) const;
    bool Exists(std::string_view resourcePath) const { return Find(resourcePath).has_value(); }

private:
    std::filesystem::path root_;
    // An absolute root resolved once (a relative one follows the working folder): every look-up checks
    // that the file it found lies inside it.
    std::string realRoot_;
};

}  // namespace engine
