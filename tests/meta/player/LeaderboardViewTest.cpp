/*
 * Fills the leaderboard cache with made-up rows, opens the dialog and checks which row views
 * exist, how tall the scroll content is and what the player's fixed row shows. Rows and Cache
 * prepare the list before Open builds the dialog, and Live turns the panel's current views into
 * row indices that the tests can compare. Later replies are imitated by calling the dialog's
 * updater directly. One test leaves the dialog manager out and drives a bare panel, to show that
 * rows given before its set-up are kept for it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/DateTime.h"
#include "game/meta/leaderboard/LeaderboardDialog.h"
#include "game/meta/leaderboard/LeaderboardPanel.h"
#include "game/meta/leaderboard/LeaderboardRowView.h"
#include "game/meta/leaderboard/MyLeaderBoardRowView.h"
#include "game/services/account/UserAccountHelper.h"
#include "game/services/leaderboard/LeaderboardHelper.h"
#include "tests/meta/player/PlayerPagesFixture.h"

namespace meta_tests {
namespace {

// Rows uses the order as the user id of the other entries, so this must stay above the largest
// list built here (200) to remain unique.
constexpr int kMe = 500;

class LeaderboardViewTest : public PlayerPagesFixture {
protected:
    void SetUp() override {
        PlayerPagesFixture::SetUp();
        BuildHome();
        game::HelperLocator::UserAccountHelper().SetUserId(kMe);
    }
    // count rows; the player stands at order me (none when 0).
    static game::LeaderboardHelper::Rows Rows(int count, int me) {
        game::LeaderboardHelper::Rows rows;
        for (int i = 1; i <= count; ++i) {
            // The numbers fall as the order grows: row 20 gets 280 and 840. Avatars cycle through
            // 1 to 12, so row 11 has avatar_12 and row 12 has avatar_1. Row 2 has markup and a
            // long name for the name checks.
            rows.emplace_back(
                i, i == me ? kMe : i,
                i == 2 ? "<b>Bold</b> and a very long name indeed" : "Player " + std::to_string(i), 300 - i,
                900 - 3 * i, 1, "avatar_" + std::to_string(i % 12 + 1), "1.0", "desktop", "2026-12-01");
        }
        return rows;
    }
    static void Cache(const game::LeaderboardHelper::Rows& rows) {
        game::HelperLocator::LeaderboardHelper().UpdateLeaderboard(engine::DateTime(), rows, 12, {}, 11, {});
    }
    // Runs 0.6 s of frames so the dialog is up before it is read. Callers assert on the pointer
    // before they use it.
    game::LeaderboardDialog* Open() {
        dialogs()->ShowLeaderboardDialog();
        frames.Run(0.6);
        return Active<game::LeaderboardDialog>();
    }
    // Lists the rows that have a view at this moment, not the whole list. Indices count from 0, so
    // order 1 is index 0.
    static std::vector<int> Live(const game::LeaderboardPanel& panel) {
        std::vector<int> rows;
        for (const auto& row : panel.RowViews()) {
            rows.push_back(row->RowNumber);
        }
        return rows;
    }
};

TEST_F(LeaderboardViewTest, RowsAroundThePlayerAreMadeAndTheFixedRowShowsTheRank) {
    Cache(Rows(40, 20));
    game::LeaderboardDialog* d = Open();
    ASSERT_NE(d, nullptr);
    game::LeaderboardPanel* panel = d->GlobalPanel.get();
    ASSERT_NE(panel, nullptr);
    // Orders 20 - 8 .. 20 + 6 as indices, then the edges fill the visible part.
    EXPECT_EQ(Live(*panel).front(), 0);
    // The content is sized for the whole list, 4 + 120 * 40 = 4804, however few rows have views.
    EXPECT_EQ(panel->ScrollContent->sizeDelta().y, 4.f + 120.f * 40.f);
    EXPECT_EQ(panel->MyRow->Rank->text(), "20");
    const auto rows = panel->RowViews();
    ASSERT_FALSE(rows.empty());
    // Medals for the first three; markup in a name is shown as it stands, cut to its length.
    EXPECT_TRUE(rows[0]->SpecialOrder->gameObject()->activeSelf());
    EXPECT_FALSE(rows[0]->Order->gameObject()->activeSelf());
    EXPECT_FALSE(rows[1]->NameText->supportRichText());
    // The cut leaves 20 characters and an ellipsis; the tags count as characters, 11 of them in
    // the bold part.
    EXPECT_EQ(rows[1]->NameText->text(), "<b>Bold</b> and a ve…");
    KeepShot("leaderboard");
}

TEST_F(LeaderboardViewTest, ScrollingAddsAndDropsRowsAtTheEdgesAFewAFrame) {
    Cache(Rows(200, 0));
    game::LeaderboardDialog* d = Open();
    ASSERT_NE(d, nullptr);
    game::LeaderboardPanel* panel = d->GlobalPanel.get();
    // A player who is not in the list gets the list's length with a plus sign instead of a rank.
    EXPECT_EQ(panel->MyRow->Rank->text(), "200+");
    const std::size_t before = panel->RowViews().size();
    // At 120 units a row, this offset brings index 100 to the top of the view.
    panel->ScrollContent->setAnchoredPosition({0.f, 120.f * 100.f});
    frames.Step();
    // At most five changes in one frame.
    EXPECT_LE(panel->RowViews().size(), before + 5);
    frames.Run(1.0);
    const std::vector<int> live = Live(*panel);
    ASSERT_FALSE(live.empty());
    // Index 100 is at the top, so the bounds leave a few rows of margin above it and the visible
    // rows below it.
    EXPECT_GE(live.front(), 97);
    EXPECT_LE(live.back(), 110);
    // Neighbours must differ by exactly one: a gap means a row was not made, a repeat means it was
    // made twice.
    for (std::size_t i = 1; i < live.size(); ++i) {
        EXPECT_EQ(live[i], live[i - 1] + 1);
    }
    KeepShot("leaderboard_scrolled");
}

TEST_F(LeaderboardViewTest, EveryUpdateRefreshesTheFixedRowAndALateReplyTouchesNothingClosed) {
    Cache(Rows(3, 3));
    game::LeaderboardDialog* d = Open();
    ASSERT_NE(d, nullptr);
    engine::Ref<game::LeaderboardPanel> panel(d->GlobalPanel.get());
    // Three rows give 4 + 120 * 3 = 364.
    EXPECT_EQ(panel->ScrollContent->sizeDelta().y, 364.f);
    EXPECT_EQ(panel->MyRow->Rank->text(), "3");
    // Stands for a reply that reaches the open dialog: the player moves from order 3 to order 1,
    // and the fixed row must follow. The number after each list is the player's order there, and
    // -1 goes with the empty lists.
    d->LeaderboardUpdater(Rows(10, 1), 1, {}, -1, {}, -1);
    EXPECT_EQ(panel->MyRow->Rank->text(), "1");
    // The reference turns false once the dialog is destroyed, which the raw pointer cannot show.
    engine::Ref<game::LeaderboardDialog> ref(d);
    d->CancelClicked();
    frames.Run(0.6);
    EXPECT_FALSE(ref);
    // The helper's cache still takes a reply after the close.
    Cache(Rows(5, 2));
    game::HelperLocator::LeaderboardHelper().GetLeaderboardImmediately(
        [](const auto& global, int, const auto&, int, const auto&, int) { EXPECT_EQ(global.size(), 5u); });
}

TEST_F(LeaderboardViewTest, AnEmptyListShowsTheNoticeAndRowsThatCameEarlyWaitForTheSetUp) {
    game::LeaderboardDialog* d = Open();
    ASSERT_NE(d, nullptr);
    game::LeaderboardPanel* panel = d->GlobalPanel.get();
    d->LeaderboardUpdater({}, -1, {}, -1, {}, -1);
    EXPECT_TRUE(panel->NoConnectionWarningGo->activeSelf());
    KeepShot("leaderboard_empty");
    // A panel not set up yet keeps the rows until its set-up.
    engine::GameObject* copy = e().Instantiate("LeaderboardDialog");
    ASSERT_NE(copy, nullptr);
    game::LeaderboardPanel* waiting = copy->GetComponent<game::LeaderboardDialog>()->GlobalPanel.get();
    waiting->PopulateRowData(Rows(4, 2), 2);
    // Users stays empty until InitPanel, which then takes over the kept rows and rank without a
    // second call to PopulateRowData.
    EXPECT_TRUE(waiting->Users.empty());
    waiting->InitPanel();
    EXPECT_EQ(waiting->Users.size(), 4u);
    EXPECT_EQ(waiting->RowViews().size(), 4u);
    EXPECT_EQ(waiting->MyRow->Rank->text(), "2");
}

}  // namespace
}  // namespace meta_tests
