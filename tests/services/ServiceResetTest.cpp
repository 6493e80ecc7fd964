// The process-wide reset every test starts from: one call forgets the services, the bindings and the
// cached records of a run, and a binding the game needs that nobody made is an error said once.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/StaticReset.h"
#include "game/framework/Constants.h"
#include "game/framework/crash/CrashReports.h"
#include "game/framework/datastore/FirstSaveGate.h"
#include "game/framework/utils/UnboundHook.h"
#include "game/services/HelperLocator.h"
#include "game/services/ServiceBindings.h"
#include "game/services/SessionDataHelper.h"
#include "game/services/account/UserAccountHelper.h"
#include "game/services/data/GameConstants.h"
#include "game/services/events/EventCenter.h"
#include "game/services/events/NotificationCenter.h"
#include "game/services/time/TimeHelper.h"
#include "tests/services/ServicesTestSupport.h"
#include "tests/support/FrameStepper.h"

namespace game {
namespace {

TEST(ServiceResetTest, OneCallForgetsServicesBindingsAndCachedRecords) {
    NotificationCenter* firstHub = nullptr;
    {
        testing_support::FrameStepper frames;
        ServiceBindings::Install();
        firstHub = &HelperLocator::GetNotificationCenter();
        firstHub->OnInboxUpdated.Subscribe([] {});
        HelperLocator::SessionDataHelper().IsFirstTimeSaveCalled = true;
        Constants::MaximumLives = 10;
        Constants::Language = "de";
        GameConstants::IsDebug = true;
        EventCenter::AddListener(EventType::UpdateCoin, CallBack([] {}));
        TimeHelper::BindLoggedIn([] { return true; });
        TimeHelper::Init();  // a watcher task on this engine, which goes now
        ASSERT_TRUE(FirstSaveGate::IsOpen());
    }

    engine::StaticReset::ResetAll();

    EXPECT_EQ(HelperLocator::GetNotificationCenter().OnInboxUpdated.Count(), 0u);
    EXPECT_FALSE(HelperLocator::SessionDataHelper().IsFirstTimeSaveCalled);
    EXPECT_EQ(Constants::MaximumLives, 5);
    EXPECT_EQ(Constants::Language, "en");
    EXPECT_FALSE(GameConstants::IsDebug);
    EXPECT_EQ(EventCenter::ListenerCount(EventType::UpdateCoin), 0u);
    EXPECT_EQ(CrashReports::Get(), nullptr);
    EXPECT_FALSE(FirstSaveGate::IsOpen());

    // The clock's watcher starts again on the next engine instead of keeping the dead one's task.
    testing_support::FrameStepper frames;
    TimeHelper::BindLoggedIn([] { return true; });
    TimeHelper::BindFocusSession([] { return 3; });
    TimeHelper::Init();
    frames.Run(1.5);
    EXPECT_TRUE(TimeHelper::IsAskingForServerTime());
}

class UnboundHookTest : public ::testing::Test, protected services_test::ServicesFixture {
protected:
    int Mentions(const std::string& hook) {
        const auto texts = LoggedTexts();
        return static_cast<int>(std::count_if(texts.begin(), texts.end(), [&](const std::string& t) {
            return t.find(hook + " is not bound") != std::string::npos;
        }));
    }
};

TEST_F(UnboundHookTest, AHookNobodyBoundIsAnErrorSaidOncePerRun) {
    EXPECT_FALSE(FirstSaveGate::IsOpen());
    EXPECT_FALSE(FirstSaveGate::IsOpen());
    EXPECT_EQ(Constants::GetMaxmumLives(), 5);
    CrashReports::Record("name", "reason", "trace");
    EXPECT_EQ(Mentions("FirstSaveGate::Bind"), 1);
    EXPECT_EQ(Mentions("Constants::BindPassVip"), 1);
    EXPECT_EQ(Mentions("CrashReports::Bind"), 1);

    // A nickname change with no command factory bound fails at once instead of sending nothing.
    testing_support::FrameStepper frames;
    bool answered = false, succeeded = true;
    HelperLocator::UserAccountHelper().ChangeAvatar("avatar_2", [&](bool success) {
        answered = true;
        succeeded = success;
    });
    EXPECT_TRUE(answered);
    EXPECT_FALSE(succeeded);
    EXPECT_EQ(Mentions("UserAccountHelper::SetNicknameFactory"), 1);

    // Bound, it is quiet; a new run says it again.
    FirstSaveGate::Bind([] { return true; });
    EXPECT_TRUE(FirstSaveGate::IsOpen());
    EXPECT_TRUE(UnboundHook::Reported("FirstSaveGate::Bind"));
    FirstSaveGate::Bind(nullptr);
    engine::StaticReset::ResetAll();
    EXPECT_FALSE(UnboundHook::Reported("FirstSaveGate::Bind"));
}

}  // namespace
}  // namespace game
