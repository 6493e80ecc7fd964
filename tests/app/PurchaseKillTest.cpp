// A coin pack bought in the shop of the real game, run in a child process against the stand-in backend
// and store, and the child killed with SIGKILL before the store answers, or once the answer reached the
// game but before any frame credited and saved it. A fresh process started from the folder as the kill
// left it credits the pack exactly once, and the player keeps everything else.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/android/StoreLedger.h"
#include "game/framework/sdk/PurchaseInbox.h"
#include "game/meta/shop/Gems.h"
#include "game/services/HelperLocator.h"
#include "game/services/SessionDataHelper.h"
#include "game/services/data/InventoryItemType.h"
#include "tests/app/AppChild.h"
#include "tests/app/PlayerSteps.h"
#include "tests/support/TempDir.h"

namespace app_test {
namespace {

enum class KillAt { BeforeTheStoreAnswers, BeforeTheCreditIsSaved };

constexpr int kHeldForGood = 600000;  // ms: an answer the first run never sees
const std::string kCoinKey = std::to_string(static_cast<int>(game::InventoryItemType::Coin));

int HeldCoins(const Json& holdings) {
    return holdings["inventory"].value(kCoinKey, 0);
}

bool OrderUnanswered(const fs::path& folder) {
    return !engine::StoreLedger(folder / engine::StoreLedger::kFileName).Unanswered().empty();
}

bool AnswerInInbox(const fs::path& folder) {
    return !game::PurchaseInbox(folder / game::PurchaseInbox::kFileName).Entries().empty();
}

// The first run's child: a new player wins level 1, the stores write what that gave, and the shop's
// pack is bought; the marker holds what the player had before it and what the pack gives.
void BuyAndDie(const fs::path& folder, const fs::path& marker, KillAt at) {
    AppRun run(folder);
    WinLevelOneAndGoHome(run);
    bool signed_ = false;
    SettleHome(run, signed_);
    run.RunUntilSaved();
    Json report = Holdings();
    game::Gems& pack = OpenShopAtCoinPack(run, "coins.599");
    report["packCoins"] = pack.Amonut;
    pack.Buy();
    if (engine::StoreLedger(folder / engine::StoreLedger::kFileName).Orders().empty()) {
        AppRun::Fail("the store has no order", 5);
    }
    if (at == KillAt::BeforeTheStoreAnswers) {
        // The store holds its answer: the game runs on, waiting for it.
        run.MarkAndRunOn(marker, report.dump());
    }
    // From here on no frame runs: the answer reaches the bridge's callback on the store's thread, and
    // the store books it as delivered once the callback returned, but the game never credits it.
    for (int i = 0; i < 2000 && OrderUnanswered(folder); ++i) {
        usleep(5000);
    }
    if (OrderUnanswered(folder) || Coins() != HeldCoins(report)) {
        AppRun::Fail("the answer did not arrive, or was credited", 5);
    }
    AppRun::MarkAndFreeze(marker, report.dump());
}

// The restart's child: start-up to the home screen, until the store and the game settled the purchase
// and the stores wrote it.
void RestartAndSettle(const fs::path& folder, const fs::path& marker) {
    AppRun run(folder);
    run.RunUntil([] { return game::HelperLocator::SessionDataHelper().IsFirstTimeSaveCalled; }, 30.0,
                 "start-up");
    run.RunUntil(HomeShown, 20.0, "the home screen");
    run.RunUntil([&] { return !OrderUnanswered(folder) && !AnswerInInbox(folder); }, 20.0,
                 "the purchase settled");
    run.Run(3.0);
    run.RunUntilSaved();
    run.MarkAndRunOn(marker, Holdings().dump());
}

class PurchaseKillTest : public ::testing::TestWithParam<KillAt> {};

TEST_P(PurchaseKillTest, ThePackIsCreditedOnceAfterTheRestartAndNothingElseIsLost) {
    const KillAt at = GetParam();
    testing_support::TempDir dir;
    RunAndRestart runs(
        dir.path(), [at](const fs::path& folder, const fs::path& marker) { BuyAndDie(folder, marker, at); },
        RestartAndSettle, at == KillAt::BeforeTheStoreAnswers ? kHeldForGood : 20);
    ASSERT_TRUE(runs.Started());
    std::string why;
    const auto bought = runs.RunFirst(why);
    ASSERT_TRUE(bought) << why;
    Json before = Json::parse(*bought);
    const int packCoins = before["packCoins"].get<int>();
    before.erase("packCoins");
    ASSERT_GT(packCoins, 0);
    ASSERT_TRUE(before["levels"]["1"][0].get<bool>());

    // As the kill left it: the pack not credited yet, and its answer owed or kept.
    const fs::path copy = runs.copy();
    fs::copy(runs.first(), copy, fs::copy_options::recursive);
    EXPECT_EQ(WithoutId(ReadBack(copy)), before);
    EXPECT_EQ(OrderUnanswered(copy), at == KillAt::BeforeTheStoreAnswers);
    EXPECT_EQ(AnswerInInbox(copy), at == KillAt::BeforeTheCreditIsSaved);

    const auto restarted = runs.RunRestart(why);
    ASSERT_TRUE(restarted) << why;
    Json expected = before;
    expected["inventory"][kCoinKey] = HeldCoins(before) + packCoins;
    EXPECT_EQ(Json::parse(*restarted), expected);
    // On disk, with nothing left that a later start would credit again.
    EXPECT_EQ(WithoutId(ReadBack(copy)), expected);
    EXPECT_FALSE(OrderUnanswered(copy));
    EXPECT_FALSE(AnswerInInbox(copy));
}

INSTANTIATE_TEST_SUITE_P(Kill, PurchaseKillTest,
                         ::testing::Values(KillAt::BeforeTheStoreAnswers, KillAt::BeforeTheCreditIsSaved),
                         [](const auto& info) {
                             return info.param == KillAt::BeforeTheStoreAnswers ? "BeforeTheStoreAnswers"
                                                                                : "BeforeTheCreditIsSaved";
                         });

}  // namespace
}  // namespace app_test
