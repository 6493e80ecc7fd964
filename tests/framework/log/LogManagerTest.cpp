#include "game/framework/log/LogManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "engine/text/DateTime.h"
#include "game/framework/log/LogConsole.h"
#include "game/framework/log/LogTags.h"
#include "tests/framework/log/LogTestSupport.h"
#include "tests/support/TempDir.h"

namespace {

using game::LogLevel;
using game::LogManager;
using game::LogTags;
using log_test::ReadLines;
using log_test::Split;

constexpr std::size_t kBanner = 5;

class LogManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        LogManager::Shutdown();
        LogManager::SetDataFolder(dir.path());
    }
    void TearDown() override {
        LogManager::Shutdown();
        LogManager::SetLogToConsole(false);
        LogManager::Enabled = true;
    }
    // The lines after the banner, once everything logged is in the file.
    std::vector<std::string> Logged() {
        LogManager::Flush();
        auto lines = ReadLines(dir / "VellTools.log");
        EXPECT_GE(lines.size(), kBanner);
        return std::vector<std::string>(lines.begin() + std::min(kBanner, lines.size()), lines.end());
    }
    std::vector<std::string> Texts() {
        std::vector<std::string> out;
        for (const auto& l : Logged()) {
            out.push_back(Split(l).text);
        }
        return out;
    }

    testing_support::TempDir dir;
    log_test::ConsoleCapture console;
};

TEST_F(LogManagerTest, DebugLineHasTheExactFormatWithUtcTime) {
    const std::string before = engine::DateTime::UtcNow().ToString("dd-MM-yyyy");
    LogManager::Debug(LogTags::IO, "Loaded {0} files", 3);
    const std::string after = engine::DateTime::UtcNow().ToString("dd-MM-yyyy");
    const auto lines = Logged();
    ASSERT_EQ(lines.size(), 1u);
    const std::regex format(R"(\d\d-\d\d-\d{4} \| \d\d:\d\d:\d\d\.\d{3} \| Log \| \[ I/O \] Loaded 3 files)");
    EXPECT_TRUE(std::regex_match(lines[0], format)) << lines[0];
    const std::string day = lines[0].substr(0, 10);
    EXPECT_TRUE(day == before || day == after) << day;
}

TEST_F(LogManagerTest, BannerOpensTheFile) {
    LogManager::Init();
    LogManager::Flush();
    const auto lines = ReadLines(dir / "VellTools.log");
    ASSERT_EQ(lines.size(), kBanner);
    const std::vector<std::string> expected = {"", "**************************************************",
                                               "***********   LOG MANAGER IS INITED   ************",
                                               "**************************************************", ""};
    for (std::size_t i = 0; i < kBanner; ++i) {
        EXPECT_EQ(Split(lines[i]).level, "Log");
        EXPECT_EQ(Split(lines[i]).text, expected[i]);
    }
}

TEST_F(LogManagerTest, LevelsAndTemplates) {
    LogManager::Warning(LogTags::DIALOG, "w {0}", "x");
    LogManager::Error(LogTags::GAME_PLATFORM, "e");
    LogManager::Debug(LogTags::STAMP, "no arguments keeps {braces} as they are");
    LogManager::Debug(LogTags::WHEEL, "{0:#,###0} coins, {1}, {2:0.00}", 1234567, true, 2.5);
    const auto lines = Logged();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(Split(lines[0]).level, "Warning");
    EXPECT_EQ(Split(lines[0]).text, "[ Dialog ] w x");
    EXPECT_EQ(Split(lines[1]).level, "Error");
    EXPECT_EQ(Split(lines[1]).text, "[ Game Platform] e");
    EXPECT_EQ(Split(lines[2]).text, " [ Stamp ] no arguments keeps {braces} as they are");
    EXPECT_EQ(Split(lines[3]).text, "[ Wheel ] 1,234,567 coins, True, 2.50");
}

TEST_F(LogManagerTest, LevelWords) {
    const std::pair<LogLevel, const char*> cases[] = {{LogLevel::Error, "Error"},
                                                      {LogLevel::Assert, "Error"},
                                                      {LogLevel::Warning, "Warning"},
                                                      {LogLevel::Log, "Log"},
                                                      {LogLevel::Exception, "Exception"}};
    for (const auto& [level, word] : cases) {
        EXPECT_EQ(game::ThreadedLogger::FastString(level), word);
    }
}

TEST_F(LogManagerTest, BadFormatsGiveTheCantParseLineAndNeverThrow) {
    const char* templates[] = {"unclosed {0", "past the arguments {1}", "bad number {0:Q9}", "stray } brace"};
    for (const char* t : templates) {
        EXPECT_NO_THROW(LogManager::Debug(LogTags::IO, t, 1));
    }
    const auto texts = Texts();
    ASSERT_EQ(texts.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(texts[i], std::string("CANT PARSE FORMAT: [ I/O ] ") + templates[i]);
    }
}

TEST_F(LogManagerTest, LongTemplatesAreCutToFiveThousandCharactersBeforeFormatting) {
    // The placeholder lies past the cut, so it is never formatted.
    LogManager::Debug(LogTags::IO, std::string(5200, 'x') + "{0}", 3);
    // Two-byte characters count once; a four-byte one counts twice and is never split.
    const std::string e = "\xC3\xA9";              // é
    const std::string emoji = "\xF0\x9F\x98\x80";  // U+1F600
    std::string wide;
    for (int i = 0; i < 6000; ++i) {
        wide += e;
    }
    LogManager::Debug(LogTags::IO, wide);
    LogManager::Debug(LogTags::IO, std::string(4991, 'a') + emoji + "tail");  // 8 + 4991 + 2 > 5000
    const auto texts = Texts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0], "[ I/O ] " + std::string(4992, 'x'));
    std::string expectedWide = "[ I/O ] ";
    for (int i = 0; i < 4992; ++i) {
        expectedWide += e;
    }
    EXPECT_EQ(texts[1], expectedWide);
    EXPECT_EQ(texts[2], "[ I/O ] " + std::string(4991, 'a'));
}

