/*
 * Reads the older level descriptor from JSON by name, starting from a default-built level, so
 * absent members keep their defaults. Parse collects type errors while it reads and gives up the
 * whole level if there was one.
 */
#include "game/services/data/Level.h"

#include "engine/crypto/Random.h"
#include "engine/serial/Json.h"

namespace game {

// A parsed text without a "GameId" keeps this fresh UUID, so two parses of it give levels that
// compare differently by id.
Level::Level() : GameId(engine::crypto::NewUuid()) {}

std::string Level::LevelName() const {
    // Parse does not set levelName, so a level parsed with LevelNo 12 is called "unnamed-12".
    return levelName ? *levelName : "unnamed-" + std::to_string(LevelNo);
}

std::optional<Level> Level::Parse(std::string_view text, std::string* error) {
    auto parsed = engine::TryParseJson(text);
    if (!parsed || !parsed->is_object()) {
        if (error)
            *error = parsed ? "the level is not an object" : "not JSON";
        return std::nullopt;
    }
    Level level;
    // Reading goes on after a bad member, so with several of them the last one is reported.
    std::string problem;
    auto text_of = [&](const char* name, std::string& slot) {
        auto it = parsed->find(name);
        if (it == parsed->end() || it->is_null())
            return;
        if (!it->is_string()) {
            problem = std::string(name) + " is not a text";
            return;
        }
        slot = it->get<std::string>();
    };
    // Stricter than text_of: a null counts as a wrong kind here, not as absent.
    auto int_of = [&](const char* name, int& slot) {
        auto it = parsed->find(name);
        if (it == parsed->end())
            return;
        if (!it->is_number_integer()) {
            problem = std::string(name) + " is not a whole number";
            return;
        }
        slot = it->get<int>();
    };
    text_of("GameId", level.GameId);
    text_of("VariantId", level.VariantId);
    text_of("ABTestName", level.ABTestName);
    int type = 0;
    int_of("LevelType", type);
    level.LevelType = static_cast<LevelProgressType>(type);
    int_of("DefaultLevelNo", level.DefaultLevelNo);
    int_of("LevelNo", level.LevelNo);
    int_of("ScoreGoal", level.ScoreGoal);
    int_of("PercentGoal", level.PercentGoal);
    int_of("StarOne", level.StarOne);
    int_of("StarTwo", level.StarTwo);
    int_of("StarThree", level.StarThree);
    int_of("MoveGoal", level.MoveGoal);
    int_of("StageCount", level.StageCount);
    if (!problem.empty()) {
        if (error)
            *error = problem;
        return std::nullopt;
    }
    return level;
}

}  // namespace game
