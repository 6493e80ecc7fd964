/*
 * Finds a level's text, checks it and turns it into a record. GetLevelContent chooses the source:
 * the level editor's file in debug mode when that is switched on, otherwise the run's cache and
 * then the shipped resources. The playable reader replaces a missing or empty level with the
 * fall-back level, while a text that is present but broken is reported and yields nothing. The
 * older descriptor takes its text from the same source.
 */
#include "game/services/data/LevelConfigHelper.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/StaticReset.h"
#include "game/framework/crash/CrashReports.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/framework/ui/ToastMessageUtils.h"
#include "game/framework/utils/ResetLayer.h"
#include "game/services/data/GameConstants.h"
#include "game/services/data/GameResources.h"
#include "game/services/data/LevelDataJson.h"

namespace game {

// Built on first use, so it is ready for callers in any order of static initialization.
std::map<int, std::string>& LevelConfigHelper::levelContentDic() {
    static std::map<int, std::string> cache;
    return cache;
}

void LevelConfigHelper::Report(int levelNo, const std::string& message) {
    LogManager::Error(LogTags::LEVEL, "Level {0} cannot be read: {1}", levelNo, message);
    // The level number is the first line of the record, the reason the rest.
    CrashReports::Record(kCrashName, std::to_string(levelNo) + "\n" + message,
                         "LevelConfigHelper.ReadDefaultLevel");
}

std::optional<std::string> LevelConfigHelper::LoadFromResources(int levelNo, bool cache) {
    auto text = GameResources::LoadText(kLevelsPath + std::to_string(levelNo));
    if (!text)
        return std::nullopt;
    // An empty text is cached too; ReadDefaultLevel then treats it like a missing one.
    if (cache)
        levelContentDic()[levelNo] = *text;
    return text;
}

std::optional<std::string> LevelConfigHelper::GetLevelContent(int levelNo) {
    if (GameConstants::IsDebug && GameConstants::IsReadLevelMakerData) {
        // Levels made in the level editor are never cached, and come before the cache, so edits and the
        // switch show at once; one the editor left broken falls back to the shipped copy.
        if (auto made = ReadLevelMakerFile(levelNo)) {
            return made;
        }
        return LoadFromResources(levelNo, /*cache=*/false);
    }
    auto& cache = levelContentDic();
    if (auto it = cache.find(levelNo); it != cache.end())
        return it->second;
    return LoadFromResources(levelNo, /*cache=*/true);
}

std::filesystem::path LevelConfigHelper::LevelMakerFile(int levelNo) {
    // Only the number, clamped to the shipped range, goes into the path.
    const int n = std::clamp(levelNo, 1, GameConstants::MaxLevel);
    std::error_code ec;
    return std::filesystem::current_path(ec).parent_path() / "LevelData" / "LevelData" / "Levels" /
           (std::to_string(n) + ".json");
}

std::optional<std::string> LevelConfigHelper::ReadLevelMakerFile(int levelNo) {
    const std::filesystem::path file = LevelMakerFile(levelNo);
    auto refuse = [&](const std::string& why) -> std::optional<std::string> {
        LogManager::Warning(LogTags::LEVEL, "Level {0} from the level editor refused ({1}): {2}", levelNo,
                            file.string(), why);
        return std::nullopt;
    };
    std::error_code ec;
    // symlink_status does not follow links, so a link to a level file is refused below as not
    // regular.
    const auto status = std::filesystem::symlink_status(file, ec);
    if (ec || !std::filesystem::exists(status)) {
        LogManager::Warning(LogTags::LEVEL, "Level {0} has no level-editor file; reading the shipped one",
                            levelNo);
        ToastMessageUtils::ShowMessage(std::string(kMissingLevelToast) + std::to_string(levelNo),
                                       ToastMessageUtils::Position::bottom, 1.f);
        return std::nullopt;
    }
    if (!std::filesystem::is_regular_file(status)) {
        return refuse("not a regular file");
    }
    // The size is tested before anything is read, so an oversized file is never loaded. A file of
    // exactly 1 MiB is refused, and so is one whose size cannot be told.
    const auto size = std::filesystem::file_size(file, ec);
    if (ec || size >= kMaxLevelMakerFileBytes) {
        return refuse("larger than 1 MiB");
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in && !in.eof()) {
        return refuse("cannot be read");
    }
    std::string error;
    // This parse only tests the text; the record is dropped and ReadDefaultLevel parses again.
    // Testing here lets a broken editor file fall back to the shipped level instead of failing the
    // request.
    auto level = LevelDataJson::Parse(text.str(), &error);
    if (!level) {
        return refuse(error);
    }
    if (std::string problem = LevelDataJson::Check(*level); !problem.empty()) {
        return refuse(problem);
    }
    return text.str();
}

std::optional<LevelData> LevelConfigHelper::ReadDefaultLevel(int levelNo) {
    // Only absent or empty text leads to the fall-back. Later reports name the requested number
    // even when the text came from level 99.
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
    // Done last, on a record that has passed Check.
    level->FillMissingStarScores();
    return level;
}

std::optional<Level> LevelConfigHelper::LoadLevelFromResources(int levelNo) {
    auto text = GetLevelContent(levelNo);
    // Stands when there is no text at all; a failed Parse replaces it with its own reason.
    std::string error = "no content";
    if (text) {
        if (auto level = Level::Parse(*text, &error))
            return level;
    }
    Report(levelNo, error);
    return std::nullopt;
}

// The two flags have no effect. For level 12 the result has the goals and star scores of level 99
// under the number 12, and a failure is reported under 99.
std::optional<Level> LevelConfigHelper::ReadDefaultLevel(int levelNo, bool, bool) {
    auto level = LoadLevelFromResources(kFallbackLevelNo);
    if (!level)
        return std::nullopt;
    level->DefaultLevelNo = levelNo;
    level->LevelNo = levelNo;
    return level;
}

namespace {
// The constant exists for its initializer, which registers the reset at start-up. After a reset
// the next request reads the level text anew.
const bool registered = engine::StaticReset::Register(ResetLayer::Services, "LevelConfigHelper",
                                                      [] { LevelConfigHelper::ClearCacheForTests(); });
}  // namespace

}  // namespace game
