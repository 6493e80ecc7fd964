#include <gtest/gtest.h>

#include <filesystem>

#include "engine/serial/Tables.h"
#include "engine/serial/Writer.h"
#include "game/framework/datastore/StoredTypes.h"
#include "game/services/persistence/HashtableSaver.h"
#include "tests/framework/datastore/DataStoreTestSupport.h"

using namespace game;
using engine::nrbf::Value;

namespace {

class HashtableSaverTest : public ::testing::Test, public testing_support::StoreFixture {
public:
    std::unique_ptr<HashtableSaver> Open() {
        return std::make_unique<HashtableSaver>(dir.path().string(), "persist.dat");
    }
    void RunLoop(HashtableSaver& saver, double seconds) {
        frames.Run(seconds, 0.1);
        saver.WaitForPendingWrite();
    }
    std::vector<std::uint8_t> Table(const std::string& key, std::int32_t v) {
        engine::nrbf::StringTable t;
        t[key] = Value(v);
        return engine::nrbf::WriteStringTable(t).value();
    }
    static std::int32_t IntOf(const HashtableSaver& s, const std::string& key) {
        Value v = s.GetValueFromCache(key);
        return v.AsInt32() ? *v.AsInt32() : -1;
    }
};

TEST_F(HashtableSaverTest, FirstLaunchIsEmptyAndWritesOnlyAfterTheGateWithAChange) {
    auto saver = Open();
    EXPECT_TRUE(saver->dataCache().empty());
    RunLoop(*saver, 3.0);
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

TEST_F(HashtableSaverTest, ACorruptFileLoadsTheBackupAndReplacesTheFile) {
    auto bad = Table("coins", 1);
    bad.resize(bad.size() - 7);
    WriteRaw("persist.dat", bad);
    WriteRaw("persist.dat.backup", Table("coins", 77));
    auto saver = Open();
    EXPECT_EQ(IntOf(*saver, "coins"), 77);
    EXPECT_EQ(crashes.exceptions, (std::vector<std::string>{"SimpleFileHelper Load"}));
    EXPECT_EQ(ReadRaw("persist.dat"), Table("coins", 77));
}

TEST_F(HashtableSaverTest, ARootThatIsNotATableGivesAnEmptyTable) {
    WriteRaw("persist.dat", engine::nrbf::Writer{}.Write(Value("just a string")).value());
    auto saver = Open();
    EXPECT_TRUE(saver->dataCache().empty());
}

TEST_F(HashtableSaverTest, ForceSaveNeedsTheGateAndAPendingChangeAndKeepsThePendingMark) {
    auto saver = Open();
    saver->SetValueInCache("a", Value(std::int32_t{1}));
    saver->ForceSave();
    EXPECT_FALSE(Exists("persist.dat"));
    gateOpen = true;
    saver->ForceSave();
    EXPECT_TRUE(Exists("persist.dat"));
    EXPECT_TRUE(saver->SaveRequired());
    RunLoop(*saver, 1.5);
    EXPECT_FALSE(saver->SaveRequired());
}

TEST_F(HashtableSaverTest, AFailedWriteIsRetriedOnTheNextPass) {
    gateOpen = true;
    auto saver = Open();
    std::filesystem::create_directory(dir.path() / "persist.dat");
    saver->SetValueInCache("a", Value(std::int32_t{1}));
    RunLoop(*saver, 1.5);
    EXPECT_TRUE(saver->SaveRequired());
    std::filesystem::remove_all(dir.path() / "persist.dat");
    RunLoop(*saver, 1.5);
    EXPECT_FALSE(saver->SaveRequired());
    EXPECT_TRUE(std::filesystem::is_regular_file(dir.path() / "persist.dat"));
}

}  // namespace
