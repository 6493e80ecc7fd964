/*
 * Checks how items are counted, bought, claimed and marked for the next sync. A change goes
 * through InventoryHelper into the persister, which holds both the counts and a table of changed
 * flags; most tests clear the flags, make one change and compare the two. Others cover booster
 * unlock levels, weighted picks, the older balance kept in the framework store, and the package
 * queue with its sync routine. Rules and accounts bound to static services are unbound by the test
 * that bound them.
 */
#include "game/services/inventory/InventoryHelper.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/routine/Yield.h"
#include "game/framework/datastore/DataStoreKey.h"
#include "game/framework/levelplay/LevelPlayHooks.h"
#include "game/framework/net/BackendAccount.h"
#include "game/services/data/CommonUtil.h"
#include "game/services/inventory/InventoryItem.h"
#include "game/services/levelplay/LevelPlayServices.h"
#include "tests/services/inventory/EconomyFixture.h"

namespace game {
namespace {

using T = InventoryItemType;

// Takes the bound services from EconomyFixture, and gtest makes a new object for each test, so
// each one starts on a fresh save.
class InventoryTest : public ::testing::Test, public economy_test::EconomyFixture {
protected:
    // The kinds flagged for the next sync.
    std::vector<T> Changed() {
        std::vector<T> out;
        for (const auto& [type, flag] : persister->GetInventoryDelta()) {
            // An entry may be present but false after a reset, so being in the table is not enough
            // to count as changed.
            if (flag)
                out.push_back(type);
        }
        return out;
    }
};

// Reading a count creates nothing: Hammer reads as 0 and the table stays empty. The first write
// then fills in the nine kinds a new player has and flags them along with Hammer, ten in all.
TEST_F(InventoryTest, FirstWriteOnAFreshSaveFlagsTheNewPlayerKindsAndTheWrittenOne) {
    EXPECT_EQ(inventory.GetInventoryItemCount(T::Hammer), 0);
    EXPECT_TRUE(persister->GetInventory().empty());

    inventory.AddInventoryItem(T::Hammer, 2, "test");

    EXPECT_EQ(inventory.GetInventoryItemCount(T::Hammer), 2);
    EXPECT_EQ(Changed(),
              (std::vector<T>{T::Life, T::UnlimitedLives, T::TreasureLife, T::FortuneWheelLife, T::GiftedLife,
                              T::StarChest, T::Tnt, T::Puzzle, T::Timer, T::Hammer}));
}

// Runs each way of changing a count from a known start. Adding 10 to INT_MAX - 1 stops at INT_MAX,
// and removing 5 from 3 stops at 0. Removing INT_MIN from 5 would add more than an int can hold,
// so it also ends at INT_MAX. A plain set has no lower bound and stores -4 as given.
TEST_F(InventoryTest, EachWriteSetsOneChangedFlagAndCountsNeverWrap) {
    struct Case {
        const char* name;
        int start;
        std::function<void(InventoryHelper&)> op;
        int expected;
    };
    const std::vector<Case> cases = {
        {"add", 3, [](InventoryHelper& i) { i.AddInventoryItem(T::Hammer, 4, "t"); }, 7},
        {"remove", 3, [](InventoryHelper& i) { i.RemoveInventoryItem(T::Hammer, 2, "t"); }, 1},
        {"remove more than held", 3, [](InventoryHelper& i) { i.RemoveInventoryItem(T::Hammer, 5, "t"); }, 0},
        {"add saturates", INT_MAX - 1, [](InventoryHelper& i) { i.AddInventoryItem(T::Hammer, 10, "t"); },
         INT_MAX},
        {"remove of a negative amount saturates", 5,
         [](InventoryHelper& i) { i.RemoveInventoryItem(T::Hammer, INT_MIN, "t"); }, INT_MAX},
        {"booster bought", 1, [](InventoryHelper& i) { i.BoosterBought(T::Hammer, 1); }, 2},
        {"booster added", 1, [](InventoryHelper& i) { i.AddBooster(T::Hammer, 3); }, 4},
        {"booster used", 2, [](InventoryHelper& i) { i.BoosterUsed(T::Hammer, true); }, 1},
        {"booster used at 0", 0, [](InventoryHelper& i) { i.BoosterUsed(T::Hammer, false); }, 0},
        {"set", 9, [](InventoryHelper& i) { i.SetInventoryItemCount(T::Hammer, -4); }, -4},
    };
    for (const auto& c : cases) {
        inventory.SetInventoryItemCount(T::Hammer, c.start);
        // Some coins are put in first, so a booster operation that charged for itself would show
        // up as a balance other than 50.
        inventory.SetInventoryItemCount(T::Coin, 50);
        inventory.ResetInventoryDelta();
        c.op(inventory);
        EXPECT_EQ(inventory.GetInventoryItemCount(T::Hammer), c.expected) << c.name;
        // The flag is set even when the count doesn't move, as in "booster used at 0".
        EXPECT_EQ(Changed(), std::vector<T>{T::Hammer}) << c.name;
        EXPECT_EQ(inventory.GetBalance(), 50) << c.name;
    }
}

// A purchase takes the coins, raises the spending count and sends a notice, or does none of these.
// The price must not be above the balance: 120 coins pay for 120, 119 do not. A free purchase
// leaves the coins alone but is still counted and announced with its full price, and a negative
// price is refused.
TEST_F(InventoryTest, BuyingForCoins) {
    std::vector<std::string> spent;
    notifications.SpendingSucceed.Subscribe(
        [&](const std::string& name, const std::string& state, int amount) {
            spent.push_back(name + "/" + state + "/" + std::to_string(amount));
        });
    struct Case {
        const char* name;
        int coins;
        int price;
        bool isFree;
        bool paid;
        int coinsAfter;
    };
    const std::vector<Case> cases = {
        {"coins equal to the price", 120, 120, false, true, 0},
        {"one coin short", 119, 120, false, false, 119},
        {"free", 10, 120, true, true, 10},
        {"negative price", 10, -50, false, false, 10},
    };
    for (const auto& c : cases) {
        inventory.SetBalance(c.coins, true);
        inventory.ResetInventoryDelta();
        persister->SetSpendingCount(4);
        spent.clear();

        EXPECT_EQ(inventory.BuyBoosterItem(T::Hammer, State::PreGame, c.price, c.isFree, nullptr), c.paid)
            << c.name;

        EXPECT_EQ(inventory.GetBalance(), c.coinsAfter) << c.name;
        EXPECT_EQ(inventory.GetInventoryItemCount(T::Hammer), 0) << c.name << ": the caller adds the item";
        EXPECT_EQ(persister->GetSpendingCount(), c.paid ? 5 : 4) << c.name;
        EXPECT_EQ(spent, c.paid ? std::vector<std::string>{"Hammer/PreGame/" + std::to_string(c.price)}
                                : std::vector<std::string>{})
            << c.name;
        // Only a purchase that took coins marks Coin for the sync; a free one has nothing to
        // report.
        const bool coinsChanged = c.paid && !c.isFree;
        EXPECT_EQ(Changed(), coinsChanged ? std::vector<T>{T::Coin} : std::vector<T>{}) << c.name;
    }
}

// Claims one reward at a time from the same start. Hammer goes from 1 to 4 with a reward of 3,
// GiftedLife from 2 to 3, and Thunder from none to 2. Coins, chests, Rotor and plain lives leave
// both the counts and the flags untouched.
TEST_F(InventoryTest, ClaimingRewards) {
    const auto before = [&] {
        inventory.SetInventoryItemCount(T::Hammer, 1);
        inventory.SetInventoryItemCount(T::GiftedLife, 2);
        inventory.SetBalance(30, true);
        inventory.ResetInventoryDelta();
    };
    struct Case {
        InventoryItem reward;
        T changedKind;  // None: nothing changes
        int expected;
    };
    const std::vector<Case> cases = {
        {{T::Hammer, 3}, T::Hammer, 4},   {{T::GiftedLife, 1}, T::GiftedLife, 3},
        {{T::Thunder, 2}, T::Thunder, 2}, {{T::Coin, 500}, T::None, 0},
        {{T::StarChest, 1}, T::None, 0},  {{T::Rotor, 1}, T::None, 0},
        {{T::Life, 1}, T::None, 0},       {{T::RandomChest, 1}, T::None, 0},
    };
    for (const auto& c : cases) {
        before();
        // Taken after the reset, so that the comparison covers the whole table and would catch a
        // change to a kind the case doesn't name.
        const auto table = persister->GetInventory();
        c.reward.Claim(inventory);
        if (c.changedKind == T::None) {
            EXPECT_EQ(persister->GetInventory(), table) << c.reward.ToString();
            EXPECT_EQ(Changed(), std::vector<T>{}) << c.reward.ToString();
        } else {
            EXPECT_EQ(inventory.GetInventoryItemCount(c.changedKind), c.expected) << c.reward.ToString();
            EXPECT_EQ(Changed(), std::vector<T>{c.changedKind}) << c.reward.ToString();
        }
    }
}

// The amount is in hours and is added to what is left, not to the present moment: after four of
// six hours two remain, and another six make eight.
TEST_F(InventoryTest, ClaimingUnlimitedLivesExtendsThePeriod) {
    InventoryItem(T::UnlimitedLives, 6).Claim(inventory);
    EXPECT_EQ(LivesHelper::GetUnlimitedLivesRemainingSeconds(), 6 * 3600);
    clock.Advance(4 * 3600);
    InventoryItem(T::UnlimitedLives, 6).Claim(inventory);
    EXPECT_EQ(LivesHelper::GetUnlimitedLivesRemainingSeconds(), 8 * 3600);
}

// A reset doesn't empty the table. Hammer's entry goes, and the nine kinds of a new player stay
// with a false flag, so a later write flags only its own kind.
TEST_F(InventoryTest, ResetLeavesTheNewPlayerKindsFalse) {
    inventory.AddInventoryItem(T::Hammer, 1, "t");
    inventory.ResetInventoryDelta();
    const auto delta = persister->GetInventoryDelta();
    EXPECT_EQ(delta.size(), 9u);
    EXPECT_EQ(Changed(), std::vector<T>{});
    inventory.AddInventoryItem(T::Coin, 1, "t");
    EXPECT_EQ(Changed(), std::vector<T>{T::Coin});
}

// Each booster opens at the level given, not after it: Hammer is locked at 14 and open at 15. The
// level is passed in directly at first, then the same rule is asked through the inventory with the
// level taken from stored progress.
TEST_F(InventoryTest, BoosterUnlocksFollowTheHighestLevel) {
    struct Case {
        T type;
        int lockedBelow;  // 0: never locked
    };
    const std::vector<Case> cases = {
        {T::Thunder, 10}, {T::Tnt, 12},        {T::Puzzle, 12},    {T::Timer, 12},
        {T::Hammer, 15},  {T::DoubleBall, 20}, {T::LaserBall, 25}, {T::Rotor, 0},
        {T::Undo, 0},     {T::PowerBall, 0},   {T::AddBalls, 0},   {T::Coin, 0},
    };
    for (const auto& c : cases) {
        // The levels lie on both sides of each limit, such as 9 and 10 or 24 and 25, with 200 far
        // above them.
        for (const int level : {1, 9, 10, 11, 12, 14, 15, 19, 20, 24, 25, 200}) {
            EXPECT_EQ(LevelPlayServices::IsBoosterLockedAt(c.type, level), c.lockedBelow > level)
                << static_cast<int>(c.type) << " at " << level;
        }
    }
    ReachLevel(14);
    EXPECT_FALSE(inventory.IsItemUnlocked(T::Hammer));
    EXPECT_TRUE(inventory.IsItemUnlocked(T::Undo));
    ReachLevel(15);
    EXPECT_TRUE(inventory.IsItemUnlocked(T::Hammer));

    // Level play's own rule, once bound, is the one asked.
    LevelPlayServices::BindIsBoosterLocked([](T) { return true; });
    // Undo is open under the default rule, so the answer can only come from the bound one.
    EXPECT_FALSE(inventory.IsItemUnlocked(T::Undo));
    // The binding is static and would lock every booster in the tests that follow.
    LevelPlayServices::BindIsBoosterLocked(nullptr);
}

// The pick must follow from the user and event ids alone, so that asking again can't change it.
// All weights are equal, which leaves the ids to decide. The second round starts only after the
// first is complete, so a generator that carried its state from call to call would give other
// results. With no weights there is nothing to pick and the result is None.
TEST_F(InventoryTest, WeightedPickIsFixedPerUserAndEvent) {
    const std::map<T, float> weights = {{T::Hammer, 1.f}, {T::Tnt, 1.f}, {T::Thunder, 1.f}, {T::Timer, 1.f}};
    inventory.SetUserIdSource([] { return 4711; });
    std::vector<T> first;
    for (int eventId = 0; eventId < 20; ++eventId) {
        first.push_back(inventory.GetRandomInventoryItemTypeByWeightDic(weights, eventId));
    }
    std::vector<T> again;
    for (int eventId = 0; eventId < 20; ++eventId) {
        again.push_back(inventory.GetRandomInventoryItemTypeByWeightDic(weights, eventId));
    }
    EXPECT_EQ(first, again);
    EXPECT_GT(std::set<T>(first.begin(), first.end()).size(), 1u) << "different events pick differently";
    EXPECT_EQ(inventory.GetRandomInventoryItemTypeByWeightDic({}, 1), T::None);
}

TEST_F(InventoryTest, SyncOnlyForDefaultAndLeagueLevels) {
    EXPECT_TRUE(InventoryHelper::SouldSyncInventory(LevelProgressType::Default));
    EXPECT_TRUE(InventoryHelper::SouldSyncInventory(LevelProgressType::League));
    EXPECT_FALSE(InventoryHelper::SouldSyncInventory(LevelProgressType::Marketing));
    // 7 is not one of the levels named above; a value the check doesn't know must not cause a
    // sync.
    EXPECT_FALSE(InventoryHelper::SouldSyncInventory(static_cast<LevelProgressType>(7)));
}

// A package can be queued only if the coins cover its price: with 10 coins, 11 is refused and
// leaves the queue empty, while 10 is accepted. The balance stays at 10 even so.
TEST_F(InventoryTest, PackageQueueIsKeptInTheSaveFile) {
    inventory.SetBalance(10, true);
    EXPECT_FALSE(inventory.BuyPackage(3, State::General, 11, "pack", false, nullptr));
    EXPECT_FALSE(inventory.IsThereAnyPackage());
    EXPECT_TRUE(inventory.BuyPackage(3, State::General, 10, "pack", false, nullptr));
    inventory.ClaimEventCoin(EventCoinInfo(5, 40));
    EXPECT_EQ(inventory.GetBalance(), 10) << "the queue takes no coins";

    // A second helper over the same persister sees the entries, so the queue can't be living in
    // the first helper. Clearing it empties both the packages and the event coins.
    InventoryHelper reopened(*persister, notifications, store);
    EXPECT_TRUE(reopened.IsThereAnyPackage());
    ASSERT_EQ(persister->GetBuyPackageQueue().size(), 1u);
    EXPECT_EQ(persister->GetBuyPackageQueue()[0].Name, "pack");
    reopened.ClearQueue();
    EXPECT_TRUE(persister->GetBuyPackageQueue().empty());
    EXPECT_TRUE(persister->GetEventCoinQueue().empty());
}

TEST_F(InventoryTest, RewardNamesAndIds) {
    EXPECT_EQ(InventoryItem(T::Hammer, 5).ToString(), "5Hammer");
    // Names don't always follow the enum: a gifted life is simply "life", and a kind without a
    // name of its own gives "none".
    EXPECT_EQ(InventoryItem::GetNameByType(T::GiftedLife), "life");
    EXPECT_EQ(InventoryItem::GetNameByType(T::UnlimitedLives), "none");
    EXPECT_EQ(InventoryItem::GetBoosterIdFromType(T::None), -1);
    EXPECT_EQ(InventoryItem::GetInventoryItemFromId(12), T::Hammer);
}

// The framework's rewarded-video hook, bound to the service layer's default.
TEST_F(InventoryTest, WatchedVideosPastLevel38CountForTheTasks) {
    // The hook does its counting through this persister, which goes away with the fixture; that is
    // why it is unbound at the end.
    LevelPlayServices::BindDefaults(*persister);
    struct Case {
        int reached;
        bool result;
        int added;
    };
    // A video counts only if it was watched to a good result and level 40 is reached; each of the
    // first two rows lacks one of these.
    for (const auto& c : std::vector<Case>{{39, true, 0}, {40, false, 0}, {40, true, 1}}) {
        ReachLevel(c.reached);
        auto record = persister->GetSaveData();
        // Both counters are read before the call, so each row checks only what it added itself.
        const int ads = record->TaskAds, history = record->TaskHistoryAds;
        LevelPlayHooks::UpdateWatchRewardAdsCount(c.result);
        EXPECT_EQ(persister->GetSaveData()->TaskAds, ads + c.added) << c.reached << " " << c.result;
        EXPECT_EQ(persister->GetSaveData()->TaskHistoryAds, history + c.added)
            << c.reached << " " << c.result;
    }
    LevelPlayHooks::BindUpdateWatchRewardAdsCount(nullptr);
}

// The older balance starts at 50 when nothing is stored and never goes below 0: an edit that would
// do so is refused and changes nothing. Going over the top is accepted and stops at INT_MAX.
TEST_F(InventoryTest, LegacyBalanceIsKeptInTheFrameworkStoreApartFromCoins) {
    BalanceController& balance = inventory.Balance();
    EXPECT_EQ(balance.GetBalance(), 50) << "nothing stored yet";
    struct Step {
        int delta;
        bool ok;
        int after;
    };
    // The steps build on each other, so their order matters: 50 + 20 = 70, then -71 would give -1
    // and is refused, and -70 gives exactly 0. INT_MIN is refused even at INT_MAX, since their sum
    // is -1.
    const Step steps[] = {{20, true, 70},           {-71, false, 70},         {-70, true, 0},
                          {INT_MAX, true, INT_MAX}, {INT_MAX, true, INT_MAX}, {INT_MIN, false, INT_MAX},
                          {0, true, INT_MAX}};
    for (const Step& s : steps) {
        EXPECT_EQ(inventory.EditBalance(s.delta), s.ok) << s.delta;
        EXPECT_EQ(balance.GetBalance(), s.after) << s.delta;
    }
    // The second argument decides whether the store is asked to save; the counter goes up only for
    // the call with true.
    const int saves = store.saves;
    balance.SetBalance(5, false);
    EXPECT_EQ(store.saves, saves);
    balance.SetBalance(6, true);
    EXPECT_EQ(store.saves, saves + 1);
    // AsInt32 gives a pointer that may be null, so it is checked before the next line reads
    // through it.
    ASSERT_NE(store.values.at(DataStoreKey::NewBalance).AsInt32(), nullptr);
    EXPECT_EQ(*store.values.at(DataStoreKey::NewBalance).AsInt32(), 6);
    EXPECT_EQ(inventory.GetInventoryItemCount(T::Coin), 0) << "the Coin count is another balance";
}

// Stands in for a player who is logged in, which lets the sync routine go on to its queue.
class LoggedInAccount : public IBackendAccount {
public:
    bool IsSornLoggedIn() const override { return true; }
    int GetUserId() const override { return 1; }
    std::string GetToken() const override { return "t"; }
    void SornLogin(bool, bool) override {}
    void SornLogout() override {}
};

// Steps the routine by hand. With an empty queue it waits a second and marks nothing as in
// progress. With an entry it sends a batch, waits for the reply, and pauses for a quarter of a
// second before the next round. The entry leaves the queue only on success, so after an error it
// is still there to be sent again.
TEST_F(InventoryTest, QueueSyncIdlesWithoutEntriesAndWaitsForTheReplyOfABatch) {
    LoggedInAccount account;
    BackendAccount::Bind([&account] { return &account; });
    engine::Routine idle = inventory.SyncPackages();
    ASSERT_TRUE(idle.MoveNext());
    const auto* wait = std::get_if<engine::WaitForSeconds>(&idle.Current());
    ASSERT_NE(wait, nullptr);
    EXPECT_FLOAT_EQ(wait->seconds, 1.f);
    EXPECT_FALSE(inventory.IsProcessingPackage());

    inventory.ClaimEventCoin(EventCoinInfo(5, 40));
    engine::Routine sync = inventory.SyncPackages();
    ASSERT_TRUE(sync.MoveNext());
    // The batch may or may not still be under way after the first step. If it is, the routine must
    // be waiting on it, and the error reply given here is what ends the wait.
    if (inventory.IsProcessingPackage()) {
        EXPECT_TRUE(std::holds_alternative<engine::WaitWhile>(sync.Current()));
        inventory.OnSyncBalanceReplied(BackendCallResult::ERROR, nullptr);
    }
    EXPECT_FALSE(inventory.IsProcessingPackage());
    ASSERT_TRUE(sync.MoveNext());
    const auto* pause = std::get_if<engine::WaitForSeconds>(&sync.Current());
    ASSERT_NE(pause, nullptr);
    EXPECT_FLOAT_EQ(pause->seconds, 0.25f);
    EXPECT_TRUE(inventory.IsThereAnyPackage()) << "a failed sync loses no entry";
    EXPECT_EQ(persister->GetEventCoinQueue().size(), 1u);
    // The bound function returns the address of a local account, so it is removed before that
    // account goes out of scope.
    BackendAccount::Bind(nullptr);
}

TEST(CommonUtilTest, TypeNumbersOutsideTheBoostersReadAsTnt) {
    EXPECT_EQ(CommonUtil::GetInventoryItemTypeByTypeNum(10), T::Puzzle);
    EXPECT_EQ(CommonUtil::GetInventoryItemTypeByTypeNum(15), T::Thunder);
    // Includes the numbers just outside the range, 9 and 16, as well as a negative and a large
    // one; none of them is an error, they all fall back to Tnt.
    for (int n : {-1, 0, 9, 16, 26, 1000}) {
        EXPECT_EQ(CommonUtil::GetInventoryItemTypeByTypeNum(n), T::Tnt) << n;
    }
}

}  // namespace
}  // namespace game
