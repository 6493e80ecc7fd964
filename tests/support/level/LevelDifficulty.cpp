/*
 * Measures how hard a level is by having several kinds of player play it on one simulator and
 * gathering their results. The tracing bot plays first, then the bot that tries its volleys, then
 * the random and sloppy players. Each game loads the level anew, so none inherits a board from the
 * one before. The figures can be written as one line of text and read back.
 */
#include "tests/support/level/LevelDifficulty.h"

#include <algorithm>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "tests/support/level/AimingBot.h"
#include "tests/support/level/BoardSimulator.h"
#include "tests/support/level/RandomPlayer.h"
#include "tests/support/level/SloppyPlayer.h"

namespace testing_support {

// The order of the fields is the format: FromLine reads the same 17 values in the same order, so
// both must change together.
std::string LevelStats::ToLine() const {
    std::ostringstream out;
    out << level << ' ' << botCleared << ' ' << botStuck << ' ' << botTurns << ' ' << botRowsToSpare << ' '
        << botStars << ' ' << botScore << ' ' << tracedStars << ' ' << tracedScore << ' ' << randomRuns << ' ' << randomWins << ' ' << randomThreeStars
        << ' ' << randomBestScore << ' ' << sloppyRuns << ' ' << sloppyWins << ' ' << sloppyThreeStars << ' ' << oneVolleyWins;
    return out.str();
}

// Parses into a local copy, so out keeps its old values when the line is too short, malformed or
// has anything left over.
bool LevelStats::FromLine(const std::string& line, LevelStats& out) {
    std::istringstream in(line);
    LevelStats s;
    in >> s.level >> s.botCleared >> s.botStuck >> s.botTurns >> s.botRowsToSpare >> s.botStars >>
        s.botScore >> s.tracedStars >> s.tracedScore >> s.randomRuns >> s.randomWins >> s.randomThreeStars >> s.randomBestScore >>
        s.sloppyRuns >> s.sloppyWins >> s.sloppyThreeStars >> s.oneVolleyWins;
    if (in.fail()) {
        return false;
    }
    std::string rest;
    if (in >> rest) {
        return false;
    }
    out = s;
    return true;
}

namespace {

// Over the first levels, which random shots mostly win, the bot plays for points once more for
// each further shift of its fan of tried angles, as a player replays a level for its stars.
constexpr int kReplayedLevels = 60;
// With a fan step of 12 degrees, the shifts 6, 2, 10, 0, 4 and 8 together try angles 2 degrees
// apart.
constexpr float kFanShifts[] = {AimingBot::kTrialFanStep / 2, 2.f, 10.f, 0.f, 4.f, 8.f};

ReferencePlayer::Result PlayOnce(BoardSimulator& sim, int level, ReferencePlayer& player) {
    if (!sim.Load(level)) {
        throw std::runtime_error("level " + std::to_string(level) + " cannot be read");
    }
    return player.Play();
}

}  // namespace

LevelStats LevelDifficulty::Measure(BoardSimulator& sim, int level, Runs runs) {
    LevelStats s;
    s.level = level;
    // The bot's stars are those of its best game, whichever way it played.
    auto better = [](const ReferencePlayer::Result& a, const ReferencePlayer::Result& b) {
        // A cleared game beats a lost one whatever the scores: cleared with 100 wins over lost
        // with 900. Scores decide only between games that ended alike.
        return std::pair{a.cleared, a.score} >= std::pair{b.cleared, b.score} ? a : b;
    };
    ReferencePlayer::Result traced;
    {
        AimingBot bot(sim);
        traced = PlayOnce(sim, level, bot);
        s.botCleared = traced.cleared;
        s.botStuck = traced.stuck;
        s.botTurns = traced.turns;
        s.botRowsToSpare = traced.rowsToSpare;
        s.tracedStars = traced.stars;
        s.tracedScore = traced.score;
        s.oneVolleyWins += traced.cleared && traced.turns == 1 ? 1 : 0;
    }
    ReferencePlayer::Result best = traced;
    // Level 60 gets six games, level 61 only the first shift.
    const int games = level <= kReplayedLevels ? std::size(kFanShifts) : 1;
    for (int g = 0; g < games; ++g) {
        AimingBot bot(sim, true, kFanShifts[g]);
        const auto r = PlayOnce(sim, level, bot);
        best = better(r, best);
        s.oneVolleyWins += r.cleared && r.turns == 1 ? 1 : 0;
    }
    s.botStars = best.stars;
    s.botScore = best.score;
    // Seeds follow from the level and the run, so a measurement can be repeated: level 7 gives its
    // random players 7000, 7001 and so on, and its sloppy ones 7500 onwards. The two ranges stay
    // apart up to 500 random runs.
    const auto seed = static_cast<std::uint32_t>(level) * 1000u;
    for (int k = 0; k < runs.random; ++k) {
        RandomPlayer player(sim, seed + static_cast<std::uint32_t>(k));
        const auto r = PlayOnce(sim, level, player);
        ++s.randomRuns;
        s.randomWins += r.cleared ? 1 : 0;
        s.randomThreeStars += r.stars == 3 ? 1 : 0;
        // A lost game counts as 0 here, so points made without clearing never raise the best
        // score.
        s.randomBestScore = std::max(s.randomBestScore, r.cleared ? r.score : 0);
        s.oneVolleyWins += r.cleared && r.turns == 1 ? 1 : 0;
    }
    for (int k = 0; k < runs.sloppy; ++k) {
        SloppyPlayer player(sim, seed + 500u + static_cast<std::uint32_t>(k));
        const auto r = PlayOnce(sim, level, player);
        ++s.sloppyRuns;
        s.sloppyWins += r.cleared ? 1 : 0;
        s.sloppyThreeStars += r.stars == 3 ? 1 : 0;
        s.oneVolleyWins += r.cleared && r.turns == 1 ? 1 : 0;
    }
    return s;
}

}  // namespace testing_support
