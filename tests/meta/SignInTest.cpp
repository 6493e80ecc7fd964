#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/meta/signin/Sign.h"
#include "game/meta/signin/SignItem.h"
#include "game/services/data/DailyCheckInData.h"
#include "game/services/persistence/IDataPersister.h"
#include "game/services/time/NewDayRule.h"
#include "game/services/time/TimeHelper.h"
#include "tests/meta/DailyFixture.h"

using namespace game;

namespace meta_tests {

namespace {

class SignInTest : public DailyFixture {
protected:
    static IDataPersister& Persister() { return HelperLocator::GetIDataPersister(); }
    static int DailyDay() { return Persister().GetSaveData()->DailyDay; }
    // The first reward of cycle day i (0-based) as the table has it.
    static std::pair<InventoryItemType, int> First(int i) {
        const RewardInfo& r = Persister().GetDailyCheckInData()->daily_prize_data.at(i).rewards.at(0);
        return {static_cast<InventoryItemType>(r.id), r.amount};
    }
    Sign* Open(std::function<void()> cancel = nullptr) {
        manager->ShowSign_inDialog(std::move(cancel));
        Settle();
        return Active<Sign>();
    }
    void CloseIfOpen() {
        if (Sign* d = Active<Sign>()) {
            d->CancelClicked();
        }
        Settle(3.5);
    }
};

// Ten days with two missed: each claim takes the next day of the cycle, the fourth is doubled by a video,
// the seventh closes the cycle and the day after it starts over.
TEST_F(SignInTest, TenDaysWithAVideoDoublingOneDay) {
    std::vector<int> cycleDays;
    int claims = 0;
    for (int day = 0; day < 10; ++day) {
        if (day == 2 || day == 5) {
            NextDay();
            continue;
        }
        Sign* d = Open();
        ASSERT_NE(d, nullptr) << "day " << day;
        const int next = DailyDay() == 7 ? 0 : DailyDay();
        EXPECT_TRUE(Shown(d, "Holder/Panel/ClickBtn"));
        EXPECT_FALSE(Shown(d, "Holder/Panel/ClickBtn/Mask"));
        const auto [type, amount] = First(next);
        const int before = Count(type);
        const bool video = claims == 3;
        Press(d, video ? "Holder/Panel/AdsBtn" : "Holder/Panel/ClickBtn");
        if (video) {
            EXPECT_EQ(Count(type), before);  // paid only when the video ends
            Answer();
        }
        EXPECT_EQ(Count(type), before + amount * (video ? 2 : 1)) << "day " << day;
        cycleDays.push_back(next + 1);
        ++claims;
        Settle(0.5);
        ASSERT_NE(Popup(), nullptr);
        EXPECT_EQ(Popup()->Count->text(), "+" + std::to_string(amount * (video ? 2 : 1)));
        CloseIfOpen();

        // The same day again: refused with a toast, nothing paid.
        d = Open();
        EXPECT_TRUE(Shown(d, "Holder/Panel/ClickBtn/Mask"));
        EXPECT_TRUE(Shown(d, "Holder/Panel/TomorrowText"));
        const int coins = Coins();
        d->Claim();
        d->ADSClaim();
        EXPECT_TRUE(Toast("Come back tomorrow"));
        EXPECT_EQ(Coins(), coins);
        if (DailyDay() == 7) {
            for (const auto& cell : d->ItemList) {
                EXPECT_TRUE(cell->Right->activeSelf());
            }
        }
        CloseIfOpen();
        NextDay();
    }
    EXPECT_EQ(cycleDays, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 1}));
    EXPECT_EQ(DailyDay(), 1);
}

TEST_F(SignInTest, TheVideoDoublesEveryRewardOfTheDay) {
    // Day 4 has two rewards.
    auto sd = Persister().GetSaveData();
    sd->DailyDay = 3;
    Persister().SetSaveData(sd, true);
    const auto& rewards = Persister().GetDailyCheckInData()->daily_prize_data.at(3).rewards;
    ASSERT_EQ(rewards.size(), 2u);
    std::vector<int> before;
    for (const RewardInfo& r : rewards) {
        before.push_back(Count(static_cast<InventoryItemType>(r.id)));
    }
    Open()->ADSClaim();
    Answer();
    for (std::size_t k = 0; k < rewards.size(); ++k) {
        EXPECT_EQ(Count(static_cast<InventoryItemType>(rewards[k].id)), before[k] + 2 * rewards[k].amount);
    }
    EXPECT_EQ(DailyDay(), 4);
}

