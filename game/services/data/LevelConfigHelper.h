#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "game/services/data/ILevelConfigHelper.h"

namespace game {

// The level reader. Texts are cached for the run (records are not: level play changes them), so a
// level's file is read at most once; a number without a file is looked up again on every request.
class LevelConfigHelper final : public ILevelConfigHelper {
public:
    static constexpr int kFallbackLevelNo = 99;
    static constexpr const char* kLevelsPath = "LevelData/Levels/";
    static constexpr const char* kCrashName = "Level-Resources Exception";

    std::optional<Level> ReadDefaultLevel(int levelNo, bool lookForLevelAb,
                                          bool applyMoveVarianceAb) override;
    std::optional<LevelData> ReadDefaultLevel(int levelNo) override;

    // The level's text, or nullopt when the level has no file.
    static std::optional<std::string> GetLevelContent(int levelNo);
    static std::optional<Level> LoadLevelFromResources(int levelNo);

    // Where the level editor keeps its files: "LevelData/LevelData/Levels/<n>.json" below the parent of
    // the working folder, n clamped to the shipped levels.
    static std::filesystem::path LevelMakerFile(int levelNo);
    static constexpr std::uintmax_t kMaxLevelMakerFileBytes = 1024 * 1024;
    // The developer's toast, for one second at the bottom, when the level editor has no file for a
    // level: this text and the number.
    static constexpr const char* kMissingLevelToast = "关卡数据不存在: ";

    // Test peer: forget the cached texts.
    static void ClearCacheForTests() { levelContentDic().clear(); }
    static std::size_t CachedLevelCount() { return levelContentDic().size(); }

private:
    static std::map<int, std::string>& levelContentDic();
    static std::optional<std::string> LoadFromResources(int levelNo, bool cache);
    // The editor's text of the level when it is a regular file under 1 MiB that reads as a level; else
    // nullopt, with the reason logged.
    static std::optional<std::string> ReadLevelMakerFile(int levelNo);
    static void Report(int levelNo, const std::string& message);
};

}  // namespace game
