/*
 * Checks the way from a level file to a level record: the text is read from the resource folder,
 * cached, parsed and checked by LevelDataJson, and missing star scores are filled in. A missing or
 * empty file falls back to level 99, while a broken one gives no record, one log error and one
 * crash report. The text cache, the resource root and the two developer switches are static, so
 * the tests clear or restore them around each change. The last test covers the level editor's
 * folder, which is found from the current directory and can take the place of a shipped level.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "game/services/data/GameConstants.h"
#include "game/services/data/GameResources.h"
#include "game/services/data/LevelConfigHelper.h"
#include "game/services/data/LevelDataJson.h"
#include "game/services/data/TileType.h"
#include "tests/services/data/LogCapture.h"
#include "tests/support/RecordingCrashReporter.h"
#include "tests/support/TempDir.h"

namespace game {
namespace {

class LevelConfigHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The cache outlives both a test and a change of root, so it is emptied whenever the root
        // moves. Otherwise a text from another folder could be served under the same number.
        LevelConfigHelper::ClearCacheForTests();
        GameResources::SetRoot(engine::Resources::DefaultAssetsRoot());
    }
    void TearDown() override {
        LevelConfigHelper::ClearCacheForTests();
        GameResources::SetRoot(engine::Resources::DefaultAssetsRoot());
    }

    // Points the reader at a folder of hand-made level files.
    void UseFolder() {
        LevelConfigHelper::ClearCacheForTests();
        std::filesystem::create_directories(dir_.path() / "LevelData" / "Levels");
        GameResources::SetRoot(dir_.path());
    }
    // Files are named by level number, which is one more than the index in the text: 99.json holds
    // index 98.
    void Write(int levelNo, const std::string& text) {
        std::ofstream(dir_.path() / "LevelData" / "Levels" / (std::to_string(levelNo) + ".json")) << text;
    }

    // Repeats one cell width times height times, even for sizes that are not allowed. A case with
    // width 8 and height 2 thus gets its 16 cells and fails for the width alone, not for a wrong
    // cell count.
    static std::string Level(int index, int width, int height, const std::string& cell,
                             const std::string& extraMembers = "") {
        std::string tiles;
        for (int i = 0; i < width * height; ++i)
            tiles += (i ? "," : "") + cell;
        return "{\"index\":" + std::to_string(index) + ",\"width\":" + std::to_string(width) +
               ",\"height\":" + std::to_string(height) + ",\"ballCount\":10" + extraMembers + ",\"tiles\":[" +
               tiles + "]}";
    }

    LevelConfigHelper reader_;
    testing_support::LogCapture log_;
    testing_support::RecordingCrashReporter crashes_;
    testing_support::TempDir dir_;
};

TEST_F(LevelConfigHelperTest, EveryShippedLevelReadsWithItsTiles) {
    int smallBoards = 0;
    for (int n = 1; n <= 200; ++n) {
        SCOPED_TRACE(n);
        auto level = reader_.ReadDefaultLevel(n);
        ASSERT_TRUE(level.has_value());
        // This also rules out the fallback: a missing file would be answered with level 99 and not
        // with n.
        EXPECT_EQ(level->LevelNo(), n);
        // The tiles are one flat list with no row breaks, so any other length would shift or cut
        // rows.
        EXPECT_EQ(level->tiles.size(), static_cast<std::size_t>(level->width * level->height));
        EXPECT_EQ(level->RowCount(), level->height);
        EXPECT_GT(level->ballCount, 0);
        EXPECT_GT(level->MustClearCount(), 0);
        EXPECT_EQ(LevelDataJson::Check(*level), "");
        // The bool adds 0 or 1, so this counts the small boards. The check after the loop makes
        // sure the shipped set covers that kind as well.
        smallBoards += level->IsSmallBlock();
    }
    EXPECT_GT(smallBoards, 0);
    EXPECT_TRUE(crashes_.exceptions.empty());
}

TEST_F(LevelConfigHelperTest, MissingOrEmptyLevelFallsBackToLevel99) {
    // One past the last shipped level. Index 98 identifies the answer as level 99.
    auto level201 = reader_.ReadDefaultLevel(201);
    ASSERT_TRUE(level201.has_value());
    EXPECT_EQ(level201->index, 98);

    UseFolder();
    Write(99, Level(98, 9, 2, R"({"type":0,"life":3})"));
    // An empty file counts as missing and not as broken, so it leads to the fallback and no crash
    // report.
    Write(5, "");
    auto empty = reader_.ReadDefaultLevel(5);
    ASSERT_TRUE(empty.has_value());
    EXPECT_EQ(empty->LevelNo(), 99);
    EXPECT_EQ(empty->tiles.size(), 18u);
    EXPECT_TRUE(crashes_.exceptions.empty());
}

TEST_F(LevelConfigHelperTest, MissingFallbackIsReportedNotCrashed) {
    UseFolder();
    // Neither 7.json nor 99.json exists here. With the fallback gone too, the read gives no level
    // and reports it once.
    EXPECT_FALSE(reader_.ReadDefaultLevel(7).has_value());
    EXPECT_EQ(crashes_.exceptions, std::vector<std::string>{"Level-Resources Exception"});
}

TEST_F(LevelConfigHelperTest, TextIsReadOnceAndEachReadGivesItsOwnRecord) {
    UseFolder();
    Write(3, Level(2, 9, 1, R"({"type":0,"life":1})"));
    auto first = reader_.ReadDefaultLevel(3);
    // The cached text is used even after the file is gone.
    std::filesystem::remove(dir_.path() / "LevelData" / "Levels" / "3.json");
    auto second = reader_.ReadDefaultLevel(3);
    ASSERT_TRUE(first && second);
    // Only the text is shared between reads. Each read parses its own record, so a game that wears
    // down one record's bricks leaves the others as they were.
    first->tiles[0].life = 42;
    EXPECT_EQ(second->tiles[0].life, 1);
    EXPECT_EQ(LevelConfigHelper::CachedLevelCount(), 1u);
}

TEST_F(LevelConfigHelperTest, BrokenLevelFilesGiveAnErrorAndACrashReport) {
    const std::string cell = R"({"type":0,"life":1})";
    // `reason` is a fragment that must turn up both in the log line and in the error from parsing
    // or checking the text directly.
    struct Case {
        const char* what;
        std::string text;
        const char* reason;
    };
    // A cell's row is its index divided by the width, counted from 0. On the 9-wide board cell 72
    // opens row 8, above top row 7; on the 17-wide board cell 289 opens row 17, above 16. Rows
    // below pass, so the first cell too high is the one named. Numbers too large to hold are
    // refused everywhere, even inside members that are otherwise skipped.
    const Case cases[] = {
        {"not JSON", "{\"width\": 9, \"tiles\": [", "not JSON"},
        {"root is a list", "[1,2,3]", "not an object"},
        {"width 8", Level(0, 8, 2, cell), "width 8"},
        {"width 10", Level(0, 10, 2, cell), "width 10"},
        {"no rows", "{\"width\":9,\"height\":0,\"tiles\":[]}", "no rows"},
        {"too few cells", "{\"width\":9,\"height\":2,\"tiles\":[" + cell + "]}", "cell count 1"},
        {"no tiles member", "{\"width\":9,\"height\":1}", "cell count 0"},
        {"unknown kind", Level(0, 9, 1, R"({"type":30,"life":1})"), "unknown cell kind 30"},
        {"kind below NONE", Level(0, 9, 1, R"({"type":-2,"life":1})"), "unknown cell kind -2"},
        {"negative life", Level(0, 9, 1, R"({"type":0,"life":-5})"), "negative life -5"},
        {"life is text", Level(0, 9, 1, R"({"type":0,"life":"many"})"), "is a text"},
        {"life too big", Level(0, 9, 1, R"({"type":0,"life":99999999999})"), "out of range"},
        {"life of twenty digits", Level(0, 9, 1, R"({"type":0,"life":-99999999999999999999})"),
         "out of range"},
        {"life with a leading zero", Level(0, 9, 1, R"({"type":0,"life":01})"), "not JSON"},
        {"cell not an object", "{\"width\":9,\"height\":1,\"tiles\":[1,2,3,4,5,6,7,8,9]}", "not an object"},
        {"width is a list", "{\"width\":[9],\"height\":1,\"tiles\":[]}", "is a list"},
        {"move leaves the board", Level(0, 9, 1, R"({"type":0,"life":1,"moveRange":-1})"),
         "leaves the board"},
        {"bad spin", Level(0, 9, 1, R"({"type":29,"life":1,"rotDir":2})"), "spin 2"},
        {"fixed brick above the top row", Level(0, 9, 9, R"({"type":8,"life":1})"),
         "cell 72: a fixed or changing brick in row 8 is above the top visible row 7"},
        {"changing brick above the small board's top row", Level(0, 17, 18, R"({"type":13,"life":1})"),
         "cell 289: a fixed or changing brick in row 17 is above the top visible row 16"},
        {"negative balls",
         "{\"width\":9,\"height\":1,\"ballCount\":-1,\"tiles\":[" +
             std::string("{},{},{},{},{},{},{},{},{}]}"),
         "ball count -1 is not a positive number"},
        {"no balls",
         "{\"width\":9,\"height\":1,\"ballCount\":0,\"tiles\":[" +
             std::string("{},{},{},{},{},{},{},{},{}]}"),
         "ball count 0 is not a positive number"},
        {"balls beyond any number", "{\"width\":9,\"height\":1,\"ballCount\":1e999,\"tiles\":[]}",
         "\"ballCount\" is out of range"},
        {"life below any number", Level(0, 9, 1, R"({"type":0,"life":-1e999})"), "out of range"},
        {"unknown member beyond any number", "{\"width\":9,\"height\":1,\"note\":1e999,\"tiles\":[]}",
         "a number is out of range"},
        {"beyond any number inside a skipped cell member",
         Level(0, 9, 1, R"({"type":0,"life":1,"extra2":{"x":[-2E+400]}})"), "a number is out of range"},
    };
    UseFolder();
    // A sound level 99 is at hand, so an empty result shows that a broken file is refused outright
    // and not replaced by the fallback.
    Write(99, Level(98, 9, 1, cell));
    // Each case gets a number of its own, so the text cache cannot answer with an earlier case.
    // The numbers must stay below 99, or a case would overwrite the fallback.
    int levelNo = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write(levelNo, c.text);
        crashes_.exceptions.clear();
        log_.Clear();
        EXPECT_FALSE(reader_.ReadDefaultLevel(levelNo).has_value());
        EXPECT_EQ(crashes_.exceptions, std::vector<std::string>{"Level-Resources Exception"});
        auto errors = log_.Errors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("Level " + std::to_string(levelNo) + " cannot be read"), std::string::npos);
        EXPECT_NE(errors[0].find(c.reason), std::string::npos) << errors[0];

        // Runs the same text without the reader. Faults of syntax or type end in Parse, and Check
        // is asked only when a record came out, so `error` holds the reason of whichever stage
        // refused.
        std::string error;
        auto parsed = LevelDataJson::Parse(c.text, &error);
        if (parsed)
            error = LevelDataJson::Check(*parsed);
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        ++levelNo;
    }
}

TEST_F(LevelConfigHelperTest, UnknownMembersAreIgnoredAndAbsentOnesKeepTheirStart) {
    // The unknown members hold nested lists and objects, at the root and in a cell, so skipping
    // has to pass over a whole value and pick up again at the next member.
    auto level = LevelDataJson::Parse(
        R"({"width":9,"height":1,"ballCount":5,"future":{"a":[1,{"b":2}]},"tiles":[{"type":0,"life":1,"glow":[1]},{},{},{},{},{},{},{},{}]})");
    ASSERT_TRUE(level.has_value());
    EXPECT_EQ(level->index, 0);
    EXPECT_EQ(level->author, "");
    EXPECT_EQ(level->tiles[0].life, 1);
    // A cell without members is of kind 0, not the empty kind -1, so an empty place has to be
    // written out in the file.
    EXPECT_EQ(level->tiles[1].type, 0);
    EXPECT_EQ(level->tiles[1].extra, "");
    EXPECT_EQ(LevelDataJson::Check(*level), "");
}

TEST_F(LevelConfigHelperTest, SomeStarScoresGivenDerivesTheMissingOnes) {
    // 20 must-clear bricks (the two extra-ball items do not count): derived 200, 800, 1720.
    std::string tiles;
    // Makes 27 cells for a 9 by 3 board: 20 bricks of kind 0, two items of kind 15 and five empty
    // places of kind -1.
    for (int i = 0; i < 27; ++i) {
        std::string type = i < 20 ? "0" : i < 22 ? "15" : "-1";
        tiles += std::string(i ? "," : "") + "{\"type\":" + type + ",\"life\":1}";
    }
    auto make = [&](const std::string& stars) {
        return "{\"width\":9,\"height\":3,\"ballCount\":5" + stars + ",\"tiles\":[" + tiles + "]}";
    };
    struct Case {
        std::string stars;
        int s1, s2, s3;
    };
    // Scores given in the file are kept and only the zero ones are filled. With star2 at 500 the
    // result is 200, 500, 1720. With none given all three stay 0, so 0 in a record means not yet
    // derived.
    const Case cases[] = {
        {"", 0, 0, 0},  // none given: the board derives them
        {",\"star1\":100,\"star2\":300,\"star3\":900", 100, 300, 900},
        {",\"star1\":150", 150, 800, 1720},
        {",\"star2\":500", 200, 500, 1720},
        {",\"star1\":100,\"star2\":300", 100, 300, 1720},
    };
    UseFolder();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stars);
        // Every case writes level 1, so without this the first case's text would be read each
        // time.
        LevelConfigHelper::ClearCacheForTests();
        Write(1, make(c.stars));
        auto level = reader_.ReadDefaultLevel(1);
        ASSERT_TRUE(level.has_value());
        EXPECT_EQ(level->star1, c.s1);
        EXPECT_EQ(level->star2, c.s2);
        EXPECT_EQ(level->star3, c.s3);
    }
}

TEST(LevelDataTest, GivenStarsStandInWhenNothingIsMustClear) {
    LevelData level;
    level.width = 9;
    // Nine extra-ball items leave nothing that must be cleared, so there is no brick count to
    // derive scores from. The one score given, 300, then fills both gaps.
    level.tiles.assign(9, TileData(static_cast<int>(TileType::BALLADD), 1, 0, 0));
    level.star2 = 300;
    level.FillMissingStarScores();
    EXPECT_EQ(level.star1, 300);
    EXPECT_EQ(level.star3, 300);
}

TEST(LevelDataTest, BoardShapeAndKinds) {
    LevelData level;
    // LevelData does not judge its width: 10 counts as a small board here, although Check refuses
    // a file with that width.
    level.width = 10;
    EXPECT_TRUE(level.IsSmallBlock());
    level.width = 9;
    // No height is set, so the 12 rows have to come from the 108 cells divided by the width of 9.
    level.tiles.resize(9 * 12);
    EXPECT_FALSE(level.IsSmallBlock());
    EXPECT_EQ(level.RowCount(), 12);
    level.levelType = 2;
    EXPECT_TRUE(level.IsLeagueLevel());
}

TEST_F(LevelConfigHelperTest, OlderDescriptorCarriesTheAskedNumber) {
    // The call with three arguments returns another type of record, in which LevelNo is a field
    // and not a method.
    auto level = reader_.ReadDefaultLevel(17, false, false);
    ASSERT_TRUE(level.has_value());
    EXPECT_EQ(level->LevelNo, 17);
    EXPECT_EQ(level->DefaultLevelNo, 17);
    EXPECT_EQ(level->LevelName(), "unnamed-17");
    EXPECT_FALSE(level->GameId.empty());
}

// The level editor's folder is read only in a developer build with the switch on, and a file there
// that is not a sound level is refused in favour of the shipped copy.
TEST_F(LevelConfigHelperTest, LevelEditorFilesAreCheckedAndFallBackToTheShippedLevel) {
    namespace fs = std::filesystem;
    // The editor's folder is looked up beside the current folder, not inside it. With `work` as
    // the current one, the path leads to LevelData/LevelData/Levels under the temporary folder.
    const fs::path work = dir_.path() / "work";
    const fs::path editor = dir_.path() / "LevelData" / "LevelData" / "Levels";
    fs::create_directories(work);
    fs::create_directories(editor);
    const fs::path before = fs::current_path();
    fs::current_path(work);
    // The destructor also runs when an ASSERT leaves the test early. It steps out of the temporary
    // folder before the fixture removes it, and turns both switches off so that later tests read
    // shipped levels.
    struct Restore {
        fs::path path;
        ~Restore() {
            fs::current_path(path);
            GameConstants::IsDebug = false;
            GameConstants::IsReadLevelMakerData = false;
        }
    } restore{before};
    // Returns the ball count of whichever copy the reader picks, and that number tells the copies
    // apart. The editor's level has 10 balls, so shipped level 5 must have a different count.
    auto shippedBalls = [&](int n) { return reader_.ReadDefaultLevel(n).value().ballCount; };
    const int shipped = shippedBalls(5);
    LevelConfigHelper::ClearCacheForTests();
    const std::string made = Level(5, 9, 2, "{\"type\":0,\"life\":3}");
    std::ofstream(editor / "5.json") << made;
    // Shows that the hand-made level is sound in itself, so the refusals further down come from
    // what each case does to it.
    ASSERT_EQ(LevelDataJson::Check(LevelDataJson::Parse(made).value()), "");

    // One switch alone reads the shipped level.
    for (auto [debug, maker] : {std::pair{false, true}, std::pair{true, false}}) {
        GameConstants::IsDebug = debug;
        GameConstants::IsReadLevelMakerData = maker;
        LevelConfigHelper::ClearCacheForTests();
        EXPECT_EQ(shippedBalls(5), shipped) << debug << maker;
    }
    // The cache still holds the shipped text of level 5 from the loop above. Getting 10 balls
    // therefore means that the editor's file is asked before the cache.
    GameConstants::IsDebug = GameConstants::IsReadLevelMakerData = true;
    EXPECT_EQ(shippedBalls(5), 10);
    // Numbers out of range are clamped before they make a path: 0 and -3 read 1.json, 999 reads 200.json.
    EXPECT_EQ(LevelConfigHelper::LevelMakerFile(-3), editor.parent_path().parent_path().parent_path() /
                                                         "LevelData" / "LevelData" / "Levels" / "1.json");
    EXPECT_EQ(LevelConfigHelper::LevelMakerFile(999).filename(), "200.json");

    // Each `make` puts one unusable entry at the place of 5.json, and the reader must then return
    // the shipped level.
    const struct {
        const char* what;
        std::function<void()> make;
    } broken[] = {
        {"not JSON", [&] { std::ofstream(editor / "5.json") << "{\"index\":5,"; }},
        {"not a level",
         [&] {
             std::ofstream(editor / "5.json")
                 << "{\"index\":5,\"width\":9,\"height\":2,\"ballCount\":10,\"tiles\":[]}";
         }},
        {"empty", [&] { std::ofstream(editor / "5.json"); }},
        {"too large",
         [&] {
             // Spaces after a JSON value are allowed, so the text would still parse. The padding
             // alone equals the limit, and with the level in front the file is over it by size
             // only.
             std::ofstream out(editor / "5.json");
             out << made << std::string(LevelConfigHelper::kMaxLevelMakerFileBytes, ' ');
         }},
        {"a folder", [&] { fs::create_directory(editor / "5.json"); }},
        {"a link",
         [&] {
             // The link points to a sound level, so it is refused for being a link and not for its
             // content.
             std::ofstream(dir_.path() / "elsewhere.json") << made;
             fs::create_symlink(dir_.path() / "elsewhere.json", editor / "5.json");
         }},
    };
    for (const auto& b : broken) {
        SCOPED_TRACE(b.what);
        // The entry left by the case before may be a file, a folder or a link, and remove_all
        // handles all three. It removes a link itself and not its target; a stream opened on a
        // link would write through it.
        fs::remove_all(editor / "5.json");
        b.make();
        // The cache is not cleared between the cases, so the editor's entry has to be examined
        // afresh on each read.
        EXPECT_EQ(shippedBalls(5), shipped);
    }
}

}  // namespace
}  // namespace game
