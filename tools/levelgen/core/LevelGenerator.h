#pragma once

#include <cstdint>
#include <vector>

#include "tools/levelgen/core/LevelRecord.h"
#include "tools/levelgen/core/SplitMix64.h"

namespace levelgen {

// Makes the shipped levels 1 to 200. Every level draws from its own generator, seeded from the
// fixed seed and its number, so changing one level's rules never reshuffles the others.
class LevelGenerator {
public:
    static constexpr int kLevelCount = 200;
    static constexpr std::uint64_t kDefaultSeed = 0x6C6576656C67656EULL;

    static constexpr int kNormalWidth = 9;
    static constexpr int kSmallWidth = 17;
    static constexpr int kNormalTopRow = 7;
    static constexpr int kSmallTopRow = 16;
    static constexpr int kNormalGameOverRow = -4;
    static constexpr int kSmallGameOverRow = -6;

    explicit LevelGenerator(std::uint64_t seed = kDefaultSeed) : seed_(seed) {}

    LevelRecord Generate(int levelNo) const;

    // Level-wide rules, public so the checks of the shipped files use the same numbers.
    static bool IsSmallBoardLevel(int levelNo);
    static int TopVisibleRow(int width) { return width > kNormalWidth ? kSmallTopRow : kNormalTopRow; }
    static int GameOverRow(int width) {
        return width > kNormalWidth ? kSmallGameOverRow : kNormalGameOverRow;
    }
    // Hits one ball is counted on per volley when the lives are held to what the balls can clear
    // before the rows reach the game-over row, in thousandths.
    static int HitsPerBallPerMille(int levelNo);
    // How hard the level is meant to be, 0 to 1000: rising over the game, every tenth level a rest,
    // and the levels play-testing found far off their place on the curve moved back onto it.
    static int Difficulty(int levelNo);
    // The points of the level's three-star line, from the bot's measured games (AimedScores.h).
    static int ThreeStarScore(int levelNo);

private:
    std::uint64_t seed_;
};

}  // namespace levelgen
