#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace testing_support {

class BoardSimulator;

// How one level plays for the reference players: an aiming-bot run, runs of the bot trying its
// volleys, some random and sloppy runs.
struct LevelStats {
    int level = 0;
    bool botCleared = false;
    bool botStuck = false;
    int botTurns = 0;
    int botRowsToSpare = 0;
    // Of the bot's best game, whichever way it played (a won game first).
    int botStars = 0;
    int botScore = 0;
    // Of the bot's game by the trace: one plain game, no undo, as a careful player aims.
    int tracedStars = 0;
    int tracedScore = 0;
    int randomRuns = 0;
    int randomWins = 0;
    int randomThreeStars = 0;
    int randomBestScore = 0;  // of the random player's wins
    int sloppyRuns = 0;
    int sloppyWins = 0;
    int sloppyThreeStars = 0;
    // Wins of any reference player in a single volley.
    int oneVolleyWins = 0;

    // One line of whitespace-separated numbers, and back; false on a line that is not one.
    std::string ToLine() const;
    static bool FromLine(const std::string& line, LevelStats& out);
};

class LevelDifficulty {
public:
    struct Runs {
        int random = 3;
        int sloppy = 2;
    };

    // Plays the level on the simulator with each reference player; seeds come from the level number,
    // so a measure repeats exactly.
    static LevelStats Measure(BoardSimulator& sim, int level, Runs runs);
};

}  // namespace testing_support
