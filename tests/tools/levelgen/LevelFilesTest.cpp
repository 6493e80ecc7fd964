/*
 * Checks the committed level files in two ways: they must match the generator's output byte for
 * byte, and their content must keep the rules of the board. The generator tests write into a
 * temporary folder or compare serialized text in memory. The ShippedLevels tests share one parsed
 * copy of the files, loaded before the first of them and only read afterwards. Rows count upward
 * from 0 at the bottom, and the top visible row depends on the board's width. A change to the
 * generator therefore needs the files written again, and the new files must still pass the content
 * rules.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/tools/levelgen/TestFiles.h"
#include "tools/levelgen/core/AimedScores.h"
#include "tools/levelgen/core/LevelGenerator.h"
#include "tools/levelgen/core/LevelWriter.h"
#include "tools/levelgen/core/TileRules.h"

namespace levelgen {
namespace {

using nlohmann::json;
using testing::ProjectRoot;
using testing::ReadText;

constexpr int kLevels = LevelGenerator::kLevelCount;

std::filesystem::path LevelDir() {
    return ProjectRoot() / "assets" / "LevelData" / "Levels";
}

// Makes a fresh folder for one test and removes it with everything in it when the object goes out
// of scope, also when an ASSERT ends the test early.
class TempDir {
public:
    TempDir() {
        // mkdtemp replaces the X characters in place, so it needs a writable string, and the real
        // path is known only after the call.
        std::string pattern = (std::filesystem::temp_directory_path() / "levelgen-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("mkdtemp failed");
        }
        path_ = pattern;
    }
    ~TempDir() {
        // The error_code form reports failure without throwing, which matters because an exception
        // leaving a destructor ends the program.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The shipped levels, parsed once for all checks.
class ShippedLevels : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        levels_ = new std::vector<json>();
        for (int n = 1; n <= kLevels; ++n) {
            // With exceptions turned off, malformed text gives a discarded value instead of ending
            // the setup; the format test then fails its is_object check under that level's number.
            levels_->push_back(json::parse(ReadText(LevelDir() / LevelWriter::FileName(n)), nullptr, false));
        }
    }
    static void TearDownTestSuite() {
        delete levels_;
        levels_ = nullptr;
    }
    // Level numbers start at 1 and the vector at 0, so n must be between 1 and kLevels.
    static const json& Level(int n) { return (*levels_)[static_cast<size_t>(n - 1)]; }
    static int Width(int n) { return Level(n)["width"].get<int>(); }
    static int Height(int n) { return Level(n)["height"].get<int>(); }
    static const json& Tile(int n, int x, int y) {
        // Cells are stored row by row: on a board 9 wide, x = 2 and y = 3 is entry 3 * 9 + 2 = 29.
        return Level(n)["tiles"][static_cast<size_t>(y * Width(n) + x)];
    }
    static int Type(int n, int x, int y) { return Tile(n, x, y)["type"].get<int>(); }
    static int Top(int n) { return LevelGenerator::TopVisibleRow(Width(n)); }

    // Calls f(x, y, tile) for every cell.
    template <typename F>
    static void ForCells(int n, F f) {
        for (int y = 0; y < Height(n); ++y) {
            for (int x = 0; x < Width(n); ++x) {
                f(x, y, Tile(n, x, y));
            }
        }
    }

    static std::vector<json>* levels_;
};

std::vector<json>* ShippedLevels::levels_ = nullptr;

TEST(LevelGenerator, CommittedLevelsAreExactlyWhatTheGeneratorWrites) {
    TempDir dir;
    std::string error;
    ASSERT_TRUE(LevelWriter::WriteAll(LevelGenerator(), dir.path(), error)) << error;

    std::set<std::string> committed;
    for (const auto& entry : std::filesystem::directory_iterator(LevelDir())) {
        committed.insert(entry.path().filename().string());
    }
    // The right count together with each expected name found below leaves no room for a stray
    // file.
    EXPECT_EQ(committed.size(), static_cast<size_t>(kLevels)) << "stray or missing files in " << LevelDir();
    for (int n = 1; n <= kLevels; ++n) {
        const std::string name = LevelWriter::FileName(n);
        EXPECT_TRUE(committed.count(name)) << name;
        // Compares raw text, so a change in spacing or member order fails as well as a change in
        // values.
        EXPECT_EQ(ReadText(dir.path() / name), ReadText(LevelDir() / name))
            << name << " differs from the generator's output; rerun levelgen --out assets/LevelData/Levels";
    }
}

TEST(LevelGenerator, SameLevelTwiceGivesTheSameBytesAndLevelsDiffer) {
    const LevelGenerator generator;
    // The first pair shows that one generator object carries nothing over from call to call; the
    // other two show that the level number and the constructor argument both reach the output.
    EXPECT_EQ(LevelWriter::Serialize(generator.Generate(77)), LevelWriter::Serialize(generator.Generate(77)));
    EXPECT_NE(LevelWriter::Serialize(generator.Generate(77)), LevelWriter::Serialize(generator.Generate(78)));
    EXPECT_NE(LevelWriter::Serialize(generator.Generate(77)),
              LevelWriter::Serialize(LevelGenerator(1234).Generate(77)));
}

TEST(LevelGenerator, RejectsLevelNumbersOutsideTheGame) {
    const LevelGenerator generator;
    // Tries the nearest number outside each end of the valid range, 1 to kLevels.
    EXPECT_THROW(generator.Generate(0), std::out_of_range);
    EXPECT_THROW(generator.Generate(kLevels + 1), std::out_of_range);
}

TEST(LevelGenerator, ReportsAnOutputFolderThatCannotBeMade) {
    TempDir dir;
    // A plain file stands where a parent folder is needed, so creating the folder fails whatever
    // the user's permissions are. The temporary stream closes at the end of its statement, so the
    // file is in place before WriteAll runs.
    const std::filesystem::path blocker = dir.path() / "file";
    std::ofstream(blocker) << "x";
    std::string error;
    EXPECT_FALSE(LevelWriter::WriteAll(LevelGenerator(), blocker / "levels", error));
    EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
}

TEST_F(ShippedLevels, EveryFileHasTheMembersAndTypesOfTheLevelFormat) {
    enum class Kind { Integer, Text, List };
    auto fits = [](const json& value, Kind kind) {
        switch (kind) {
            case Kind::Integer:
                return value.is_number_integer();
            case Kind::Text:
                return value.is_string();
            case Kind::List:
                return value.is_array();
        }
        return false;
    };
    const std::vector<std::pair<const char*, Kind>> members = {
        {"key", Kind::Text},       {"author", Kind::Text},       {"index", Kind::Integer},
        {"tiles", Kind::List},     {"height", Kind::Integer},    {"width", Kind::Integer},
        {"reward", Kind::Integer}, {"ballCount", Kind::Integer}, {"star1", Kind::Integer},
        {"star2", Kind::Integer},  {"star3", Kind::Integer},     {"levelType", Kind::Integer}};
    const std::vector<std::pair<const char*, Kind>> tileMembers = {{"type", Kind::Integer},
                                                                   {"life", Kind::Integer},
                                                                   {"moveRange", Kind::Integer},
                                                                   {"rotDir", Kind::Integer},
                                                                   {"extra", Kind::Text}};
    for (int n = 1; n <= kLevels; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        const json& level = Level(n);
        ASSERT_TRUE(level.is_object());
        // An equal size plus every listed name found means the level holds exactly these members
        // and nothing else.
        ASSERT_EQ(level.size(), members.size());
        for (const auto& [name, type] : members) {
            ASSERT_TRUE(level.contains(name)) << name;
            ASSERT_TRUE(fits(level[name], type)) << name;
        }
        // The stored index counts from 0, so level 1 holds index 0.
        EXPECT_EQ(level["index"], n - 1);
        EXPECT_EQ(level["levelType"], 0);
        EXPECT_GT(level["reward"].get<int>(), 0);
        const int width = Width(n);
        ASSERT_TRUE(width == 9 || width == 17) << width;
        EXPECT_EQ(width == 17, LevelGenerator::IsSmallBoardLevel(n));
        ASSERT_EQ(level["tiles"].size(), static_cast<size_t>(width * Height(n)));
        EXPECT_GE(Height(n), Top(n) + 1) << "the board's visible rows should all be in the file";
        for (const json& tile : level["tiles"]) {
            ASSERT_EQ(tile.size(), tileMembers.size());
            for (const auto& [name, type] : tileMembers) {
                ASSERT_TRUE(tile.contains(name)) << name;
                ASSERT_TRUE(fits(tile[name], type)) << name << " in " << tile.dump();
            }
            const int type = tile["type"].get<int>();
            EXPECT_GE(type, kFirstTileType);
            EXPECT_LE(type, kLastTileType);
            // Compares two truth values, so it works both ways: an empty cell must have life 0,
            // and any other cell must not.
            EXPECT_EQ(tile["life"].get<int>() == 0, type == ToInt(TileType::NONE)) << tile.dump();
            EXPECT_GE(tile["life"].get<int>(), 0);
            EXPECT_EQ(tile["extra"], "");
        }
        const int s1 = level["star1"], s2 = level["star2"], s3 = level["star3"];
        EXPECT_GT(s1, 0);
        // Strictly rising lines, so each further star takes a higher score.
        EXPECT_LT(s1, s2);
        EXPECT_LT(s2, s3);
        const int balls = level["ballCount"];
        EXPECT_GE(balls, 10);
        EXPECT_LE(balls, 100);
    }
}

TEST_F(ShippedLevels, BothBoardSizesAndEveryCellKindAreUsed) {
    std::set<int> widths;
    std::set<int> types;
    bool sideMover = false;
    for (int n = 1; n <= kLevels; ++n) {
        widths.insert(Width(n));
        ForCells(n, [&](int, int, const json& t) {
            types.insert(t["type"].get<int>());
            sideMover = sideMover || t["moveRange"].get<int>() != 0;
        });
    }
    EXPECT_EQ(widths, (std::set<int>{9, 17}));
    // Counts distinct kinds over all levels, the empty cell included, so a kind no level uses
    // makes the count fall short.
    EXPECT_EQ(types.size(), static_cast<size_t>(kTileTypeCount));
    EXPECT_TRUE(sideMover);
}

TEST_F(ShippedLevels, EachKindFirstAppearsOnItsIntroductionLevel) {
    std::map<int, int> first;
    int firstMover = 0;
    // Walks from the last level to the first, so the final write for a kind is its lowest level: a
    // kind on levels 50, 40 and 31 ends with 31.
    for (int n = kLevels; n >= 1; --n) {
        ForCells(n, [&](int, int, const json& t) {
            first[t["type"].get<int>()] = n;
            if (t["moveRange"].get<int>() != 0) {
                firstMover = n;
            }
        });
    }
    for (int type = kFirstTileType; type <= kLastTileType; ++type) {
        // A kind that was never seen reads as 0 from the map, which is no level number, so it
        // shows up as a mismatch.
        EXPECT_EQ(first[type], IntroLevel(type)) << "kind " << type;
    }
    EXPECT_EQ(firstMover, kSideMoveIntroLevel);
}

TEST_F(ShippedLevels, TutorialLevelsShowTheKindTheyTeachOnScreen) {
    // Counts the matching cells up to the top visible row; bricks waiting above it do not count as
    // taught.
    auto visible = [](int n, auto pred) {
        int count = 0;
        ForCells(n, [&](int, int y, const json& t) { count += y <= Top(n) && pred(t) ? 1 : 0; });
        return count;
    };
    // The inner lambda copies the type, because it is used after this call has returned and its
    // parameter is gone.
    auto ofType = [](TileType type) { return [type](const json& t) { return t["type"] == ToInt(type); }; };
    EXPECT_GE(visible(2, ofType(TileType::BOOSTER)), 1);
    EXPECT_GE(visible(19, ofType(TileType::GO)), 1);
    EXPECT_GE(visible(19, ofType(TileType::GC)), 1);
    // Both turning directions have to be on screen, so each is counted on its own.
    EXPECT_GE(
        visible(31, [](const json& t) { return t["type"] == ToInt(TileType::ROT) && t["rotDir"] == 1; }), 1);
    EXPECT_GE(
        visible(31, [](const json& t) { return t["type"] == ToInt(TileType::ROT) && t["rotDir"] == -1; }), 1);
    EXPECT_GE(visible(38, ofType(TileType::TXT)), 1);
    EXPECT_GE(visible(42, ofType(TileType::COINADD)), 1);
}

TEST_F(ShippedLevels, SpecialBricksSitWhereTheBoardCanHandleThem) {
    for (int n = 1; n <= kLevels; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        const int width = Width(n);
        const int height = Height(n);
        const int top = Top(n);
        // Cells are visited from row 0 upward, so the first lock or key met is the lowest one; -1
        // means none was met.
        int lowestLock = -1;
        int lowestKey = -1;
        int mustClear = 0;
        ForCells(n, [&](int x, int y, const json& t) {
            const int type = t["type"];
            const int range = t["moveRange"];
            const int rot = t["rotDir"];
            mustClear += IsMustClear(type) ? 1 : 0;
            if (type == ToInt(TileType::LOCK) && lowestLock < 0) {
                lowestLock = y;
            }
            if (type == ToInt(TileType::KEY) && lowestKey < 0) {
                lowestKey = y;
            }
            EXPECT_TRUE(rot == 0 || (type == ToInt(TileType::ROT) && (rot == 1 || rot == -1)))
                << x << "," << y;
            if (IsPinned(type)) {
                EXPECT_LE(y, top) << "a pinned brick above the top row would stay hidden for ever";
            }
            if (type == ToInt(TileType::TXT)) {
                // The brick also covers the cells to its right, above it and diagonally above
                // right. These bounds come first because the Type calls below read those cells. On
                // a board 9 wide the last allowed column is 7. A failed ASSERT leaves only the
                // lambda, so the remaining cells are still checked.
                ASSERT_LE(x, width - 2) << "four-cell brick in the last column";
                ASSERT_LE(y, height - 2);
                EXPECT_LE(y + 1, top);
                EXPECT_EQ(Type(n, x + 1, y), ToInt(TileType::NONE));
                EXPECT_EQ(Type(n, x, y + 1), ToInt(TileType::NONE));
                EXPECT_EQ(Type(n, x + 1, y + 1), ToInt(TileType::NONE));
            }
            if (range != 0) {
                EXPECT_EQ(type, ToInt(TileType::NORMAL));
                EXPECT_LE(y, top);
                // The range is signed, so the ends are sorted first: a brick at x = 5 with range
                // -3 needs columns 2 to 4 empty. The ends must lie on the board before the loop
                // reads the track.
                const int from = std::min(x, x + range);
                const int to = std::max(x, x + range);
                ASSERT_GE(from, 0);
                ASSERT_LT(to, width);
                for (int c = from; c <= to; ++c) {
                    if (c != x) {
                        EXPECT_EQ(Type(n, c, y), ToInt(TileType::NONE)) << "side-move track at " << c;
                    }
                }
            }
            if (type == ToInt(TileType::INFINITYFIXED)) {
                EXPECT_LT(y, top) << "whatever rests on a wall must stay in sight";
                // Looks at all eight neighbours, corners included, and skips the brick itself and
                // cells off the board.
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int cx = x + dx, cy = y + dy;
                        if ((dx != 0 || dy != 0) && cx >= 0 && cx < width && cy >= 0 && cy < height) {
                            EXPECT_NE(Type(n, cx, cy), ToInt(TileType::INFINITYFIXED)) << "walls touch";
                        }
                    }
                }
            }
        });
        for (int y = 0; y < height; ++y) {
            int walls = 0;
            for (int x = 0; x < width; ++x) {
                walls += Type(n, x, y) == ToInt(TileType::INFINITYFIXED) ? 1 : 0;
            }
            // Integer division allows 2 walls in a row of 9 and 4 in a row of 17.
            EXPECT_LE(walls, std::max(1, width / 4)) << "row " << y;
        }
        if (lowestLock >= 0) {
            EXPECT_GE(lowestKey, 0) << "locks without a key";
            // The lowest key may sit no higher than the lowest lock, and must be on screen even if
            // that lock is not. With the lock in row 12 and the top visible row 9, the key must be
            // in row 9 or below.
            EXPECT_LE(lowestKey, std::min(lowestLock, top));
        }
        EXPECT_GE(mustClear, 6);
    }
}

// Bricks that move down must be breakable before they reach the game-over row.
TEST_F(ShippedLevels, LivesFitWhatTheBallsCanClearBeforeTheRowsReachTheFloor) {
    for (int n = 1; n <= kLevels; ++n) {
        // Negated so that y + floorRows is the distance from row y down to the game-over row.
        const int floorRows = -LevelGenerator::GameOverRow(Width(n));
        const long long balls = Level(n)["ballCount"].get<int>();
        // Runs on over the rows, so each check covers all the life up to that row: lower bricks
        // have to be broken with the same balls before the higher ones arrive. Pinned bricks do
        // not come down and are left out.
        long long sum = 0;
        for (int y = 0; y < Height(n); ++y) {
            for (int x = 0; x < Width(n); ++x) {
                const json& t = Tile(n, x, y);
                if (IsMustClear(t["type"]) && !IsPinned(t["type"])) {
                    sum += t["life"].get<int>();
                }
            }
            // Divides last to keep the fraction until the end: 50 balls at 1500 per mille over a
            // distance of 8 allow 50 * 1500 * 8 / 1000 = 600 life.
            EXPECT_LE(sum, balls * LevelGenerator::HitsPerBallPerMille(n) * (y + floorRows) / 1000)
                << "level " << n << " up to row " << y;
        }
    }
}

// The bot's best game reaches every three-star line, and its one plain game by the trace, as a
// careful player aims, reaches the line on most levels of every band of 20.
TEST_F(ShippedLevels, ThreeStarLinesAreWithinTheBotsGames) {
    // The inner loop takes a full band of 20, so kLevels has to be a multiple of 20 for the reads
    // to stay in range.
    for (int first = 1; first <= kLevels; first += 20) {
        int reachedByTrace = 0;
        for (int n = first; n < first + 20; ++n) {
            const int line = Level(n)["star3"].get<int>();
            // A line of up to 20 is accepted even where the bot's best score is lower; above that
            // the recorded score is the limit.
            EXPECT_LE(line, std::max(20, kAimedScores[n - 1])) << "level " << n;
            reachedByTrace += line <= kTracedScores[n - 1] ? 1 : 0;
        }
        // Means at least 11 of the 20 levels, a real majority.
        EXPECT_GT(reachedByTrace, 10) << "levels " << first << "-" << first + 19;
    }
}

TEST_F(ShippedLevels, DifficultyRisesOverTheGame) {
    struct Stats {
        double life = 0;
        int bricks = 0;
        int filled = 0;
        int cells = 0;
    };
    auto stats = [&](int from, int to) {
        Stats s;
        for (int n = from; n <= to; ++n) {
            ForCells(n, [&](int, int, const json& t) {
                const int type = t["type"];
                s.cells += 1;
                s.filled += type != ToInt(TileType::NONE) ? 1 : 0;
                if (IsMustClear(type)) {
                    s.life += t["life"].get<int>();
                    s.bricks += 1;
                }
            });
        }
        return s;
    };
    // Whole groups of 25 levels are compared, so a single easy or hard level does not decide the
    // result.
    const Stats early = stats(1, 25);
    const Stats late = stats(176, 200);
    // The average life of a must-clear brick has to more than double: if it is 10 early on, it
    // must be above 20 at the end.
    EXPECT_LT(early.life / early.bricks * 2, late.life / late.bricks);
    EXPECT_LT(static_cast<double>(early.filled) / early.cells, static_cast<double>(late.filled) / late.cells);

    // Kept per board width, as the two sizes have their own ball counts: 40 balls on a wide-brick
    // level may follow 60 on a small-brick one. A width not seen yet reads as 0, so its first
    // level passes, and equal counts are allowed.
    std::map<int, int> lastBalls;
    for (int n = 1; n <= kLevels; ++n) {
        const int balls = Level(n)["ballCount"];
        EXPECT_GE(balls, lastBalls[Width(n)]) << "level " << n;
        lastBalls[Width(n)] = balls;
    }
}

}  // namespace
}  // namespace levelgen
