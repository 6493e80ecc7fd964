#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/framework/prefs/StoredPrefs.h"
#include "game/meta/wheel/Turn.h"
#include "game/meta/wheel/TurnGroup.h"
#include "game/services/data/GameConstants.h"
#include "game/services/data/WheelPrizeData.h"
#include "game/services/time/CountDown.h"
#include "game/services/time/DailyRollover.h"
#include "game/services/time/TimeHelper.h"
#include "tests/meta/DailyFixture.h"

namespace meta_tests {
namespace {

using game::InventoryItemType;
using game::PrizeType;
using game::Turn;

class PrizeWheelTest : public DailyFixture {
protected:
    Turn* Open() {
        manager->ShowTurnDialog();
        Settle();
        Turn* wheel = Active<Turn>();
        EXPECT_NE(wheel, nullptr);
        return wheel;
    }
    // Steps frames of dt until the wheel rests; false when it has not stopped after a minute of play.
    bool SpinToStop(Turn* wheel, double dt) {
        for (int i = 0; i < static_cast<int>(60.0 / dt) && wheel->OnPlay; ++i) {
            frames.Step(dt);
        }
        return !wheel->OnPlay;
    }
    static float Into(const Turn& wheel) {
        float d = wheel.AngleZ - wheel.Min;
        return d < 0.f ? d + 360.f : d;
    }
    static int Won(int slot) { return game::StoredPrefs::GetInt(Turn::TurnKey(slot), -1); }
    void GrantVip(double seconds) {
        Persister().SetVIP(game::TimeHelper::GetServerTimeUTC().AddSeconds(seconds), true);
    }
};

// Every open slot takes as many of the draw's numbers as it weighs, however many slots were won before.
TEST_F(PrizeWheelTest, TheDrawWeighsEveryOpenSlot) {
    auto table = Persister().GetWheelPrizeData();
    ASSERT_EQ(table->wheel_prize_data.size(), 8u);
    const std::vector<std::vector<PrizeType>> cases = {
        {PrizeType::One, PrizeType::Two, PrizeType::Three, PrizeType::Four, PrizeType::Five, PrizeType::Six,
         PrizeType::Seven, PrizeType::Eight},
        {PrizeType::Two, PrizeType::Three, PrizeType::Five, PrizeType::Eight},  // slot 0 already won
        {PrizeType::Eight},
    };
    for (const auto& remain : cases) {
        const int total = Turn::TotalWeight(remain, table.get());
        std::map<int, int> hits;
        for (int r = 0; r < total; ++r) {
            ++hits[Turn::RandomProp(remain, table.get(), r)];
        }
        int expectedTotal = 0;
        for (std::size_t i = 0; i < remain.size(); ++i) {
            const int weight = table->wheel_prize_data[static_cast<std::size_t>(remain[i])].weight;
            expectedTotal += weight;
            EXPECT_EQ(hits[static_cast<int>(i)], weight) << "slot " << static_cast<int>(remain[i]);
        }
        EXPECT_EQ(total, expectedTotal);
    }
}

// A day of eight spins: coins, the VIP's two, videos with their 600 s rest; every slot is won once, each
// prize lands in the inventory, and a ninth spin is refused.
TEST_F(PrizeWheelTest, EightSpinsADayByCoinsVipAndVideoWinEachSlotOnce) {
    SetCoins(2000);
    GrantVip(7 * 86400.0);
    Turn* wheel = Open();
    ASSERT_NE(wheel, nullptr);
    wheel->Rng = game::RandomGenerator(7);
    EXPECT_EQ(Turn::SpinsLeft(), 8);
    EXPECT_EQ(wheel->VIPBtnTime->text(), "VIP(2/2)");
    EXPECT_EQ(wheel->AdsText->text(), "Spin");
    Shot("wheel_open");

    auto table = Persister().GetWheelPrizeData();
    std::map<InventoryItemType, int> expected;
    for (auto type : {InventoryItemType::Tnt, InventoryItemType::Puzzle, InventoryItemType::Hammer,
                      InventoryItemType::LaserBall, InventoryItemType::Thunder}) {
        expected[type] = Count(type);
    }
    int coinPrizes = 0;
    std::set<int> won;
    int coinSpins = 0;
    const auto spin = [&](const char* button) {
        const int before = Turn::SpinsLeft();
        Press(wheel, std::string("Holder/Panel/") + button);
        // The video's answer comes a few frames later.
        for (int i = 0; i < 10 && !wheel->OnPlay; ++i) {
            frames.Step();
        }
        ASSERT_TRUE(wheel->OnPlay) << button;
        const int k = wheel->Spinning();
        ASSERT_TRUE(won.insert(k).second) << "slot " << k << " won twice";
        EXPECT_EQ(Turn::SpinsLeft(), before - 1);
        const auto& info = table->wheel_prize_data[static_cast<std::size_t>(k)];
        if (info.type == 1) {
            coinPrizes += info.amount;
        } else {
            expected[static_cast<InventoryItemType>(info.type)] += info.amount;
        }
        ASSERT_TRUE(SpinToStop(wheel, 1.0 / 60.0));
        EXPECT_EQ(Won(k), 1);
        EXPECT_TRUE(wheel->Slots[static_cast<std::size_t>(k)]->Select->activeSelf());
    };
    spin("VIPBtn");
    spin("VIPBtn");
    EXPECT_EQ(wheel->VIPBtnTime->text(), "VIP(0/2)");
    EXPECT_EQ(Record()->TodayTurnCount, 0);
    spin("ADSButton");
    EXPECT_EQ(wheel->AdsText->text(), "10:00");
    EXPECT_TRUE(wheel->AdsMAsk->activeSelf());
    // Resting: neither the video button nor the spent VIP spins start anything.
    Press(wheel, "Holder/Panel/ADSButton");
    Press(wheel, "Holder/Panel/VIPBtn");
    frames.Steps(5);
    EXPECT_FALSE(wheel->OnPlay);
    for (int i = 0; i < 4; ++i, ++coinSpins) {
        spin("DiamondBtn");
    }
    Shot("wheel_after_spins");
    clock.Advance(600.0);
    frames.Run(1.1);
    EXPECT_EQ(wheel->AdsText->text(), "Spin");
    EXPECT_FALSE(wheel->AdsMAsk->activeSelf());
    spin("ADSButton");

    EXPECT_EQ(won.size(), 8u);
    EXPECT_EQ(Turn::SpinsLeft(), 0);
    EXPECT_TRUE(wheel->Remain.empty());
    for (int k = 0; k < 8; ++k) {
        EXPECT_TRUE(wheel->Slots[static_cast<std::size_t>(k)]->Mask->activeSelf() ||
                    wheel->Slots[static_cast<std::size_t>(k)]->Select->activeSelf());
    }
    EXPECT_EQ(Coins(), 2000 - coinSpins * Turn::kSpinPrice + coinPrizes);
    for (const auto& [type, n] : expected) {
        EXPECT_EQ(Count(type), n) << static_cast<int>(type);
    }
    // A ninth spin: "Come back tomorrow", nothing paid.
    Press(wheel, "Holder/Panel/DiamondBtn");
    EXPECT_FALSE(wheel->OnPlay);
    EXPECT_EQ(Coins(), 2000 - coinSpins * Turn::kSpinPrice + coinPrizes);

    // The next day opens every slot and the eight spins again.
    clock.Advance(86400.0);
    Press(wheel, "Holder/Panel/CloseBtn");
    Settle();
    wheel = Open();
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(Turn::SpinsLeft(), 8);
    EXPECT_EQ(wheel->Remain.size(), 8u);
    EXPECT_EQ(Record()->TodayTurnCount, 2);
}

// At 60, 25 and 10 frames per second the wheel always comes to rest 22 to 32 degrees into the drawn
// slot's sector, from any angle it starts at.
TEST_F(PrizeWheelTest, TheWheelStopsInsideTheDrawnSectorAtAnyFrameRate) {
    SetCoins(100000);
    Turn* wheel = Open();
    ASSERT_NE(wheel, nullptr);
    int day = 0;
    for (double dt : {1.0 / 60.0, 0.04, 0.1}) {
        for (int i = 0; i < (dt < 0.03 ? 4 : 8); ++i) {
            if (Turn::SpinsLeft() == 0) {
                clock.Advance(86400.0);
                ++day;
                wheel->Init();
            }
            wheel->Rng = game::RandomGenerator(100 * day + i);
            wheel->RotateObj->transform()->setLocalEulerAngles({0.f, 0.f, static_cast<float>(i * 37 % 360)});
            Press(wheel, "Holder/Panel/DiamondBtn");
            ASSERT_TRUE(wheel->OnPlay);
            const int k = wheel->Spinning();
            ASSERT_TRUE(SpinToStop(wheel, dt)) << "dt " << dt << " spin " << i;
            EXPECT_FLOAT_EQ(wheel->Min, 135.f - 45.f * static_cast<float>(k));
            EXPECT_GT(Into(*wheel), Turn::kStopFrom) << "dt " << dt << " slot " << k;
            EXPECT_LT(Into(*wheel), Turn::kStopTo) << "dt " << dt << " slot " << k;
            EXPECT_FLOAT_EQ(Turn::Normalise(wheel->RotateObj->transform()->localEulerAngles().z),
                            wheel->AngleZ);
        }
    }
}

// The price and the prize are written when the spin starts, so leaving the game mid-spin keeps both.
TEST_F(PrizeWheelTest, AQuitDuringTheSpinKeepsThePrizeDecidedAtItsStart) {
    SetCoins(500);
    Turn* wheel = Open();
    ASSERT_NE(wheel, nullptr);
    Press(wheel, "Holder/Panel/DiamondBtn");
    ASSERT_TRUE(wheel->OnPlay);
    const int k = wheel->Spinning();
    auto info = Persister().GetWheelPrizeData()->wheel_prize_data[static_cast<std::size_t>(k)];
    const auto type = static_cast<InventoryItemType>(info.type);
    const int expected = type == InventoryItemType::Coin ? 300 + info.amount : Count(type);
    frames.Steps(30);
    ASSERT_TRUE(wheel->OnPlay);
    // Mid-spin the slot keeps its face.
    EXPECT_FALSE(wheel->Slots[static_cast<std::size_t>(k)]->Mask->activeSelf());

    testing_support::StopSaveFileServices();
    testing_support::StartSaveFileServices(dir.path());
    EXPECT_EQ(Won(k), 1);
    EXPECT_EQ(Turn::SpinsLeft(), 7);
    EXPECT_EQ(Count(type), expected);
    if (type != InventoryItemType::Coin) {
        EXPECT_EQ(Coins(), 300);
    }
}

// A VIP spin that ends after midnight finds the new day at its stop: the slots, the eight spins and
// the two VIP spins all come back.
TEST_F(PrizeWheelTest, ANewDayFoundAtTheStopGivesBackTheVipSpins) {
    clock.Advance(11 * 3600.0 + 59 * 60.0 + 59.0);  // 23:59:59
    GrantVip(7 * 86400.0);
    Turn* wheel = Open();
    ASSERT_NE(wheel, nullptr);
    Press(wheel, "Holder/Panel/VIPBtn");
    ASSERT_TRUE(wheel->OnPlay);
    EXPECT_EQ(Record()->TodayTurnCount, 1);
    clock.Advance(5.0);
    ASSERT_TRUE(SpinToStop(wheel, 1.0 / 60.0));
    EXPECT_EQ(Record()->TodayTurnCount, 2);
    EXPECT_EQ(Turn::SpinsLeft(), 8);
    EXPECT_EQ(wheel->Remain.size(), 8u);
    EXPECT_EQ(wheel->VIPBtnTime->text(), "VIP(2/2)");

    // A month later to the day is a new day too.
    Press(wheel, "Holder/Panel/VIPBtn");
    ASSERT_TRUE(SpinToStop(wheel, 1.0 / 60.0));
    EXPECT_EQ(Turn::SpinsLeft(), 7);
    clock.Advance(31 * 86400.0);  // 10 March to 10 April
    wheel->Init();
    EXPECT_EQ(Turn::SpinsLeft(), 8);
}

// A wheel left open over midnight with every spin and both VIP spins used gives the new day's at the
// next press.
TEST_F(PrizeWheelTest, AWheelOpenOverMidnightSpinsForTheNewDay) {
    clock.Advance(game::CountDown::Instance()->GetTomorrwTime() - 5.0);
    GrantVip(7 * 86400.0);
    Turn* wheel = Open();
    ASSERT_NE(wheel, nullptr);
    Persister().SetTurnCount(0, true);
    auto record = Record();
    record->TodayTurnCount = 0;
    Persister().SetSaveData(record, true);
    for (int i = 0; i < Turn::kSlots; ++i) {
        game::StoredPrefs::SetInt(Turn::TurnKey(i), 1);
    }
    clock.Advance(10.0);  // past midnight, the wheel still open
    Press(wheel, "Holder/Panel/VIPBtn");
    EXPECT_TRUE(wheel->OnPlay) << "a VIP spin of the new day";
    EXPECT_EQ(Record()->TodayTurnCount, game::GameConstants::TurnVipCount - 1);
    EXPECT_EQ(wheel->Remain.size(), static_cast<std::size_t>(Turn::kSlots));
    ASSERT_TRUE(SpinToStop(wheel, 1.0 / 60.0));
    EXPECT_EQ(Turn::SpinsLeft(), game::DailyRollover::kSpinsPerDay - 1);
}

// Without VIP time the label reads "VIP" and the button leads to the VIP dialog; without the coins the
// wheel gives way to the notice, and a video not watched to the end spins nothing.
TEST_F(PrizeWheelTest, RefusedSpinsCostNothing) {
    SetCoins(150);
    Turn* wheel = Open();
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(wheel->VIPBtnTime->text(), "VIP");
    Video(true, false);
    Press(wheel, "Holder/Panel/ADSButton");
    frames.Steps(5);
    EXPECT_FALSE(wheel->OnPlay);
    EXPECT_EQ(Turn::SpinsLeft(), 8);
    EXPECT_EQ(Persister().GetTurnAdsTurn(), engine::DateTime::MinValue());
    Video(false, true);
    Press(wheel, "Holder/Panel/ADSButton");
    frames.Steps(5);
    EXPECT_FALSE(wheel->OnPlay);

    Press(wheel, "Holder/Panel/DiamondBtn");
    EXPECT_FALSE(wheel->OnPlay);
    EXPECT_EQ(Coins(), 150);
    EXPECT_EQ(Turn::SpinsLeft(), 8);
    Settle();
    EXPECT_EQ(Active<Turn>(), nullptr);
}

// A video watched to its end after the wheel closed still spins once: the prize is drawn, granted and
// shown in the popup, and the video button rests.
TEST_F(PrizeWheelTest, AVideoEndingAfterTheWheelClosedStillSpins) {
    Turn* wheel = Open();
    ASSERT_NE(wheel, nullptr);
    Press(wheel, "Holder/Panel/ADSButton");
    Press(wheel, "Holder/Panel/ADSButton");  // ignored while the video is pending
    engine::Ref<Turn> gone = wheel;
    Press(wheel, "Holder/Panel/CloseBtn");
    Settle();
    ASSERT_EQ(gone.get(), nullptr);
    Answer();
    frames.Steps(3);
    EXPECT_EQ(Turn::SpinsLeft(), 7);
    int won = 0;
    for (int k = 0; k < Turn::kSlots; ++k) {
        won += Won(k) == 1 ? 1 : 0;
    }
    EXPECT_EQ(won, 1);
    EXPECT_NE(Persister().GetTurnAdsTurn(), engine::DateTime::MinValue());
    EXPECT_NE(Popup(), nullptr);
}

}  // namespace
}  // namespace meta_tests
