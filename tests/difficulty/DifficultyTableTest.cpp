/*
 * Checks the scorer, the one-line text form of a level's measures and the range checks of the
 * difficulty table. GoodCurve builds 200 made-up levels that keep the ranges. The table test first
 * shows that this curve gives no fault, then spoils one measure at a time in a new copy and looks
 * for the matching fault text. No level is played here, so a failure points at the arithmetic or
 * the wording, not at a player.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/difficulty/DifficultyTable.h"
#include "tests/support/level/ReferencePlayer.h"

namespace game {
namespace {

using testing_support::LevelStats;
using testing_support::ReferencePlayer;

// Stars count the lines reached, so a full bar (the three-star line or past it) is three.
TEST(ReferencePlayerStars, OneStarPerLineReached) {
    struct Case {
        int score;
        int stars;
    };
    // The lines are inclusive: 99 gives no star and 100 gives one, 859 gives two and 860 gives
    // three. A score far past the last line stays at three.
    for (const Case c : {Case{0, 0}, Case{99, 0}, Case{100, 1}, Case{399, 1}, Case{400, 2}, Case{859, 2},
                         Case{860, 3}, Case{5000, 3}}) {
        EXPECT_EQ(ReferencePlayer::StarsFor(c.score, 100, 400, 860), c.stars) << c.score;
    }
}

TEST(LevelStatsLine, ReadsBackWhatItWroteAndRefusesOtherLines) {
    LevelStats s;
    s.level = 17;
    s.botCleared = true;
    s.botTurns = 9;
    s.botRowsToSpare = 2;
    s.botStars = 3;
    s.randomRuns = 4;
    s.randomWins = 1;
    s.sloppyRuns = 3;
    s.sloppyWins = 2;
    LevelStats back;
    ASSERT_TRUE(LevelStats::FromLine(s.ToLine(), back));
    // Comparing the written lines also covers the fields left at their defaults, as far as ToLine
    // writes them.
    EXPECT_EQ(back.ToLine(), s.ToLine());
    // The refused lines are an empty one, one cut short, one with a number too many and one with a
    // letter where a number belongs.
    for (const std::string& bad :
         std::vector<std::string>{"", "17 1 0 9", s.ToLine() + " 5", "17 x 0 9 2 3 4 1 0 3 2 0"}) {
        EXPECT_FALSE(LevelStats::FromLine(bad, back)) << bad;
    }
}

// A curve that keeps every range: wins fall band by band, the bot's margin shrinks from 6 to under 2.
std::vector<LevelStats> GoodCurve() {
    std::vector<LevelStats> levels;
    for (int n = 1; n <= 200; ++n) {
        // Zero-based: levels 1 to 20 are band 0, and 181 to 200 are band 9.
        const int band = (n - 1) / 20;
        LevelStats s;
        s.level = n;
        s.botCleared = true;
        s.botTurns = 3 + band;
        // Every tenth level is a rest, one row easier than the levels before it.
        const int hardest = n % 4 == 0 ? 1 : 2;
        s.botRowsToSpare = (band < 2   ? 6 - band
                            : band < 5 ? 4
                            : band < 8 ? 2
                                       : hardest) +
                           (n % 10 == 0 ? 1 : 0);
        s.botStars = n % 3 == 0 ? 2 : 3;
        // Three stars where n % 5 is 0, 1 or 2, so 12 of 20 levels (60%), which counts as most.
        s.tracedStars = n % 5 < 3 ? 3 : 2;
        s.randomRuns = 4;
        s.randomWins = band == 0 ? 4 : band == 1 ? 2 : band < 5 ? 1 : n % 10 == 0 ? 1 : 0;
        s.sloppyRuns = 3;
        s.sloppyWins = band < 2 ? 3 : band < 5 ? 2 : 1;
        s.sloppyThreeStars = n % 4 == 0 ? 1 : 0;
        levels.push_back(s);
    }
    return levels;
}

bool HasFault(const DifficultyTable& table, const std::string& part) {
    for (const std::string& f : table.Faults()) {
        if (f.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

TEST(DifficultyTableTest, AGoodCurveKeepsItsRangesAndEachFaultIsNamed) {
    const DifficultyTable good(GoodCurve());
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(good.Faults().empty()) << good.Faults().front();
    EXPECT_EQ(good.Bands().size(), 10u);
    // In the last band 15 levels spare 2 rows and 5 spare 1, and levels 190 and 200 add one each:
    // 37 / 20 = 1.85, shown as 1.9. The fewest is 1.
    EXPECT_NE(good.Markdown().find("| 181-200 | 100% | 1.9, 1 |"), std::string::npos) << good.Markdown();

    struct Case {
        const char* fault;
        void (*spoil)(LevelStats&);
    };
    // The percentages follow from 20 levels per band with 4 random and 3 sloppy runs each. One
    // three-star run on levels 1 to 16 is 16 of 80, or 20%, yet only 2% of the game's 800 random
    // runs; levels 21 to 32 give 12 of 80, or 15%.
    const Case cases[] = {
        {"levels 41-60: the bot lost 1", [](LevelStats& s) { s.botCleared = s.botCleared && s.level != 50; }},
        {"levels 1-20: 1 wins in one volley", [](LevelStats& s) { s.oneVolleyWins = s.level == 7 ? 1 : 0; }},
        {"levels 101-120: random wins",
         [](LevelStats& s) { s.randomWins = s.level <= 120 ? 2 : s.randomWins; }},
        {"levels 181-200: the bot's rows to spare",
         [](LevelStats& s) { s.botRowsToSpare += s.level > 180 ? 3 : 0; }},
        {"levels 161-180: sloppy wins",
         [](LevelStats& s) { s.sloppyWins = s.level > 160 && s.level <= 180 ? 0 : s.sloppyWins; }},
        {"three stars in", [](LevelStats& s) { s.randomThreeStars = s.randomWins; }},
        // A band can fail its bound while the whole game keeps its own; the first band has the
        // widest.
        {"levels 1-20: random shots took three stars in 20% of the runs",
         [](LevelStats& s) { s.randomThreeStars = s.level <= 16 ? 1 : 0; }},
        {"levels 21-40: random shots took three stars in 15% of the runs",
         [](LevelStats& s) { s.randomThreeStars = s.level > 20 && s.level <= 32 ? 1 : 0; }},
        {"levels 121-140: the bot's traced game took three stars on 50% of the levels, not most",
         [](LevelStats& s) {
             // Odd levels get 3 and even ones 2, so exactly half the band, which is not enough for
             // most.
             s.tracedStars = s.level > 120 && s.level <= 140 ? 2 + s.level % 2 : s.tracedStars;
         }},
        {"levels 41-60: the sloppy player took three stars in 40% of the runs, not clearly fewer",
         [](LevelStats& s) {
             // Levels 41 to 46 and 60 get 3 each, and 48, 52 and 56 keep their 1: 24 of 60 runs,
             // or 40%.
             s.sloppyThreeStars = s.level > 40 && s.level <= 60 && s.level % 20 < 7 ? 3 : s.sloppyThreeStars;
         }},
        {"level 30 is no rest", [](LevelStats& s) { s.botRowsToSpare -= s.level == 30 ? 1 : 0; }},
        {"levels 61-80: the bot took three stars on 0%",
         [](LevelStats& s) { s.botStars = s.level > 60 && s.level <= 80 ? 2 : s.botStars; }},
        {"level 45 is harder for the bot than the 25 levels after it",
         [](LevelStats& s) { s.botRowsToSpare = s.level == 45 ? 1 : s.botRowsToSpare; }},
    };
    for (const Case& c : cases) {
        // A new curve for each case keeps one spoiled measure from leaking into the next. HasFault
        // looks for a part of the text, so a case may raise other faults as well.
        auto levels = GoodCurve();
        for (auto& s : levels) {
            c.spoil(s);
        }
        EXPECT_TRUE(HasFault(DifficultyTable(levels), c.fault)) << c.fault;
    }
}

}  // namespace
}  // namespace game
