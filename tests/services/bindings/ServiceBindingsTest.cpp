/*
 * Checks that the installed bindings hold back both save loops until the first-save event has been
 * sent. Two stores are given data, frames are run with the gate closed, then the event is
 * triggered and the files must appear.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "game/framework/datastore/DataService.h"
#include "game/services/HelperLocator.h"
#include "game/services/ServiceBindings.h"
#include "game/services/SessionDataHelper.h"
#include "game/services/events/NotificationCenter.h"
#include "game/services/persistence/HashtableSaver.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/TempDir.h"

using namespace game;

namespace {

class ServiceBindingsTest : public ::testing::Test {
protected:
    // The session object is the locator's shared one, so its flag is cleared before the bindings
    // are installed; left set, it could open the gate at once.
    void SetUp() override {
        HelperLocator::SessionDataHelper().IsFirstTimeSaveCalled = false;
        DataService::StartNewRun();
        ServiceBindings::Install();
    }
    // The flag is cleared again because the test's own event sets the shared state that later
    // tests would see.
    void TearDown() override {
        ServiceBindings::Uninstall();
        HelperLocator::SessionDataHelper().IsFirstTimeSaveCalled = false;
    }
    testing_support::TempDir dir;
    testing_support::FrameStepper frames;
};

TEST_F(ServiceBindingsTest, TheFirstSaveEventOpensBothSaveLoops) {
    DataService store(dir.path().string());
    HashtableSaver saver(dir.path().string(), "persist.dat");
    store.SetValue(DataStoreKey::NewBalance, engine::nrbf::Value(std::int32_t{5}));
    store.Save();
    saver.SetValueInCache("coins", engine::nrbf::Value(std::int32_t{5}));

    // Three seconds is twice the time allowed after the event, so missing files here mean a closed
    // gate and not a short wait.
    frames.Run(3.0, 0.1);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "tesso_common_clear.dat"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "persist.dat"));

    HelperLocator::GetNotificationCenter().TriggerFirstTimeSave();
    frames.Run(1.5, 0.1);
    // Running frames only starts the writes, so both are waited for before the files are looked
    // up.
    store.WaitForPendingWrite();
    saver.WaitForPendingWrite();
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "tesso_common_clear.dat"));
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "persist.dat"));
}

}  // namespace