TEST_F(SignInTest, AVideoThatIsMissingOrNotWatchedPaysNothing) {
    Script(true, false);
    Sign* d = Open();
    d->ADSClaim();
    EXPECT_TRUE(Toast("NoAds"));
    EXPECT_FALSE(d->VideoPending());
    Script(true, true, false);
    d->ADSClaim();
    Answer();
    EXPECT_TRUE(Toast("NoCompleteViewAds"));
    EXPECT_EQ(DailyDay(), 0);
    EXPECT_FALSE(Sign::ClaimedToday());
    EXPECT_EQ(Active<Sign>(), d);
}

// The video's claim is decided when it ends: a day claimed while it played is not paid again, and a video
// that ends after midnight pays the next day once.
TEST_F(SignInTest, TheVideoClaimRechecksTheDayWhenTheVideoEnds) {
    Sign* d = Open();
    d->ADSClaim();
    ASSERT_TRUE(d->VideoPending());
    d->Claim();  // taps wait for the video
    EXPECT_EQ(DailyDay(), 0);
    // Meanwhile today's day was taken elsewhere.
    auto sd = Persister().GetSaveData();
    sd->DailyDay = 1;
    Persister().SetSaveData(sd, true);
    Persister().SetSign(TimeHelper::LocalTimeNow(), true);
    const int coins = Coins();
    Answer();
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(DailyDay(), 1);
    EXPECT_TRUE(Toast("Come back tomorrow"));
    CloseIfOpen();

    // A video started a second before midnight ends on the next day: that day is paid, once.
    const engine::DateTime local = NewDayRule::LocalNow();
    clock.Advance(86400.0 - (local.Hour() * 3600 + local.Minute() * 60 + local.Second()) - 1);
    ASSERT_TRUE(Sign::ClaimedToday());
    d = Open();
    clock.Advance(2);
    d->ADSClaim();
    const auto [type, amount] = First(1);
    const int before = Count(type);
    Answer();
    EXPECT_EQ(Count(type), before + 2 * amount);
    EXPECT_EQ(DailyDay(), 2);
}

TEST_F(SignInTest, TheOpenersActionRunsOnceWhenThePopupCloses) {
    int ran = 0;
    Sign* d = Open([&] { ++ran; });
    d->Claim();
    Settle(0.5);
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(Active<Sign>(), nullptr);
    Settle(3.0);
    EXPECT_EQ(ran, 1);
    // Closed without a claim, the action runs with the close.
    NextDay();
    Open([&] { ++ran; })->CancelClicked();
    Settle();
    EXPECT_EQ(ran, 2);
}

TEST_F(SignInTest, ANewDayIsTheWholeDateAndABadStoredDayIsBroughtIntoRange) {
    Open()->Claim();
    CloseIfOpen();
    clock.Advance(86400.0 * 31);  // the same day of the next month
    EXPECT_FALSE(Sign::ClaimedToday());
    for (int bad : {-3, 12}) {
        auto sd = Persister().GetSaveData();
        sd->DailyDay = bad;
        Persister().SetSaveData(sd, true);
        Sign* d = Open();
        ASSERT_NE(d, nullptr);
        EXPECT_GE(DailyDay(), 0);
        EXPECT_LE(DailyDay(), 7);
        d->CancelClicked();
        Settle();
    }
}

TEST_F(SignInTest, Screenshots) {
    Sign* d = Open();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->ItemList[0]->Background->sprite(), d->LightBg);
    EXPECT_EQ(d->ItemList[0]->Count[0]->text(), "100");
    EXPECT_EQ(d->ItemList[3]->Count[1]->text(), "x1");
    EXPECT_EQ(d->ItemList[6]->Count[2]->text(), "x2");
    Shot("signin_first_day");
    d->CancelClicked();
    Settle();
    for (int i = 0; i < 3; ++i) {
        Open()->Claim();
        CloseIfOpen();
        NextDay();
    }
    d = Open();
    // The claimed cells are shaded with their tick, today's fourth is lit.
    EXPECT_TRUE(d->ItemList[2]->Right->activeSelf());
    EXPECT_EQ(d->ItemList[3]->Background->sprite(), d->LightBg);
    Shot("signin_fourth_day");
    d->Claim();
    Settle(0.9);
    Shot("signin_claim_popup");
}

}  // namespace

}  // namespace meta_tests
