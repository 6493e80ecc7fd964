/*
 * Runs DataService against a temporary folder, with frames stepped by hand instead of a real
 * clock. A typical test puts values into one store, opens the save gate, steps the save loop and
 * waits for its worker, then opens a second store on the same folder to see what reached the disk.
 * Other tests plant damaged or legacy files first and check what opening makes of them. The gate
 * and the recorded crash reports are fixture members, but the write ban set by a wipe outlives a
 * store, so tests that wipe lift it with StartNewRun.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/serial/Tables.h"
#include "game/framework/datastore/DataService.h"
#include "game/framework/datastore/StoredTypes.h"
#include "game/framework/datastore/TripleDesEncryption.h"
#include "game/framework/prefs/StoredPrefs.h"
#include "game/framework/settings/BuildSettings.h"
#include "tests/framework/datastore/DataStoreTestSupport.h"

using namespace game;
using engine::nrbf::Value;

namespace {

constexpr const char* kClear = "tesso_common_clear.dat";
constexpr const char* kLegacy = "tesso_common_encrypted.dat";

// StoreFixture is a public base and the helpers are public because the LoadCase lambdas reach them
// through a plain DataServiceTest reference, which protected access would forbid.
class DataServiceTest : public ::testing::Test, public testing_support::StoreFixture {
public:
    // A further call on the same folder stands for a new launch, so tests destroy the earlier
    // store before they reopen.
    std::unique_ptr<DataService> Open() { return std::make_unique<DataService>(dir.path().string()); }

    // Lets the save loop run for the given real seconds, then waits for its worker.
    void RunLoop(DataService& store, double seconds) {
        frames.Run(seconds, 0.1);
        // Without this wait, a check of the file or of SaveRequired would race the worker.
        store.WaitForPendingWrite();
    }

    // Gives the plain serialised table; WriteClear inverts it and WriteLegacy encrypts it before
    // it goes to disk.
    std::vector<std::uint8_t> TableBytes(std::int32_t coins) {
        engine::nrbf::EnumTable table;
        table[static_cast<std::int64_t>(DataStoreKey::NewBalance)] = Value(coins);
        return engine::nrbf::WriteEnumTable(StoredTypes::DataStoreKeyType(), table).value();
    }
    void WriteClear(const std::string& name, std::vector<std::uint8_t> bytes) {
        for (auto& b : bytes) {
            // The operand is promoted to int, so the cast keeps the low byte only: 0x01 becomes
            // 0xFFFFFFFE and then 0xFE.
            b = static_cast<std::uint8_t>(~b);
        }
        WriteRaw(name, bytes);
    }
    void WriteLegacy(const std::string& name, std::int32_t coins) {
        // The passphrase is the one StoreFixture's constructor puts into BuildSettings, so it must
        // be set before this runs.
        TripleDesEncryption cipher(BuildSettings::Get(BuildSettings::kLegacyStorePassphrase));
        WriteRaw(name, cipher.Encrypt(TableBytes(coins)));
    }
    // Returns -1 when the balance is missing or is no 32-bit integer, so tests must not store -1
    // as a real balance.
    static std::int32_t Coins(DataService& store) {
        Value v = store.GetValue(DataStoreKey::NewBalance);
        return v.AsInt32() ? *v.AsInt32() : -1;
    }
};

TEST_F(DataServiceTest, ValuesSurviveARestartOnceSaved) {
    {
        auto store = Open();
        store->SetValue(DataStoreKey::NewBalance, Value(std::int32_t{120}));
        store->SetValue(DataStoreKey::FacebookId, Value("abc"));
        store->Save();
        // Opened only after Save, so the request made behind the closed gate has to stay pending
        // until the loop can serve it.
        gateOpen = true;
        RunLoop(*store, 1.5);
    }
    auto store = Open();
    EXPECT_EQ(Coins(*store), 120);
    EXPECT_EQ(*store->GetValue(DataStoreKey::FacebookId).AsString(), "abc");
    EXPECT_TRUE(store->GetValue(DataStoreKey::Lives).IsNull());

    // The file is the serialised table with every byte inverted.
    auto raw = ReadRaw(kClear);
    for (auto& b : raw) {
        b = static_cast<std::uint8_t>(~b);
    }
    auto table = engine::nrbf::ReadEnumTable(raw, StoredTypes::Reader(), StoredTypes::DataStoreKeyType());
    ASSERT_TRUE(table) << table.error().ToString();
    // The two entries are the balance and the id; a key that was not set, such as Lives, has no
    // entry and reads as null.
    EXPECT_EQ(table->size(), 2u);
}

TEST_F(DataServiceTest, NothingIsWrittenBeforeTheFirstSaveGateNotEvenByForceSave) {
    // A quit during start-up must not write defaults over the player's file.
    auto store = Open();
    store->SetValue(DataStoreKey::NewBalance, Value(std::int32_t{5}));
    store->Save();
    RunLoop(*store, 5.0);
    store->ForceSave();
    EXPECT_FALSE(Exists(kClear));
    gateOpen = true;
    // No frames are run after this call, so the file must be there by the time ForceSave returns.
    store->ForceSave();
    EXPECT_TRUE(Exists(kClear));
    EXPECT_FALSE(store->SaveRequired());
}

TEST_F(DataServiceTest, SetValueAndRemoveReachTheDiskWithoutASaveCall) {
    // Callers that forget Save must not lose what they stored.
    {
        auto store = Open();
        gateOpen = true;
        // No Save follows, so the change itself has to mark the store for the loop; the second
        // block checks the same for Remove.
        store->SetValue(DataStoreKey::NewBalance, Value(std::int32_t{9}));
        store->SetValue(DataStoreKey::FacebookId, Value("abc"));
        RunLoop(*store, 1.5);
    }
    {
        auto store = Open();
        gateOpen = true;
        EXPECT_EQ(Coins(*store), 9);
        store->Remove(DataStoreKey::FacebookId);
        RunLoop(*store, 1.5);
    }
    auto store = Open();
    EXPECT_EQ(Coins(*store), 9);
    EXPECT_TRUE(store->GetValue(DataStoreKey::FacebookId).IsNull());
}

TEST_F(DataServiceTest, PausedGameStillSaves) {
    auto store = Open();
    gateOpen = true;
    // Scaled time stands still from here on, so the save loop comes due only if it counts unscaled
    // time.
    frames.engine().time().setTimeScale(0.f);
    store->SetValue(DataStoreKey::NewBalance, Value(std::int32_t{3}));
    store->Save();
    RunLoop(*store, 1.5);
    EXPECT_TRUE(Exists(kClear));
}

TEST_F(DataServiceTest, AFailedWriteKeepsTheStoreDirty) {
    auto store = Open();
    gateOpen = true;
    // A folder where the file should be: neither the backup copy nor the write can succeed.
    std::filesystem::create_directory(dir.path() / kClear);
    store->SetValue(DataStoreKey::NewBalance, Value(std::int32_t{3}));
    store->Save();
    RunLoop(*store, 1.5);
    // The flag must outlast the failed attempt, because the retry further down has no new SetValue
    // or Save to trigger it.
    EXPECT_TRUE(store->SaveRequired());
    // This call removes a directory only if it is empty, so it also relies on the failed save
    // having left nothing inside.
    std::filesystem::remove(dir.path() / kClear);
    RunLoop(*store, 1.5);
    EXPECT_FALSE(store->SaveRequired());
    EXPECT_TRUE(std::filesystem::is_regular_file(dir.path() / kClear));
}

TEST_F(DataServiceTest, ForceSaveDuringABackgroundWriteWritesTheNewestState) {
    auto store = Open();
    gateOpen = true;
    // The loop's write stays under way until ForceSave has been called.
    testing_support::WriteLockHolder holder;
    store->SetValue(DataStoreKey::NewBalance, Value(std::int32_t{1}));
    store->Save();
    // Steps frames directly because RunLoop would wait for a worker that is itself waiting for the
    // holder's lock, and the test would hang.
    while (!store->IsSaving()) {
        frames.Step(0.1);
    }
    // The worker was started while the balance was 1, so a ForceSave that merely waited for it
    // could leave the old value on disk.
    store->SetValue(DataStoreKey::NewBalance, Value(std::int32_t{2}));
    store->Save();
    // Release only sets a flag and the holder's thread unlocks a little later, so ForceSave can
    // still meet the earlier write in progress. Calling ForceSave without releasing could block
    // this thread on a lock that nobody gives up.
    holder.Release();
    store->ForceSave();
    holder.Join();
    store.reset();
    EXPECT_EQ(Coins(*Open()), 2);
}

// What a launch finds on disk, and what it must read.
struct LoadCase {
    // Shown in failure traces, and also used as a switch: a row that expects a crash report and
    // has "current" in its name gets the set-aside checks too.
    const char* name;
    std::function<void(DataServiceTest&)> arrange;
    std::int32_t expectedCoins;  // -1: nothing
    bool expectCrashReport;
};

TEST_F(DataServiceTest, LoadFallsBackThroughBackupAndLegacyFiles) {
    // Read order is the current file, then its .old backup, then the legacy file. Missing files
    // are normal and go unreported, while an unreadable one costs one report even if a later file
    // supplies the value. The 13-byte legacy row fails because Triple DES works in blocks of 8
    // bytes and 13 is no multiple of 8.
    const std::vector<LoadCase> cases = {
        {"missing", [](DataServiceTest&) {}, -1, false},
        {"empty current, good backup",
         [](DataServiceTest& t) {
             t.WriteRaw(kClear, {});
             t.WriteClear(std::string(kClear) + ".old", t.TableBytes(7));
         },
         7, true},
        {"truncated current",
         [](DataServiceTest& t) {
             auto bytes = t.TableBytes(7);
             bytes.resize(bytes.size() / 2);
             t.WriteClear(kClear, bytes);
         },
         -1, true},
        {"bit-flipped current, good backup",
         [](DataServiceTest& t) {
             auto bytes = t.TableBytes(7);
             // This flip might only change a value and still parse, so the first byte is inverted
             // as well. The backup holds 8 instead of 7, which shows the file the result came
             // from.
             bytes[bytes.size() / 3] ^= 0x5a;
             bytes[0] ^= 0xff;
             t.WriteClear(kClear, bytes);
             t.WriteClear(std::string(kClear) + ".old", t.TableBytes(8));
         },
         8, true},
        {"only the backup",
         [](DataServiceTest& t) { t.WriteClear(std::string(kClear) + ".old", t.TableBytes(11)); }, 11, false},
        {"only the legacy file", [](DataServiceTest& t) { t.WriteLegacy(kLegacy, 42); }, 42, false},
        {"legacy file of a bad length",
         [](DataServiceTest& t) { t.WriteRaw(kLegacy, std::vector<std::uint8_t>(13, 1)); }, -1, true},
        {"current file holds an empty table, legacy present",
         [](DataServiceTest& t) {
             // A current file that reads well but has no entries does not end the search, so the
             // legacy balance of 13 is still found.
             t.WriteClear(kClear, engine::nrbf::WriteEnumTable(StoredTypes::DataStoreKeyType(), {}).value());
             t.WriteLegacy(kLegacy, 13);
         },
         13, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every row starts from an empty folder and an empty report list; leftovers from the row
        // before would change the fallback and the counts.
        for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
            std::filesystem::remove_all(entry.path());
        }
        crashes.exceptions.clear();
        c.arrange(*this);
        auto store = Open();
        EXPECT_EQ(Coins(*store), c.expectedCoins);
        EXPECT_EQ(crashes.exceptions.size(), c.expectCrashReport ? 1u : 0u);
        // An unreadable current file is kept aside, never written over.
        if (c.expectCrashReport && c.arrange && std::string(c.name).find("current") != std::string::npos) {
            int aside = 0;
            for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
                // Searching backwards from position 0 is a prefix test, and the comparison adds 1
                // for each file whose name starts with the corrupt marker.
                aside += entry.path().filename().string().rfind(std::string(kClear) + ".corrupt-", 0) == 0;
            }
            EXPECT_EQ(aside, 1);
            // The bad file was moved and not copied, and loading alone does not write a new one,
            // even when the backup gave a value.
            EXPECT_FALSE(Exists(kClear));
        }
    }
}

TEST_F(DataServiceTest, OnlyTheBackupIsReadWithoutCreatingTheMainFileUntilTheNextWrite) {
    WriteClear(std::string(kClear) + ".old", TableBytes(11));
    auto store = Open();
    EXPECT_FALSE(Exists(kClear));
    gateOpen = true;
    // No value is changed here; the Save request and the loop are enough to write the main file
    // from what the backup held.
    store->Save();
    RunLoop(*store, 1.5);
    EXPECT_TRUE(Exists(kClear));
}

TEST_F(DataServiceTest, AWipedStoreDoesNotComeBackFromTheLegacyFile) {
    WriteLegacy(kLegacy, 42);
    {
        auto store = Open();
        ASSERT_EQ(Coins(*store), 42);
        // An empty current file would not be enough, since the load table above shows that the
        // legacy file is read in that case. The wipe therefore has to keep the legacy balance of
        // 42 from being found again.
        store->RemoveAllData();
        gateOpen = true;
        RunLoop(*store, 1.5);
    }
    auto store = Open();
    EXPECT_EQ(Coins(*store), -1);
}

TEST_F(DataServiceTest, WipeLeavesOnlyTheLogsAndStopsEveryWrite) {
    // StoredPrefs shares the folder and its state is static, so the wipe must reach it too and the
    // test closes it at the end.
    game::StoredPrefs::Open(dir.path());
    auto store = Open();
    gateOpen = true;
    store->SetValue(DataStoreKey::NewBalance, Value(std::int32_t{1}));
    store->ForceSave();
    game::StoredPrefs::SetString("firstPlay", "1");
    game::StoredPrefs::Save();
    game::StoredPrefs::SetProtected("backend_integration_token", "secret-token");
    for (const char* name : {"persist.dat", "persist.dat.corrupt-20260101T000000Z",
                             "tesso_common_clear.dat.unbound-20260101T000000Z", "device_id", "notes.txt",
                             "VellTools.log", "settings.json"}) {
        WriteRaw(name, {1, 2});
    }
    std::filesystem::create_directory(dir.path() / "temp");
    WriteRaw("temp/tesso-archived.log", {1});
    // Proves that SetProtected created the key file, so that its absence after the wipe means
    // something.
    ASSERT_TRUE(Exists("secrets.key"));

    DataService::RemoveAllAndPreventSave();
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        left.push_back(entry.path().filename().string());
    }
    // Directory order is unspecified. Sorting compares bytes, which puts the capital V before the
    // lower-case names.
    std::sort(left.begin(), left.end());
    // The machine's settings override holds no player data.
    EXPECT_EQ(left, (std::vector<std::string>{"VellTools.log", "settings.json", "temp"}));
    EXPECT_TRUE(Exists("temp/tesso-archived.log"));
    // The wipe also empties the live store and the protected values in memory, not only their
    // files.
    EXPECT_TRUE(store->GetValue(DataStoreKey::NewBalance).IsNull());
    EXPECT_FALSE(game::StoredPrefs::GetProtected("backend_integration_token").has_value());

    // Nothing written later in the run brings a file back.
    store->SetValue(DataStoreKey::NewBalance, Value(std::int32_t{2}));
    store->ForceSave();
    RunLoop(*store, 1.5);
    game::StoredPrefs::SetString("firstPlay", "1");
    game::StoredPrefs::Save();
    game::StoredPrefs::SetProtected("backend_integration_token", "late-token");
    EXPECT_FALSE(Exists(kClear));
    EXPECT_FALSE(Exists(std::string(game::StoredPrefs::kFileName)));
    EXPECT_FALSE(Exists("secrets.json"));
    game::StoredPrefs::Close();
    // Ends the write ban that the checks above rely on; it would otherwise stay in force for the
    // rest of the process.
    DataService::StartNewRun();
}

TEST_F(DataServiceTest, TemporaryFilesOfInterruptedSavesGoAtStartAndWithTheWipe) {
    // A stale name is a dot, a known store file, ".tmp-" and six characters. Each name in the
    // second list breaks one part of that: an unknown file, a suffix of 11 characters, and no
    // leading dot.
    const std::vector<std::string> stale = {".persist.dat.tmp-Ab12Cd", ".tesso_common_clear.dat.tmp-000000",
                                            ".once.dat.tmp-zzzzzz", ".persist.dat.backup.tmp-a1b2c3"};
    const std::vector<std::string> others = {".notes.txt.tmp-Ab12Cd", ".persist.dat.tmp-toolongname",
                                             "persist.dat.tmp-Ab12Cd"};
    auto plant = [&] {
        for (const auto& name : stale) {
            WriteRaw(name, {1});
        }
        for (const auto& name : others) {
            WriteRaw(name, {1});
        }
    };
    plant();
    // Opening does the cleaning, so no frames are needed. The store stays open because the wipe
    // below acts on it.
    auto store = Open();
    for (const auto& name : stale) {
        EXPECT_FALSE(Exists(name)) << name;
    }
    for (const auto& name : others) {
        EXPECT_TRUE(Exists(name)) << name;
    }
    plant();
    DataService::RemoveAllAndPreventSave();
    DataService::StartNewRun();
    // The wipe takes every file that is no log, foreign temporary files included.
    for (const auto& name : stale) {
        EXPECT_FALSE(Exists(name)) << name;
    }
    for (const auto& name : others) {
        EXPECT_FALSE(Exists(name)) << name;
    }
}

TEST_F(DataServiceTest, WipeRefusesARelativeFolder) {
    const auto previous = std::filesystem::current_path();
    // The working directory belongs to the whole process. Moving it into the temporary folder
    // makes the relative path name a real folder there, and it is restored only after the store
    // using that path is gone.
    std::filesystem::current_path(dir.path());
    std::filesystem::create_directory("relative-folder");
    WriteRaw("relative-folder/persist.dat", {1});
    {
        DataService relative("relative-folder");  // the live store the wipe acts on
        DataService::RemoveAllAndPreventSave();
    }
    std::filesystem::current_path(previous);
    DataService::StartNewRun();
    EXPECT_TRUE(Exists("relative-folder/persist.dat"));
}

}  // namespace