TEST_F(LogManagerTest, ConsoleTakesTheLinesInsteadOfTheFile) {
    LogManager::Init();
    LogManager::SetLogToConsole(true);
    LogManager::Warning(LogTags::LIFE, "lives {0}", 5);
    LogManager::Error(LogTags::LIFE, "bad");
    LogManager::Debug(LogTags::LIFE, "msg {0", 1);
    EXPECT_TRUE(Logged().empty());
    const auto lines = console.Lines();
    std::vector<std::pair<LogLevel, std::string>> wanted = {
        {LogLevel::Warning, "[ Life ] lives 5"},
        {LogLevel::Error, "[ Life ] bad"},
        {LogLevel::Log, "CANT PARSE FORMAT: [ Life ] msg {0"}};
    for (const auto& w : wanted) {
        EXPECT_THAT(lines, testing::Contains(w));
    }
}

TEST_F(LogManagerTest, NativeLogsBringTheConsolesWarningsAndErrorsIntoTheFileOnce) {
    game::LogConsole::Warning("native warning");  // before: not captured
    LogManager::EnableNativeLogs();
    LogManager::EnableNativeLogs();
    game::LogConsole::Message("native message");
    game::LogConsole::Warning("disk low");
    std::thread([] { game::LogConsole::Error("from a worker"); }).join();
    const auto lines = Logged();
    std::vector<std::pair<std::string, std::string>> got;
    for (const auto& l : lines) {
        got.emplace_back(Split(l).level, Split(l).text);
    }
    EXPECT_EQ(got, (std::vector<std::pair<std::string, std::string>>{{"Warning", "disk low"},
                                                                     {"Error", "from a worker"}}));
    LogManager::Shutdown();
    EXPECT_NO_THROW(game::LogConsole::Warning("after the logger went"));
}

TEST_F(LogManagerTest, DisabledDropsLines) {
    LogManager::Init();
    LogManager::Enabled = false;
    LogManager::Debug(LogTags::IO, "dropped");
    LogManager::Enabled = true;
    LogManager::Debug(LogTags::IO, "kept");
    EXPECT_EQ(Texts(), std::vector<std::string>{"[ I/O ] kept"});
}

TEST_F(LogManagerTest, EightThreadsLoseAndReorderNoLine) {
    constexpr int kThreads = 8;
    constexpr int kLines = 1500;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < kLines; ++i) {
                LogManager::Debug(LogTags::GENERAL, "T{0} N{1}", t, i);
            }
        });
    }
    for (auto& th : threads) {
        th.join();
    }
    const auto texts = Texts();
    ASSERT_EQ(texts.size(), static_cast<std::size_t>(kThreads * kLines));
    std::vector<int> next(kThreads, 0);
    const std::regex pattern(R"(\[ General \] T(\d) N(\d+))");
    for (const auto& text : texts) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(text, m, pattern)) << text;
        const int t = std::stoi(m[1]);
        ASSERT_EQ(std::stoi(m[2]), next[t]) << "thread " << t;
        ++next[t];
    }
}

TEST_F(LogManagerTest, AfterQuitLinesAreNoLongerWritten) {
    LogManager::Debug(LogTags::IO, "before");
    LogManager::Quit();
    LogManager::Debug(LogTags::IO, "after");
    EXPECT_EQ(Texts(), std::vector<std::string>{"[ I/O ] before"});
}

TEST_F(LogManagerTest, ResetDeletesTheFilesAndStartsAnew) {
    LogManager::Debug(LogTags::IO, "old");
    LogManager::Flush();
    LogManager::Reset();
    EXPECT_EQ(Texts(), std::vector<std::string>{"LogManager LogManager is reset."});
}

TEST_F(LogManagerTest, WithoutADataFolderLinesGoToTheConsoleUntilOneIsSet) {
    LogManager::SetDataFolder({});
    EXPECT_NO_THROW(LogManager::Error(LogTags::IO, "early {0}", 1));
    EXPECT_EQ(LogManager::Logger(), nullptr);
    EXPECT_THAT(console.Lines(),
                testing::Contains(std::make_pair(LogLevel::Error, std::string("[ I/O ] early 1"))));
    LogManager::SetDataFolder(dir.path());
    LogManager::Debug(LogTags::IO, "kept");
    EXPECT_EQ(Texts(), std::vector<std::string>{"[ I/O ] kept"});
}

TEST_F(LogManagerTest, AFileThatCannotBeOpenedLosesLinesWithOneConsoleError) {
    const auto blocker = dir / "not-a-folder";
    { std::ofstream(blocker) << "x"; }
    LogManager::SetDataFolder(blocker);
    EXPECT_NO_THROW(LogManager::Debug(LogTags::IO, "lost"));
    EXPECT_NO_THROW(LogManager::Flush());
    int errors = 0;
    for (const auto& [level, text] : console.Lines()) {
        errors += text.rfind("Cannot create streamWriter : ", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(errors, 1);
}

}  // namespace
