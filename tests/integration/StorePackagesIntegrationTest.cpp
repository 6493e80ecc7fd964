// The store packages command against the stand-in backend: each shape of reply leaves a usable store.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/services/commands/StartupBatch.h"
#include "game/services/store/CoinStoreHelper.h"
#include "game/services/store/GetPurchasablePackagesCommand.h"
#include "tests/integration/BackendFixture.h"

namespace integration {
namespace {

using game::BackendCallResult;
using game::GetPurchasablePackagesCommand;
using Screens = devbackend::StoreScreens;

class StorePackagesTest : public BackendFixture {
protected:
    // Sends one batch and waits for its single result. The callback writes to the local done, so
    // the function must not return before it has run.
    void SendStartupBatch() {
        std::vector<BackendCallResult> done;
        game::StartupBatch::Send(std::make_unique<GetPurchasablePackagesCommand>(),
                                 [&done](BackendCallResult r) { done.push_back(r); });
        ASSERT_TRUE(StepUntil([&] { return !done.empty(); }));
        ASSERT_EQ(done, std::vector<BackendCallResult>{BackendCallResult::SUCCESS});
    }
};

// The cases share one account and one stored table, so their order matters: what one reply stores
// is what a later one falls back on.
TEST_F(StorePackagesTest, EachReplyShapeLeavesAUsableStore) {
    struct Case {
        const char* name;
        Screens screens;
        bool storeReady;
        bool metaData;
    };
    const Case cases[] = {
        {"built-in packages with metadata", Screens::BuiltIn, true, true},
        {"only disabled screens", Screens::DisabledOnly, false, false},
        {"empty packages: the stored table serves", Screens::Empty, true, true},
        {"absent packages: the stored table serves", Screens::Absent, true, true},
        {"metadata \"0\": no catalogue items but the free one", Screens::MetaDataZero, true, false},
    };
    Register();
    auto& store = game::HelperLocator::CoinStoreHelper();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The disabled screens came just before, so the full table is fetched again. The absent
        // case needs no such step, as an empty reply leaves the stored table in place.
        if (c.screens == Screens::Empty) {
            // The table of the first case is the stored one again.
            backend_.SetStoreScreens(Screens::BuiltIn);
            SendStartupBatch();
        }
        // Clears what the previous case left in the command and the store, so the checks see only
        // this reply. The stored table survives both resets.
        GetPurchasablePackagesCommand::Reset();
        store.Reset();
        backend_.SetStoreScreens(c.screens);
        SendStartupBatch();
        EXPECT_EQ(store.IsStoreReady(), c.storeReady);
        const auto screen =
            GetPurchasablePackagesCommand::GetCoinBundles(GetPurchasablePackagesCommand::COIN_STORE_DEFAULT);
        if (!c.storeReady) {
            EXPECT_FALSE(screen);
            // There is no screen to look into, and the checks below would dereference an empty
            // value.
            continue;
        }
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->GetSaleBundles().size(), 12u);
        EXPECT_EQ(screen->MetaData.has_value(), c.metaData);
        // With metadata the 12 sale bundles and the free item make 13. Without it the bundles are
        // still on the screen, but only the free item is listed.
        EXPECT_EQ(store.Items()->size(), c.metaData ? 13u : 1u);
    }
}

}  // namespace
}  // namespace integration
