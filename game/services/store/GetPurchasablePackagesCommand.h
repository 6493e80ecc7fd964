#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/framework/net/Command.h"
#include "game/services/persistence/SaleScreenBundle.h"

namespace game {

class CoinStoreHelper;
class IDataService;

// "get_and_products": which store packages to sell on which screen. The answer becomes the table of
// screens, kept in the framework store (CoinsBundlesData) for the next run; without an answer the
// stored table or the built-in one of twelve products serves. Whatever the reply, the coin store is
// then built. Main thread only.
class GetPurchasablePackagesCommand final : public Command {
public:
    using ScreenTable =
        std::vector<std::pair<std::string, std::shared_ptr<SaleScreenBundle>>>;  // table order

    static constexpr std::string_view COIN_STORE_DEFAULT = "COIN_STORE_DEFAULT";
    static constexpr std::string_view PIGGYBANK = "PIGGY_BANK";
    static constexpr std::array<std::string_view, 7> DisabledScreens = {
        "BUY_COINS_POPUP", "BUY_COINS_POPUP_DOUBLESPENDING",
        "COIN_STORE_1",    "COIN_STORE_3",
        "OFFER_FLOW_1",    "SALE_POPUP",
        "BUNDLE_POPUP"};
    // The product ids of the built-in table start with this setting's value.
    static constexpr const char* kProductPrefixSetting = "storeProductPrefix";

    // Asks with the device's advertising id.
    GetPurchasablePackagesCommand();

    void ProcessReply(CommandReply& reply) override;

    // The table; none while absent (no lookup, reply or fallback yet).
    static const ScreenTable* GetAllBundles();
    static std::shared_ptr<SaleScreenBundle> GetCoinBundles(std::string_view screenName);
    static std::optional<SaleScreenBundleItem> getCoinBundleById(const std::string& productId);
    static std::vector<SaleScreenBundleItem> GetAllCoinBundles();
    // The stored table when it has a screen, else the built-in one (not stored).
    static void SetDefaults();
    // The built-in table's one screen.
    static std::shared_ptr<SaleScreenBundle> BuiltInCoinStore();
    // Forgets the table (a new run, and tests).
    static void Reset();
    // Where the table is stored and which coin store a reply builds (null: the framework store and the
    // locator's coin store).
    static void BindDataService(IDataService* store);
    static void BindCoinStore(CoinStoreHelper* coinStore);

private:
    static void ReadReply(const engine::Json& result);
    static void Store();
    static IDataService& DataStore();
    static std::optional<ScreenTable> _saleScreenBundles;
    static inline IDataService* dataService_ = nullptr;
    static inline CoinStoreHelper* coinStore_ = nullptr;
};

}  // namespace game
