/*
 * Grants rewards through RewardGrantHelper and reads the results back from the fixture's inventory
 * and from LivesHelper. The binding is static, so the fixture sets it before each test and clears
 * it afterwards. Balances are read before a grant and compared afterwards, so no test relies on
 * the fixture's starting amounts.
 */
#include "game/services/inventory/RewardGrantHelper.h"

#include <gtest/gtest.h>

#include "game/services/lives/LivesHelper.h"
#include "tests/services/inventory/EconomyFixture.h"

namespace game {
namespace {

using T = InventoryItemType;

class RewardGrantTest : public ::testing::Test, public economy_test::EconomyFixture {
protected:
    RewardGrantTest() { RewardGrantHelper::Bind(&inventory, persister.get()); }
    ~RewardGrantTest() override { RewardGrantHelper::Bind(nullptr, nullptr); }
};

TEST_F(RewardGrantTest, EachKindGoesWhereItBelongs) {
    LivesHelper::RemoveLives();
    const int coins = inventory.GetBalance();
    const int hammers = inventory.GetInventoryItemCount(T::Hammer);

    // The UnlimitedLives amount is in minutes: 90 becomes 90 * 60 = 5400 seconds.
    ASSERT_TRUE(RewardGrantHelper::Grant(
        {{T::Coin, 250}, {T::Hammer, 2}, {T::Life, 2}, {T::UnlimitedLives, 90}}, "test"));

    EXPECT_EQ(inventory.GetBalance(), coins + 250);
    EXPECT_EQ(inventory.GetInventoryItemCount(T::Hammer), hammers + 2);
    // Unlimited lives fill the lives, so check them apart from the Life grant.
    EXPECT_EQ(LivesHelper::GetUnlimitedLivesRemainingSeconds(), 90 * 60);
}

TEST_F(RewardGrantTest, LifeAddsLivesInsteadOfMovingTheFullDate) {
    LivesHelper::RemoveLives();
    ASSERT_EQ(LivesHelper::GetLifeCount(), 0);
    RewardGrantHelper::Grant(T::Life, 2, "test");
    EXPECT_EQ(LivesHelper::GetLifeCount(), 2);
}

TEST_F(RewardGrantTest, NonPositiveAmountsAndAnUnboundHelperGrantNothing) {
    const int coins = inventory.GetBalance();
    // Skipped amounts still count as success: the call returns true with nothing added, whereas
    // the unbound helper below returns false.
    EXPECT_TRUE(RewardGrantHelper::Grant({{T::Coin, 0}, {T::Coin, -50}}, "test"));
    EXPECT_EQ(inventory.GetBalance(), coins);

    RewardGrantHelper::Bind(nullptr, nullptr);
    EXPECT_FALSE(RewardGrantHelper::Grant(T::Coin, 10, "test"));
    EXPECT_EQ(inventory.GetBalance(), coins);
}

}  // namespace
}  // namespace game
