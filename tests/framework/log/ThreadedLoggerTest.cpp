#include "game/framework/log/ThreadedLogger.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "game/framework/log/LogFileWriter.h"
#include "tests/framework/log/LogTestSupport.h"
#include "tests/support/TempDir.h"

namespace {

using namespace std::chrono_literals;
using game::LogFileWriter;
using game::LogLevel;
using game::ThreadedLogger;
using log_test::ReadLines;
using log_test::Split;

constexpr int kHour = 3600 * 1000;

std::vector<std::string> Texts(const std::filesystem::path& file) {
    std::vector<std::string> out;
    for (const auto& l : ReadLines(file)) {
        out.push_back(Split(l).text);
    }
    return out;
}

std::string Numbered(int i) {
    return "line " + std::to_string(i);
}

TEST(ThreadedLoggerTest, HundredWaitingLinesWakeTheWriterAndOrderIsKept) {
    testing_support::TempDir dir;
    log_test::ConsoleCapture console;
    ThreadedLogger logger(dir.path(), kHour);  // only the line count can wake it
    for (int i = 0; i < 99; ++i) {
        logger.Log(Numbered(i), {}, LogLevel::Log);
    }
    EXPECT_EQ(logger.PendingCount(), 99u);
    EXPECT_EQ(logger.WrittenCount(), 0u);
    logger.Log(Numbered(99), {}, LogLevel::Log);
    ASSERT_TRUE(logger.WaitForWritten(100, 10s));
    for (int i = 100; i < 150; ++i) {
        logger.Log(Numbered(i), {}, LogLevel::Log);
    }
    EXPECT_EQ(logger.PendingCount(), 50u);
    logger.Flush();
    const auto texts = Texts(dir / "VellTools.log");
    ASSERT_EQ(texts.size(), 150u);
    for (int i = 0; i < 150; ++i) {
        EXPECT_EQ(texts[i], Numbered(i));
    }
}

TEST(ThreadedLoggerTest, TheIntervalWritesAFewLinesWithoutAWake) {
    testing_support::TempDir dir;
    log_test::ConsoleCapture console;
    ThreadedLogger logger(dir.path(), 20);
    logger.Log("one", {}, LogLevel::Warning);
    ASSERT_TRUE(logger.WaitForWritten(1, 10s));
    EXPECT_EQ(Texts(dir / "VellTools.log"), std::vector<std::string>{"one"});
}

TEST(ThreadedLoggerTest, StoppingWritesWhatWasLoggedBeforeAndDropsWhatComesAfter) {
    testing_support::TempDir dir;
    log_test::ConsoleCapture console;
    ThreadedLogger logger(dir.path(), kHour);
    logger.Log("kept", {}, LogLevel::Log);
    logger.Join();  // cuts the hour's wait short
    logger.Log("dropped", {}, LogLevel::Log);
    logger.Flush();  // returns at once: the writer has ended
    EXPECT_FALSE(logger.IsRunning());
    EXPECT_EQ(Texts(dir / "VellTools.log"), std::vector<std::string>{"kept"});
}

TEST(ThreadedLoggerTest, NativeMessagesSkipLogLevelAndCarryTheirStackTrace) {
    testing_support::TempDir dir;
    log_test::ConsoleCapture console;
    ThreadedLogger logger(dir.path(), kHour);
    logger.HandleNativeLogMessages("ignored", "", LogLevel::Log);
    logger.HandleNativeLogMessages("boom", "at A\nat B", LogLevel::Exception);
    logger.HandleNativeLogMessages("careful", "", LogLevel::Warning);
    logger.HandleNativeLogMessages("asserted", "", LogLevel::Assert);
    logger.Flush();
    const auto lines = ReadLines(dir / "VellTools.log");
    ASSERT_EQ(lines.size(), 5u);  // the trace adds two lines to the file
    EXPECT_EQ(Split(lines[0]).level, "Exception");
    EXPECT_EQ(Split(lines[0]).text, "boom");
    EXPECT_EQ(lines[1], "at A");
    EXPECT_EQ(Split(lines[3]).level, "Warning");
    EXPECT_EQ(Split(lines[4]).level, "Log");
}

class LogFileWriterTest : public ::testing::Test {
protected:
    testing_support::TempDir dir;
    log_test::ConsoleCapture console;
};

TEST_F(LogFileWriterTest, RollsAtOneMebibyteIntoTheArchiveReplacingTheOlderOne) {
    std::filesystem::create_directories(dir / "temp");
    { std::ofstream(dir / "temp" / "tesso-archived.log") << "older generation\n"; }
    LogFileWriter writer(dir.path());
    const std::string line(99, 'x');  // 100 bytes with the line end
    std::size_t written = 0;
    while (std::filesystem::file_size(dir / "VellTools.log") < LogFileWriter::MAX_FILE_SIZE_IN_BYTE) {
        writer.Write(line);
        ++written;
    }
    // The last line took the file past the limit by its own length; no rotation yet.
    EXPECT_EQ(std::filesystem::file_size(dir / "VellTools.log"), written * 100);
    writer.Write("first of the new file");
    EXPECT_EQ(ReadLines(dir / "VellTools.log"), std::vector<std::string>{"first of the new file"});
    const auto archived = ReadLines(dir / "temp" / "tesso-archived.log");
    EXPECT_EQ(archived.size(), written);
    EXPECT_EQ(archived.front(), line);
}

TEST_F(LogFileWriterTest, AFileAlreadyOverTheLimitRollsOnTheFirstLine) {
    { std::ofstream(dir / "VellTools.log") << std::string(LogFileWriter::MAX_FILE_SIZE_IN_BYTE, 'o'); }
    LogFileWriter writer(dir.path());
    writer.Write("fresh");
    EXPECT_EQ(ReadLines(dir / "VellTools.log"), std::vector<std::string>{"fresh"});
    EXPECT_EQ(std::filesystem::file_size(dir / "temp" / "tesso-archived.log"),
              LogFileWriter::MAX_FILE_SIZE_IN_BYTE);
}

TEST_F(LogFileWriterTest, CopiesForMailingNeverCutALineWhileTheWriterRolls) {
    LogFileWriter writer(dir.path());
    const auto copy = dir / "temp" / "tesso-logged.log";
    constexpr int kLines = 30000;  // about 2.3 MiB: two rotations under way
    std::thread producer([&] {
        for (int i = 0; i < kLines; ++i) {
            writer.Write("entry " + std::to_string(i) + std::string(70, '.'));
        }
    });
    int copies = 0;
    bool whole = true;
    while (copies < 200) {
        writer.CopyTo(copy);
        ++copies;
        std::ifstream in(copy, std::ios::binary);
        const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        whole = whole && (content.empty() || content.back() == '\n');
    }
    producer.join();
    EXPECT_TRUE(whole);
    // Every line is in the current file or the one archive generation, in order, none lost.
    auto lines = ReadLines(dir / "temp" / "tesso-archived.log");
    const auto current = ReadLines(dir / "VellTools.log");
    lines.insert(lines.end(), current.begin(), current.end());
    ASSERT_FALSE(lines.empty());
    const int first = std::stoi(lines.front().substr(6));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        ASSERT_EQ(std::stoi(lines[i].substr(6)), first + static_cast<int>(i));
    }
    EXPECT_EQ(first + static_cast<int>(lines.size()), kLines);
}

TEST_F(LogFileWriterTest, DeleteRemovesBothFilesAndWritingGoesOn) {
    LogFileWriter writer(dir.path());
    writer.Write("a");
    writer.MoveTo(writer.ArchivedFile());
    writer.Write("b");
    writer.Delete();
    EXPECT_FALSE(std::filesystem::exists(writer.ArchivedFile()));
    writer.Write("c");
    EXPECT_EQ(ReadLines(dir / "VellTools.log"), std::vector<std::string>{"c"});
}

}  // namespace
