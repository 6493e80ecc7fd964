/*
 * Checks that the locator returns the same object on repeated calls, that a service whose maker is
 * not bound throws, and that services which find each other through the locator share its
 * instances.
 */
#include "game/services/HelperLocator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "game/framework/crash/ICrashReportHelper.h"
#include "game/services/SessionDataHelper.h"
#include "game/services/account/EssentialDataHelper.h"
#include "game/services/events/NotificationCenter.h"
#include "tests/services/ServicesTestSupport.h"

namespace {

using game::HelperLocator;

class HelperLocatorTest : public ::testing::Test, protected services_test::ServicesFixture {};

// Addresses are compared, so a getter that built an equal but new object on each call would fail.
TEST_F(HelperLocatorTest, EachGetterHandsOutOneInstance) {
    EXPECT_EQ(&HelperLocator::GetNotificationCenter(), &HelperLocator::GetNotificationCenter());
    EXPECT_EQ(&HelperLocator::SessionDataHelper(), &HelperLocator::SessionDataHelper());
    EXPECT_EQ(&HelperLocator::GetCrashReportHelper(), &HelperLocator::GetCrashReportHelper());
    EXPECT_EQ(&HelperLocator::EssentialDataHelper(), &HelperLocator::EssentialDataHelper());
}

TEST_F(HelperLocatorTest, TheShellsStartUpServiceIsAnErrorUntilTheShellBindsItsMaker) {
    EXPECT_THROW(HelperLocator::GameStarterHelper(), std::logic_error);
}

TEST_F(HelperLocatorTest, AServiceReachedFromAnotherServiceIsTheLocatorsOne) {
    // The run flags subscribe to the hub the locator holds, making it if needed.
    auto& session = HelperLocator::SessionDataHelper();
    session.Init();
    // The flag is raised after Init, so the login event sent through the locator's hub is what
    // clears it.
    session.ForceSendTicket = true;
    HelperLocator::GetNotificationCenter().TriggerSornLoginFinished(true);
    EXPECT_FALSE(session.ForceSendTicket);
}

}  // namespace
