/*
 * Drives a HashtableSaver over real files in a temporary directory: what it loads, when it writes,
 * and what becomes of a file it cannot fully read. A test may put raw bytes on disk, opens a
 * saver, changes its cache and then steps simulated frames so that the saver's own loop writes.
 * The fixture's gateOpen flag decides whether a write may happen at all, so tests that expect a
 * file open it first. Results are read back from the directory, the captured error log and the
 * recorded exceptions. A restart is played by destroying one saver and opening another on the same
 * directory.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/serial/Tables.h"
#include "engine/serial/Writer.h"
#include "game/framework/datastore/StoredTypes.h"
#include "game/services/persistence/HashtableSaver.h"
#include "tests/framework/datastore/DataStoreTestSupport.h"
#include "tests/services/data/LogCapture.h"

using namespace game;
using engine::nrbf::Value;

namespace {

class HashtableSaverTest : public ::testing::Test, public testing_support::StoreFixture {
public:
    testing_support::LogCapture logs;
    std::unique_ptr<HashtableSaver> Open() {
        return std::make_unique<HashtableSaver>(dir.path().string(), "persist.dat");
    }
    // Waiting for the pending write after the frames lets a test read the files without racing the
    // saver. 1.5 seconds are enough for a pending change to reach the disk.
    void RunLoop(HashtableSaver& saver, double seconds) {
        frames.Run(seconds, 0.1);
        saver.WaitForPendingWrite();
    }
    std::vector<std::uint8_t> Table(const std::string& key, std::int32_t v) {
        engine::nrbf::StringTable t;
        t[key] = Value(v);
        return engine::nrbf::WriteStringTable(t).value();
    }
    // Counts lines, not occurrences: the found-or-not result is added as 0 or 1, so a line that
    // holds the text twice still counts once.
    int CountErrors(const std::string& text) {
        int n = 0;
        for (const auto& line : logs.Errors()) {
            n += line.find(text) != std::string::npos;
        }
        return n;
    }
    // A missing key or a value of another type gives -1, so a wrong load shows up as a failed
    // comparison and not as a null dereference.
    static std::int32_t IntOf(const HashtableSaver& s, const std::string& key) {
        Value v = s.GetValueFromCache(key);
        return v.AsInt32() ? *v.AsInt32() : -1;
    }
};

TEST_F(HashtableSaverTest, FirstLaunchIsEmptyAndWritesOnlyAfterTheGateWithAChange) {
    auto saver = Open();
    EXPECT_TRUE(saver->dataCache().empty());
    RunLoop(*saver, 3.0);
    // Opening the gate is not enough to cause a write: nothing was changed, so the second run
    // leaves the directory without a file too.
    gateOpen = true;
    RunLoop(*saver, 3.0);
    EXPECT_FALSE(Exists("persist.dat"));
    EXPECT_TRUE(crashes.exceptions.empty());
}

TEST_F(HashtableSaverTest, ChangesSurviveARestartAndThePreviousFileBecomesTheBackup) {
    gateOpen = true;
    {
        auto saver = Open();
        saver->SetValueInCache("coins", Value(std::int32_t{10}));
        RunLoop(*saver, 1.5);
        // The last of these twenty changes stores 11 + 19 = 30, and they reach the disk as one
        // write. Had each been written by itself, the backup would hold 29 instead of the 10 from
        // the first pass.
        for (int i = 0; i < 20; ++i) {
            saver->SetValueInCache("coins", Value(std::int32_t{11 + i}));
        }
        RunLoop(*saver, 1.5);
    }
    auto saver = Open();
    EXPECT_EQ(IntOf(*saver, "coins"), 30);
    auto backup = engine::nrbf::ReadStringTable(ReadRaw("persist.dat.backup"), StoredTypes::Reader());
    ASSERT_TRUE(backup);
    EXPECT_EQ(*backup->at("coins").AsInt32(), 10);
}

// Saves many times over, as a long session does.
void SaveManyTimes(HashtableSaverTest& t, HashtableSaver& saver) {
    // The last value stored is 100 + 3 = 103. Several passes matter because a write turns the
    // previous file into the backup: a bad file left in place would become the backup on one pass
    // and be lost on the next.
    for (int i = 0; i < 4; ++i) {
        saver.SetValueInCache("coins", Value(std::int32_t{100 + i}));
        t.RunLoop(saver, 1.5);
    }
}

TEST_F(HashtableSaverTest, ACorruptFileLoadsTheBackupAndIsKeptAsideThroughLaterSaves) {
    auto bad = Table("coins", 1);
    // Cutting off the end makes the file unreadable as a whole, so the saver has to fall back on
    // the backup's 77.
    bad.resize(bad.size() - 7);
    WriteRaw("persist.dat", bad);
    WriteRaw("persist.dat.backup", Table("coins", 77));
    gateOpen = true;
    auto saver = Open();
    EXPECT_EQ(IntOf(*saver, "coins"), 77);
    EXPECT_EQ(crashes.exceptions, (std::vector<std::string>{"SimpleFileHelper Load"}));
    const auto aside = SetAside("persist.dat", "corrupt");
    ASSERT_EQ(aside.size(), 1u);

    saver->SetValueInCache("coins", Value(std::int32_t{78}));
    RunLoop(*saver, 1.5);
    // Loading moved the bad file out of the way, so the first write finds no persist.dat to turn
    // into a backup, and the good backup stays as it was.
    EXPECT_EQ(ReadRaw("persist.dat.backup"), Table("coins", 77)) << "the first write has nothing to back up";
    SaveManyTimes(*this, *saver);
    EXPECT_EQ(ReadRaw(aside[0]), bad);
    EXPECT_NE(ReadRaw("persist.dat.backup"), bad);
    EXPECT_EQ(SetAside("persist.dat", "corrupt").size(), 1u);
    EXPECT_EQ(crashes.exceptions.size(), 1u);
}

TEST_F(HashtableSaverTest, AnEntryOfAnUnboundTypeCostsOnlyThatEntry) {
    // A record of another build: on no whitelist, so it can never be made.
    auto foreign = engine::nrbf::Type::Record(
        "VellGames.Korvane.DataHelpers.Data.RetiredOffer", StoredTypes::kLibrary, false,
        {{"OfferId", engine::nrbf::Type::Primitive(engine::nrbf::PrimitiveType::Int32)}});
    engine::nrbf::StringTable table;
    table["coins"] = Value(std::int32_t{40});
    table["name"] = Value("Player");
    table["retired_offer"] = Value::MakeRecord(foreign);
    // Kept to compare byte for byte with the file set aside, which still has to hold the entry
    // that could not be loaded.
    const auto original = engine::nrbf::WriteStringTable(table).value();
    WriteRaw("persist.dat", original);
    WriteRaw("persist.dat.backup", Table("coins", 39));
    gateOpen = true;
    {
        auto saver = Open();
        // 40 comes from the main file; 39 would mean that one unknown entry had made the saver
        // give up the whole file for the backup.
        EXPECT_EQ(IntOf(*saver, "coins"), 40);
        EXPECT_EQ(*saver->GetValueFromCache("name").AsString(), "Player");
        EXPECT_FALSE(saver->HasKeyInCache("retired_offer"));
        EXPECT_EQ(CountErrors("retired_offer"), 1);
        EXPECT_EQ(CountErrors("VellGames.Korvane.DataHelpers.Data.RetiredOffer"), 1);
        SaveManyTimes(*this, *saver);
    }
    const auto aside = SetAside("persist.dat", "unbound");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadRaw(aside[0]), original);
    EXPECT_NE(ReadRaw("persist.dat.backup"), original);
    auto saver = Open();
    // The saves rewrote the file without the foreign entry, so this second load meets nothing
    // unknown and sets no further file aside.
    EXPECT_EQ(IntOf(*saver, "coins"), 103);
    EXPECT_EQ(SetAside("persist.dat", "unbound").size(), 1u) << "set aside once";
}

TEST_F(HashtableSaverTest, AnUnreadableFileThatCannotBeMovedAsideIsNeitherWrittenOverNorBackedUp) {
    auto bad = Table("coins", 1);
    bad.resize(5);
    WriteRaw("persist.dat", bad);
    // The pin has to be in place before the saver opens, since loading is when the file would be
    // moved. Where pinning is not possible the test is skipped.
    if (!testing_support::SetImmutable(dir.path() / "persist.dat", true)) {
        GTEST_SKIP() << "this file system cannot pin a file in place";
    }
    gateOpen = true;
    {
        auto saver = Open();
        saver->SetValueInCache("coins", Value(std::int32_t{5}));
        RunLoop(*saver, 1.5);
        saver->SetValueInCache("coins", Value(std::int32_t{6}));
        // Neither the loop nor a forced save may write now. Both are tried, yet the error below is
        // logged once, not once per attempt.
        saver->ForceSave();
    }
    // Released after the saver is gone, so its whole lifetime is covered, and so that the
    // temporary directory can be removed again.
    testing_support::SetImmutable(dir.path() / "persist.dat", false);
    EXPECT_EQ(ReadRaw("persist.dat"), bad);
    EXPECT_FALSE(Exists("persist.dat.backup"));
    EXPECT_EQ(CountErrors("Nothing will be saved this run"), 1);
}

TEST_F(HashtableSaverTest, ARootThatIsNotATableGivesAnEmptyTable) {
    // The file is well formed and can be read; it is the type of its root that does not fit.
    WriteRaw("persist.dat", engine::nrbf::Writer{}.Write(Value("just a string")).value());
    auto saver = Open();
    EXPECT_TRUE(saver->dataCache().empty());
}

TEST_F(HashtableSaverTest, ForceSaveNeedsTheGateAndAPendingChange) {
    auto saver = Open();
    saver->SetValueInCache("a", Value(std::int32_t{1}));
    saver->ForceSave();
    EXPECT_FALSE(Exists("persist.dat"));
    gateOpen = true;
    // The change refused by the closed gate is still pending, so this call writes it without
    // another SetValueInCache.
    saver->ForceSave();
    EXPECT_TRUE(Exists("persist.dat"));
    EXPECT_FALSE(saver->SaveRequired());
    // With the file gone, a needless write would show itself by creating it again.
    std::filesystem::remove(dir.path() / "persist.dat");
    saver->ForceSave();
    EXPECT_FALSE(Exists("persist.dat")) << "nothing pending";
}

TEST_F(HashtableSaverTest, AFailedWriteIsRetriedOnTheNextPass) {
    gateOpen = true;
    auto saver = Open();
    // A directory under the file's name makes the write fail. It is created after the saver has
    // opened, so loading does not meet it.
    std::filesystem::create_directory(dir.path() / "persist.dat");
    saver->SetValueInCache("a", Value(std::int32_t{1}));
    RunLoop(*saver, 1.5);
    // The change stays marked as unsaved after the failure, which is why the next pass writes it
    // although nothing new was set.
    EXPECT_TRUE(saver->SaveRequired());
    std::filesystem::remove_all(dir.path() / "persist.dat");
    RunLoop(*saver, 1.5);
    EXPECT_FALSE(saver->SaveRequired());
    EXPECT_TRUE(std::filesystem::is_regular_file(dir.path() / "persist.dat"));
}

}  // namespace
