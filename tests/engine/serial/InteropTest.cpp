// Checks the codec against the platform's own object-graph serialiser, as Mono ships it: Mono's files
// read by our reader, and our writer's files read by Mono, both compared through one canonical dump.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "Fixtures.h"
#include "engine/serial/Reader.h"
#include "engine/serial/Writer.h"

namespace serial_test {
namespace {

namespace fs = std::filesystem;

// command -v exits with 0 only when the shell can resolve the name. Both output streams are
// dropped so that the probe prints nothing into the test log.
bool HaveTool(const char* tool) {
    std::string cmd = std::string("command -v ") + tool + " >/dev/null 2>&1";
    return std::system(cmd.c_str()) == 0;
}

// A file that cannot be opened gives an empty string, so a missing expectation shows up as a text
// mismatch in the calling test.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Returns the raw status of std::system, which callers only compare with zero. Each run overwrites
// the log, so after a failure it holds the output of that command alone.
int RunLogged(const std::string& cmd, const fs::path& log) {
    return std::system((cmd + " >" + log.string() + " 2>&1").c_str());
}

// The slow work runs once for the suite and leaves its outcome in the static members. SetUp then
// turns a stored reason into a skip or a failure for each test, while types_ is built afresh every
// time.
class SerialInteropTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!HaveTool("mcs") || !HaveTool("mono")) {
            missing_ =
                "Mono (mcs and mono) is not installed; scripts/setup installs mono-runtime and mono-mcs";
            return;
        }
        // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
        // pointer to a literal.
        char tmpl[] = "/tmp/serial_interop_XXXXXX";
        if (!mkdtemp(tmpl)) {
            setupError_ = "cannot make a temporary folder";
            return;
        }
        dir_ = tmpl;
        GameTypes types;
        // The program is later given only a command and this folder, so our streams must be in
        // place before it starts.
        for (const auto& name : kCaseNames) {
            auto bytes = Writer().Write(BuildCase(types, name));
            if (!bytes) {
                setupError_ = "our writer failed on " + name + ": " + bytes.error().message;
                return;
            }
            WriteFileBytes((dir_ / (name + ".ours.bin")).string(), *bytes);
        }
        fs::path source = fs::path(SERIAL_TEST_DIR) / "interop" / "Interop.cs";
        // mcs names the assembly after the output file, so this has to match the simple name in
        // kGameLibrary. Otherwise the two sides would write different library names for the same
        // types.
        fs::path exe = dir_ / "Korvane.GameApp.exe";
        fs::path log = dir_ / "log.txt";
        if (RunLogged("mcs -nologo -out:" + exe.string() + " " + source.string(), log) != 0) {
            setupError_ = "mcs failed: " + ReadText(log);
            return;
        }
        // Dates are compared as stored; a fixed zone keeps local dates from shifting on the way.
        for (const char* command : {"write", "dump"}) {
            if (RunLogged("TZ=UTC mono " + exe.string() + " " + command + " " + dir_.string(), log) != 0) {
                setupError_ = std::string("mono ") + command + " failed: " + ReadText(log);
                return;
            }
        }
    }

    // This also runs when setup gave up early; dir_ is then empty if no folder was made. The
    // error_code overload reports a failed removal without throwing.
    static void TearDownTestSuite() {
        if (!dir_.empty()) {
            std::error_code ec;
            fs::remove_all(dir_, ec);
        }
    }

    void SetUp() override {
        if (!missing_.empty()) {
            // A machine without Mono skips the tests, unless the variable is exactly "1". FAIL
            // returns from SetUp, so the skip below is not reached in that case.
            const char* require = std::getenv("PROJECT_REQUIRE_ALL");
            if (require && std::string(require) == "1")
                FAIL() << missing_;
            GTEST_SKIP() << missing_;
        }
        ASSERT_TRUE(setupError_.empty()) << setupError_;
    }

    static std::string Expected(const std::string& name) { return ReadText(dir_ / (name + ".expect.txt")); }

    static inline std::string missing_;
    static inline std::string setupError_;
    static inline fs::path dir_;
    GameTypes types_;
};

// Neither Reader nor Writer takes part here. If this fails, the two sides build different graphs,
// and mismatches in the other tests say little about the codec.
TEST_F(SerialInteropTest, OurCasesMatchTheReferenceGraphs) {
    for (const auto& name : kCaseNames) {
        EXPECT_EQ(Dump(BuildCase(types_, name)), Expected(name)) << name;
    }
}

TEST_F(SerialInteropTest, ReadsWhatTheReferenceWrites) {
    for (const auto& name : kCaseNames) {
        auto bytes = ReadFileBytes((dir_ / (name + ".mono.bin")).string());
        ASSERT_FALSE(bytes.empty()) << name;
        auto value = Reader(types_.registry).Read(bytes);
        ASSERT_TRUE(value) << name << ": " << value.error().ToString();
        EXPECT_EQ(Dump(*value), Expected(name)) << name;
        // What we read we write again, and the reference's graph survives that too.
        auto again = Writer().Write(*value);
        ASSERT_TRUE(again) << name << ": " << again.error().message;
        auto reread = Reader(types_.registry).Read(*again);
        ASSERT_TRUE(reread) << name << ": " << reread.error().ToString();
        EXPECT_EQ(Dump(*reread), Expected(name)) << name;
    }
}

TEST_F(SerialInteropTest, AnEntryOfAnUnboundTypeCostsOnlyThatEntry) {
    auto bytes = ReadFileBytes((dir_ / "unbound_entries.mono.bin").string());
    ASSERT_FALSE(bytes.empty());
    EXPECT_FALSE(Reader(types_.registry).Read(bytes)) << "a plain read refuses the whole stream";

    std::vector<SkippedEntry> skipped;
    auto value = Reader(types_.registry).Read(bytes, skipped);
    ASSERT_TRUE(value) << value.error().ToString();
    EXPECT_EQ(Dump(*value), Expected("unbound_entries"));
    std::map<std::string, std::string> left;
    for (const auto& entry : skipped) {
        left[*entry.key.AsString()] = entry.typeName;
    }
    // The count has to come before the lookups below, because operator[] inserts an empty entry
    // for a key that is absent.
    EXPECT_EQ(left.size(), 4u);
    EXPECT_EQ(left["retired_offer"], "VellGames.Korvane.DataHelpers.Data.RetiredOffer");
    for (const char* key : {"retired_offers", "retired_kinds", "retired_kind_list"}) {
        // An absent key gives an empty type name, in which find returns npos, so it fails here as
        // well.
        EXPECT_NE(left[key].find("Retired"), std::string::npos) << key << ": " << left[key];
    }
}

TEST_F(SerialInteropTest, ReferenceReadsWhatWeWrite) {
    for (const auto& name : kCaseNames) {
        fs::path err = dir_ / (name + ".ours.err");
        // An error file stands for a stream the other side could not read. Checking it first
        // reports that reason instead of a bare text mismatch.
        ASSERT_FALSE(fs::exists(err)) << name << ": " << ReadText(err);
        EXPECT_EQ(ReadText(dir_ / (name + ".ours.txt")), Expected(name)) << name;
    }
}

}  // namespace
}  // namespace serial_test
