/*
 * Feeds damaged and unusual streams to the Reader and checks that it answers with an error, not
 * with a wrong value. The input comes from three sources: the hand-made streams of
 * MakeBrokenStreams, Writer output that is cut short or has one bit flipped, and the files of the
 * corpus folder. Flipped and stored bytes go through CheckStream, because such input may still be
 * valid; its verdict tells whether the stream was accepted and what, if anything, broke.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "BrokenStreams.h"
#include "Fixtures.h"
#include "engine/serial/Reader.h"
#include "engine/serial/Writer.h"
#include "fuzz/StreamCheck.h"

namespace serial_test {
namespace {

namespace fs = std::filesystem;

const fs::path kCorpus = fs::path(SERIAL_TEST_DIR) / "fuzz" / "corpus";

// The framework builds a new fixture for each test, so no test sees a registry that another one
// has used.
class SerialBrokenInputTest : public ::testing::Test {
protected:
    GameTypes t;
};

TEST_F(SerialBrokenInputTest, BrokenStreamsAreRefused) {
    for (const auto& broken : MakeBrokenStreams(t)) {
        auto result = Reader(t.registry).Read(broken.bytes);
        // The streamed text is evaluated only when the check fails, so *result is read only when
        // it holds a value.
        EXPECT_FALSE(result) << broken.name << " was read as " << Describe(*result);
        if (!result) {
            EXPECT_FALSE(result.error().message.empty()) << broken.name;
        }
    }
}

TEST_F(SerialBrokenInputTest, EveryTruncationIsRefused) {
    auto bytes = Writer().Write(BuildCase(t, "string_table"));
    ASSERT_TRUE(bytes);
    // n stops short of the full size, since the whole stream is valid; n = 0 is the empty input.
    for (std::size_t n = 0; n < bytes->size(); ++n) {
        std::span<const std::uint8_t> cut(bytes->data(), n);
        EXPECT_FALSE(Reader(t.registry).Read(cut)) << "cut at " << n;
    }
}

TEST_F(SerialBrokenInputTest, BitFlipsGiveAnErrorOrASoundGraph) {
    // Every bit of the small table, one bit per byte of the large one.
    for (const char* name : {"once_table", "enum_table"}) {
        bool everyBit = std::string(name) == "once_table";
        auto bytes = Writer().Write(BuildCase(t, name));
        ASSERT_TRUE(bytes);
        std::vector<std::uint8_t> flipped = *bytes;
        for (std::size_t i = 0; i < flipped.size(); ++i) {
            // For the large table the bit follows the index: byte 10 gives 10 % 8 = 2, so the loop
            // runs once, for bit 2.
            for (int bit = everyBit ? 0 : static_cast<int>(i % 8);
                 bit < (everyBit ? 8 : static_cast<int>(i % 8) + 1); ++bit) {
                flipped[i] ^= static_cast<std::uint8_t>(1u << bit);
                auto verdict = CheckStream(t, flipped);
                EXPECT_TRUE(verdict.broken.empty())
                    << name << " byte " << i << " bit " << bit << ": " << verdict.broken;
                // The second XOR restores the byte, so each check sees exactly one wrong bit.
                flipped[i] ^= static_cast<std::uint8_t>(1u << bit);
            }
        }
    }
}

TEST_F(SerialBrokenInputTest, LimitsHoldOnValidStreams) {
    auto bytes = Writer().Write(BuildCase(t, "string_table"));
    ASSERT_TRUE(bytes);
    // Control read: the stream passes with default limits, so the refusals below come from the
    // limits.
    EXPECT_TRUE(Reader(t.registry).Read(*bytes));
    ReadLimits few;
    // The outer table alone has 21 entries, one over this limit.
    few.maxElements = 20;
    EXPECT_FALSE(Reader(t.registry, few).Read(*bytes));
    ReadLimits shallow;
    shallow.maxDepth = 2;
    EXPECT_FALSE(Reader(t.registry, shallow).Read(*bytes));
    ReadLimits shortStrings;
    shortStrings.maxStringBytes = 8;
    EXPECT_FALSE(Reader(t.registry, shortStrings).Read(*bytes));
    // Nothing registered: the program's records are foreign.
    TypeRegistry empty;
    auto foreign = Reader(empty).Read(*bytes);
    ASSERT_FALSE(foreign);
    EXPECT_NE(foreign.error().message.find("not allowed"), std::string::npos) << foreign.error().message;
}

// The committed corpus, also the fuzz target's seeds: "bad_" files must be refused, "good_" files read,
// and every one must keep the round-trip property.
TEST_F(SerialBrokenInputTest, CorpusReplay) {
    ASSERT_TRUE(fs::is_directory(kCorpus)) << kCorpus;
    int bad = 0, good = 0;
    for (const auto& entry : fs::directory_iterator(kCorpus)) {
        std::string name = entry.path().filename().string();
        auto bytes = ReadFileBytes(entry.path().string());
        auto verdict = CheckStream(t, bytes);
        EXPECT_TRUE(verdict.broken.empty()) << name << ": " << verdict.broken;
        // With position 0, rfind can match only at the start, so this is a prefix test.
        if (name.rfind("bad_", 0) == 0) {
            ++bad;
            EXPECT_FALSE(verdict.accepted) << name;
        } else if (name.rfind("good_", 0) == 0) {
            ++good;
            EXPECT_TRUE(verdict.accepted) << name;
        }
    }
    // Without these floors an empty corpus folder would pass, as the loop would check nothing.
    EXPECT_GT(bad, 20);
    EXPECT_GT(good, 3);
}

// Run by hand with --gtest_also_run_disabled_tests after changing the broken streams or the cases.
TEST_F(SerialBrokenInputTest, DISABLED_RegenerateCorpus) {
    fs::create_directories(kCorpus);
    for (const auto& broken : MakeBrokenStreams(t)) {
        WriteFileBytes((kCorpus / ("bad_" + broken.name + ".bin")).string(), broken.bytes);
    }
    for (const auto& name : kCaseNames) {
        auto bytes = Writer().Write(BuildCase(t, name));
        ASSERT_TRUE(bytes);
        WriteFileBytes((kCorpus / ("good_" + name + ".bin")).string(), *bytes);
    }
}

}  // namespace
}  // namespace serial_test
