/*
 * Sets up the packages command with a coin store, a memory store and an inventory, and builds the
 * replies its tests send. The constructor binds these objects into static state and the destructor
 * unbinds them, so the bindings last exactly as long as the fixture. A test composes Package into
 * Screen and passes the result to Reply, then looks at the command's static table, the coin store
 * or the crash list.
 */
#pragma once

#include <string>

#include "engine/serial/Json.h"
#include "game/framework/net/CommandReply.h"
#include "game/framework/net/NetworkHelper.h"
#include "game/framework/settings/BuildSettings.h"
#include "game/services/inventory/RewardGrantHelper.h"
#include "game/services/store/CoinStoreHelper.h"
#include "game/services/store/GetPurchasablePackagesCommand.h"
#include "tests/services/inventory/EconomyFixture.h"
#include "tests/support/RecordingCrashReporter.h"

namespace store_test {

// A coin store over a fresh save file and inventory; the packages table starts absent and is stored in
// the fixture's memory store.
class StoreFixture : public economy_test::EconomyFixture {
public:
    // The coin store is built from the base fixture's objects before the body runs, so its address
    // can be bound here. Reset comes first to drop a table left by an earlier test.
    StoreFixture() : coinStore(*persister, inventory, notifications) {
        game::GetPurchasablePackagesCommand::Reset();
        game::GetPurchasablePackagesCommand::BindDataService(&store);
        game::GetPurchasablePackagesCommand::BindCoinStore(&coinStore);
        game::BuildSettings::Set(game::NetworkHelper::kOfflineSetting, "false");
        game::RewardGrantHelper::Bind(&inventory, persister.get());
    }
    // This body runs before coinStore and the base's objects are destroyed, so the static bindings
    // are cleared while their targets still exist.
    ~StoreFixture() {
        game::RewardGrantHelper::Bind(nullptr, nullptr);
        game::GetPurchasablePackagesCommand::Reset();
        game::GetPurchasablePackagesCommand::BindDataService(nullptr);
        game::GetPurchasablePackagesCommand::BindCoinStore(nullptr);
    }

    // Hands a reply to a fresh command, as the backend caller does.
    void Reply(bool success, engine::Json result) {
        // The envelope has the same shape for success and failure; only the flag and the result
        // differ.
        game::CommandReply reply(
            engine::Json{{"success", success}, {"id", 1}, {"result", std::move(result)}});
        game::GetPurchasablePackagesCommand command;
        command.ProcessReply(reply);
    }
    // The metadata travels as a string even when it holds JSON text, as in "[]". The other fields
    // are fixed values that tests can compare against.
    static engine::Json Screen(const std::string& name, const std::string& meta, engine::Json bundles) {
        return {{"screen", name},
                {"screenMetaData", meta},
                {"setId", 3},
                {"segmentId", 4},
                {"variantId", "v2"},
                {"campaignGroupId", 5},
                {"trigger", "start"},
                {"countdownTimerExpires", 1.5e9},
                {"countdownTimer", 60},
                {"countdownTimerLeft", 30},
                {"bundles", std::move(bundles)}};
    }
    // Derives the fields from few arguments: order 2 with 500 coins gives id 102, most_popular
    // true and an old value of 250. The halving is integer division, so 7 coins give 3.
    static engine::Json Package(int order, const std::string& productId, int coins,
                                const std::string& price) {
        return {{"ordinal_position", order},
                {"best_deal", false},
                {"most_popular", order == 2},
                {"discount_percentage", 10},
                {"id", 100 + order},
                {"package",
                 {{"name", productId},
                  {"hash", "h"},
                  {"price", price},
                  {"items", {{{"value", coins}, {"promo_old_value", coins / 2}}}}}}};
    }

    testing_support::RecordingCrashReporter crashes;
    game::CoinStoreHelper coinStore;
};

}  // namespace store_test
