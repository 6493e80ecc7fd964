#include "game/services/data/LevelConfigHelper.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/StaticReset.h"
#include "game/framework/crash/CrashReports.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/framework/utils/ResetLayer.h"
#include "game/services/data/GameConstants.h"
#include "game/services/data/GameResources.h"
#include "game/services/data/LevelDataJson.h"

namespace game {

std::map<int, std::string>& LevelConfigHelper::levelContentDic() {
    static std::map<int, std::string> cache;
    return cache;
}

void LevelConfigHelper::Report(int levelNo, const std::string& message) {
    LogManager::Error(LogTags::LEVEL, "Level {0} cannot be read: {1}", levelNo, message);
    CrashReports::Record(kCrashName, std::to_string(levelNo) + "\n" + message,
                         "LevelConfigHelper.ReadDefaultLevel");
}

std::optional<std::string> LevelConfigHelper::LoadFromResources(int levelNo, bool cache) {
    auto text = GameResources::LoadText(kLevelsPath + std::to_string(levelNo));
    if (!text)
        return std::nullopt;
    if (cache)
        levelContentDic()[levelNo] = *text;
    return text;
}

std::optional<std::string> LevelConfigHelper::GetLevelContent(int levelNo) {
    auto& cache = levelContentDic();
    if (auto it = cache.find(levelNo); it != cache.end())
        return it->second;

    if (GameConstants::IsDebug && GameConstants::IsReadLevelMakerData) {
        // Levels made in the level editor, beside the working folder; never cached, so edits show at once.
        std::error_code ec;
        const auto file = std::filesystem::current_path(ec).parent_path() / "LevelData" / "LevelData" /
                          "Levels" / (std::to_string(levelNo) + ".json");
        std::ifstream in(file, std::ios::binary);
        if (in) {
            std::ostringstream text;
            text << in.rdbuf();
            return text.str();
        }
        LogManager::Warning(LogTags::LEVEL, "关卡数据不存在: {0}", levelNo);
        return LoadFromResources(levelNo, /*cache=*/false);
    }
    return LoadFromResources(levelNo, /*cache=*/true);
}

std::optional<LevelData> LevelConfigHelper::ReadDefaultLevel(int levelNo) {
    auto text = GetLevelContent(levelNo);
    if (!text || text->empty()) {
        LogManager::Debug(LogTags::LEVEL, "Level {0} has no content, reading level {1}", levelNo,
                          kFallbackLevelNo);
        text = GetLevelContent(kFallbackLevelNo);
    }
    if (!text || text->empty()) {
        Report(levelNo, "the fall-back level " + std::to_string(kFallbackLevelNo) + " has no content");
        return std::nullopt;
    }
    std::string error;
    auto level = LevelDataJson::Parse(*text, &error);
    if (!level) {
        Report(levelNo, error);
        return std::nullopt;
    }
    if (std::string problem = LevelDataJson::Check(*level); !problem.empty()) {
        Report(levelNo, problem);
        return std::nullopt;
    }
    level->FillMissingStarScores();
    return level;
}

std::optional<Level> LevelConfigHelper::LoadLevelFromResources(int levelNo) {
    auto text = GetLevelContent(levelNo);
    std::string error = "no content";
    if (text) {
        if (auto level = Level::Parse(*text, &error))
            return level;
    }
    Report(levelNo, error);
    return std::nullopt;
}

std::optional<Level> LevelConfigHelper::ReadDefaultLevel(int levelNo, bool, bool) {
    auto level = LoadLevelFromResources(kFallbackLevelNo);
    if (!level)
        return std::nullopt;
    level->DefaultLevelNo = levelNo;
    level->LevelNo = levelNo;
    return level;
}

namespace {
const bool registered = engine::StaticReset::Register(ResetLayer::Services, "LevelConfigHelper",
                                                      [] { LevelConfigHelper::ClearCacheForTests(); });
}  // namespace

}  // namespace game
