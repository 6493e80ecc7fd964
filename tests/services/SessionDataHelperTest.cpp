/*
 * Checks the starting values of the session flags and that a successful login, but not a failed
 * one, clears ForceSendTicket.
 */
#include "game/services/SessionDataHelper.h"

#include <gtest/gtest.h>

#include "game/services/HelperLocator.h"
#include "game/services/events/NotificationCenter.h"

namespace {

TEST(SessionDataHelperTest, StartsClearedAndInitSubscribesOnceToTheLoginResult) {
    game::SessionDataHelper session;  // a fresh one, beside the locator's
    EXPECT_FALSE(session.NewComer);
    EXPECT_FALSE(session.IsFirstTimeSaveCalled);
    EXPECT_EQ(session.FocusSessionId, 0);
    EXPECT_EQ(session.BundleCacheDate.Ticks(), 0);

    auto& hub = game::HelperLocator::GetNotificationCenter();
    // The hub is shared and may already have subscribers, so the test compares against the count
    // before Init. Two Init calls may add only one.
    const std::size_t before = hub.OnSornLoginFinished.Count();
    session.Init();
    session.Init();
    EXPECT_EQ(hub.OnSornLoginFinished.Count(), before + 1);

    session.ForceSendTicket = true;
    hub.TriggerSornLoginFinished(false);
    EXPECT_TRUE(session.ForceSendTicket);
    hub.TriggerSornLoginFinished(true);
    EXPECT_FALSE(session.ForceSendTicket);
}

}  // namespace
