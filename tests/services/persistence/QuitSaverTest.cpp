/*
 * Checks that the save made on quitting leaves both the data store and the persister on disk with
 * their newest values. A test starts the pair on one temporary directory, gives both the same
 * number, calls SaveBoth, and then starts a new pair or looks for the files. The cases are a quit
 * before any frame ran, a quit while writes are under way, and a quit with the gate still closed.
 */
#include "game/services/persistence/QuitSaver.h"

#include <gtest/gtest.h>

#include "game/framework/datastore/DataService.h"
#include "game/services/persistence/DataPersister.h"
#include "tests/framework/datastore/DataStoreTestSupport.h"

namespace game {
namespace {

using engine::nrbf::Value;

class QuitSaverTest : public ::testing::Test, public testing_support::StoreFixture {
protected:
    // The persister is given a bare pointer to the store. Being declared second, it is destroyed
    // first when a Run goes out of scope.
    struct Run {
        std::unique_ptr<DataService> store;
        std::unique_ptr<DataPersister> persister;
    };
    Run Start() {
        Run run;
        run.store = std::make_unique<DataService>(dir.path().string());
        run.persister = std::make_unique<DataPersister>(
            dir.path().string(), DataPersister::Platform{nullptr, nullptr, run.store.get()});
        return run;
    }
    static void Change(Run& run, int value) {
        run.store->SetValue(DataStoreKey::NewBalance, Value(std::int32_t{value}));
        run.store->Save();
        run.persister->SetTurnCount(value, true);
    }
    static void ExpectValues(Run& run, int value) {
        Value balance = run.store->GetValue(DataStoreKey::NewBalance);
        ASSERT_TRUE(balance.AsInt32());
        EXPECT_EQ(*balance.AsInt32(), value);
        EXPECT_EQ(run.persister->GetTurnCount(), value);
    }
};

TEST_F(QuitSaverTest, AValueChangedRightBeforeQuitIsThereAfterARestart) {
    gateOpen = true;
    {
        auto run = Start();
        Change(run, 7);
        QuitSaver::SaveBoth(*run.store, *run.persister);  // no frame ran: the loops never wrote
    }
    auto run = Start();
    ExpectValues(run, 7);
}

TEST_F(QuitSaverTest, AQuitDuringAWriteWaitsForItAndWritesTheNewestState) {
    gateOpen = true;
    auto run = Start();
    Change(run, 1);
    // Keeps the loops' writes under way until the quit has begun.
    testing_support::WriteLockHolder holder;
    // Needs the lock taken above: without it one write could finish before the other starts, and
    // the two might not be seen saving together.
    while (!run.store->IsSaving() || !run.persister->IsSaving()) {
        frames.Step(0.1);
    }
    // The writes under way began with 1, so waiting for them is not enough: SaveBoth has to write
    // once more for the 2 to survive.
    Change(run, 2);
    holder.Release();
    QuitSaver::SaveBoth(*run.store, *run.persister);
    holder.Join();
    EXPECT_FALSE(run.store->SaveRequired());
    EXPECT_FALSE(run.persister->SaveRequired());
    // Closes the first pair, so the values checked next come from the files and not from memory.
    run = {};
    auto again = Start();
    ExpectValues(again, 2);
}

TEST_F(QuitSaverTest, AQuitBeforeTheFirstSaveWritesNothing) {
    {
        auto run = Start();
        Change(run, 3);
        QuitSaver::SaveBoth(*run.store, *run.persister);
    }
    EXPECT_FALSE(Exists(DataService::ClearFileName));
    EXPECT_FALSE(Exists(DataPersister::FileName));
}

}  // namespace
}  // namespace game
