#include <gtest/gtest.h>

#include <string>

#include "game/framework/prefs/StoredPrefs.h"
#include "game/meta/vip/VIPDialog.h"
#include "game/meta/vip/WeeklyVip.h"
#include "game/services/data/GameConstants.h"
#include "game/services/persistence/IDataPersister.h"
#include "game/services/time/TimeHelper.h"
#include "tests/meta/DailyFixture.h"

using namespace game;

namespace meta_tests {

namespace {

class WeeklyVipTest : public DailyFixture {
protected:
    VIPDialog* Open(std::function<void()> onCancel = nullptr) {
        manager->ShowVIPDialog(std::move(onCancel));
        Settle();
        return Active<VIPDialog>();
    }
    // Opens the dialog, claims and lets the popup go; true when the claim paid.
    bool ClaimToday() {
        const int before = Coins();
        VIPDialog* d = Open();
        if (!d) {
            return false;
        }
        Press(d, "Holder/Panel/GetBtn");
        Settle(3.5);
        if (VIPDialog* still = Active<VIPDialog>()) {
            still->CancelClicked();
            Settle();
        }
        return Coins() == before + GameConstants::FreeVipClaimCoins;
    }
};

TEST_F(WeeklyVipTest, BoughtThenClaimedOnceADayForItsWeekAndRefusedAfterItsEnd) {
    VIPDialog* d = Open();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(Shown(d, "Holder/Panel/BuyBtn"));
    EXPECT_FALSE(Shown(d, "Holder/Panel/GetBtn"));
    Press(d, "Holder/Panel/BuyBtn");
    EXPECT_TRUE(d->PurchasePending());
    Press(d, "Holder/Panel/BuyBtn");  // ignored while the store answers
    Answer();
    EXPECT_EQ(bought, std::vector<std::string>{std::string(GameConstants::WeeklyVipSKU)});
    EXPECT_EQ(WeeklyVip::SecondsLeft(), GameConstants::WeeklyVipDurationTime);
    EXPECT_FALSE(Shown(d, "Holder/Panel/BuyBtn"));
    EXPECT_TRUE(Shown(d, "Holder/Panel/GetBtn"));
    EXPECT_TRUE(Shown(d, "Holder/Panel/Clock"));
    // A second purchase while the week runs is refused at the button.
    d->WeekBtn();
    EXPECT_TRUE(Toast("already have"));
    d->CancelClicked();
    Settle();

    const InventoryItemType item = VIPDialog::DailyItem();
    ASSERT_NE(item, InventoryItemType::None);
    // The day of the purchase and the six after it: one claim each, a second one the same day refused.
    for (int day = 0; day < 7; ++day) {
        const int items = Count(item);
        EXPECT_TRUE(ClaimToday()) << "day " << day;
        EXPECT_EQ(Count(item), items + 1) << "day " << day;
        const int coins = Coins();
        d = Open();
        EXPECT_TRUE(Shown(d, "Holder/Panel/GetBtn/Mask"));
        EXPECT_TRUE(Shown(d, "Holder/Panel/TomorrowText"));
        Press(d, "Holder/Panel/GetBtn");
        EXPECT_TRUE(Toast("Come back tomorrow"));
        EXPECT_EQ(Coins(), coins);
        d->CancelClicked();
        Settle();
        NextDay();
    }
    // A week and a day later the VIP has ended: the buy button is back, the claim pays nothing.
    EXPECT_FALSE(WeeklyVip::IsActive());
    d = Open();
    EXPECT_TRUE(Shown(d, "Holder/Panel/BuyBtn"));
    EXPECT_FALSE(Shown(d, "Holder/Panel/GetBtn"));
    const int coins = Coins();
    d->OnClickGet();
    EXPECT_EQ(Coins(), coins);
    EXPECT_TRUE(Toast("VipEnded"));
}

TEST_F(WeeklyVipTest, ADialogLeftOpenPastTheEndRefusesTheClaimAndOffersTheBuyAgain) {
    HelperLocator::GetIDataPersister().SetVIP(TimeHelper::GetServerTimeUTC().AddSeconds(5), true);
    VIPDialog* d = Open();
    ASSERT_TRUE(Shown(d, "Holder/Panel/GetBtn"));
    clock.Advance(10);
    const int coins = Coins();
    Press(d, "Holder/Panel/GetBtn");
    EXPECT_EQ(Coins(), coins);
    EXPECT_FALSE(WeeklyVip::ClaimedToday());
    EXPECT_TRUE(Toast("VipEnded"));
    EXPECT_TRUE(Shown(d, "Holder/Panel/BuyBtn"));
    EXPECT_FALSE(Shown(d, "Holder/Panel/GetBtn"));
    EXPECT_EQ(Active<VIPDialog>(), d);
}

TEST_F(WeeklyVipTest, TheCountdownHandsTheDialogBackToTheBuyButtonWhenTheWeekRunsOut) {
    HelperLocator::GetIDataPersister().SetVIP(TimeHelper::GetServerTimeUTC().AddSeconds(3), true);
    VIPDialog* d = Open();
    EXPECT_TRUE(Shown(d, "Holder/Panel/Clock"));
    clock.Advance(4);
    Settle(1.2);
    EXPECT_FALSE(Shown(d, "Holder/Panel/Clock"));
    EXPECT_TRUE(Shown(d, "Holder/Panel/BuyBtn"));
}

TEST_F(WeeklyVipTest, AFailedPurchaseChangesNothingAndAPurchaseAnsweredAfterTheDialogClosedStillCounts) {
    Script(false);
    VIPDialog* d = Open();
    Press(d, "Holder/Panel/BuyBtn");
    Answer();
    EXPECT_TRUE(Toast("Purchase Failed"));
    EXPECT_FALSE(WeeklyVip::IsActive());
    EXPECT_FALSE(d->PurchasePending());

    Script(true);
    Press(d, "Holder/Panel/BuyBtn");
    d->CancelClicked();
    Settle();
    Answer();
    EXPECT_EQ(Active<VIPDialog>(), nullptr);
    EXPECT_TRUE(WeeklyVip::IsActive());
}

TEST_F(WeeklyVipTest, TheClaimGrantsBeforeThePopupAndTheOpenersActionRunsWhenThePopupCloses) {
    WeeklyVip::Activate();
    int closed = 0;
    VIPDialog* d = Open([&] { ++closed; });
    const int coins = Coins();
    Press(d, "Holder/Panel/GetBtn");
    EXPECT_EQ(Coins(), coins + GameConstants::FreeVipClaimCoins);
    EXPECT_TRUE(WeeklyVip::ClaimedToday());
    Settle(0.5);
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(Popup()->Count->text(), "+1");
    EXPECT_EQ(closed, 0);
    Settle(3.0);
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(Active<VIPDialog>(), nullptr);
}

// The claim compares whole dates: a month later to the day is a new day; an older save that kept only
// the day of the month compares it as before.
TEST_F(WeeklyVipTest, ANewDayIsTheWholeDate) {
    WeeklyVip::MarkClaimedToday();
    EXPECT_TRUE(WeeklyVip::ClaimedToday());
    clock.Advance(86400.0 * 31);  // 10 April
    EXPECT_FALSE(WeeklyVip::ClaimedToday());
    StoredPrefs::DeleteKey(WeeklyVip::kClaimDateKey);
    StoredPrefs::SetInt(WeeklyVip::kClaimDayKey, 10);
    EXPECT_TRUE(WeeklyVip::ClaimedToday());
}

TEST_F(WeeklyVipTest, Screenshots) {
    VIPDialog* d = Open();
    ASSERT_NE(d, nullptr);
    // The panel's white shows in the middle, the buy button's green at its foot.
    const engine::Color panel = Pixel(360, 870);
    EXPECT_GT(panel.r + panel.g + panel.b, 2.4f);
    Shot("vip_before_purchase");
    d->WeekBtn();
    Answer();
    Settle(1.3);
    const engine::Color claim = Pixel(200, 1045);
    EXPECT_GT(claim.g, claim.r + 0.2f);
    EXPECT_TRUE(Shown(d, "Holder/Panel/Clock"));
    Shot("vip_claim_open");
}

}  // namespace

}  // namespace meta_tests
