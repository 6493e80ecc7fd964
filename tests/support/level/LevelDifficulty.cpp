#include "tests/support/level/LevelDifficulty.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "tests/support/level/AimingBot.h"
#include "tests/support/level/BoardSimulator.h"
#include "tests/support/level/RandomPlayer.h"
#include "tests/support/level/SloppyPlayer.h"

namespace testing_support {

std::string LevelStats::ToLine() const {
    std::ostringstream out;
    out << level << ' ' << botCleared << ' ' << botStuck << ' ' << botTurns << ' ' << botRowsToSpare << ' '
        << botStars << ' ' << botScore << ' ' << randomRuns << ' ' << randomWins << ' ' << randomThreeStars
        << ' ' << randomBestScore << ' ' << sloppyRuns << ' ' << sloppyWins << ' ' << oneVolleyWins;
    return out.str();
}

bool LevelStats::FromLine(const std::string& line, LevelStats& out) {
    std::istringstream in(line);
    LevelStats s;
    in >> s.level >> s.botCleared >> s.botStuck >> s.botTurns >> s.botRowsToSpare >> s.botStars >>
        s.botScore >> s.randomRuns >> s.randomWins >> s.randomThreeStars >> s.randomBestScore >>
        s.sloppyRuns >> s.sloppyWins >> s.oneVolleyWins;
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
    // The bot's stars are those of its better game: the one for points unless it lost that one.
    auto better = [](const ReferencePlayer::Result& a, const ReferencePlayer::Result& b) {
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
        s.oneVolleyWins += traced.cleared && traced.turns == 1 ? 1 : 0;
    }
    {
        AimingBot bot(sim, true);
        const auto r = PlayOnce(sim, level, bot);
        const auto best = better(r, traced);
        s.botStars = best.stars;
        s.botScore = best.score;
        s.oneVolleyWins += r.cleared && r.turns == 1 ? 1 : 0;
    }
    const auto seed = static_cast<std::uint32_t>(level) * 1000u;
    for (int k = 0; k < runs.random; ++k) {
        RandomPlayer player(sim, seed + static_cast<std::uint32_t>(k));
        const auto r = PlayOnce(sim, level, player);
        ++s.randomRuns;
        s.randomWins += r.cleared ? 1 : 0;
        s.randomThreeStars += r.stars == 3 ? 1 : 0;
        s.randomBestScore = std::max(s.randomBestScore, r.cleared ? r.score : 0);
        s.oneVolleyWins += r.cleared && r.turns == 1 ? 1 : 0;
    }
    for (int k = 0; k < runs.sloppy; ++k) {
        SloppyPlayer player(sim, seed + 500u + static_cast<std::uint32_t>(k));
        const auto r = PlayOnce(sim, level, player);
        ++s.sloppyRuns;
        s.sloppyWins += r.cleared ? 1 : 0;
        s.oneVolleyWins += r.cleared && r.turns == 1 ? 1 : 0;
    }
    return s;
}

}  // namespace testing_support
