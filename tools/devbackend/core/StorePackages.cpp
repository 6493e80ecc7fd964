/*
 * Builds the JSON that answers "get_and_products" out of the game's own built-in coin store, so
 * the served packages follow the game's definitions. FromName turns a command-line word into a
 * StoreScreens value, and Reply turns that value into the result, calling Screen wherever a filled
 * screen is needed. Nothing is kept between calls.
 */
#include "tools/devbackend/core/StorePackages.h"

#include "game/services/store/GetPurchasablePackagesCommand.h"

namespace devbackend {

using nlohmann::json;

namespace {

// The game's built-in screen in the wire format of the reply.
json Screen(const std::string& name, const std::string& metaData) {
    const auto builtIn = game::GetPurchasablePackagesCommand::BuiltInCoinStore();
    // Starts as an array: a default json is null, and a store without bundles would then be sent
    // as null instead of [].
    json bundles = json::array();
    for (const auto& item : builtIn->GetSaleBundles()) {
        // The id is derived from the position, so OrderNo 3 gives 1003; "name" and "hash" both
        // carry the item's Id.
        bundles.push_back(
            {{"ordinal_position", item.OrderNo},
             {"best_deal", item.BestDeal},
             {"most_popular", item.MostPopular},
             {"discount_percentage", item.Discount},
             {"id", 1000 + item.OrderNo},
             {"package",
              {{"name", item.Id},
               {"hash", item.Id},
               {"price", item.DefaultPrice},
               {"items", json::array({{{"value", item.Value}, {"promo_old_value", item.OldValue}}})}}}});
    }
    // An empty metaData selects the store's own metadata, or "0" where it has none; other text
    // replaces it.
    return {{"screen", name},
            {"screenMetaData", metaData.empty() ? builtIn->MetaData.value_or("0") : metaData},
            {"setId", 1},
            {"segmentId", 1},
            {"variantId", "a"},
            {"campaignGroupId", 1},
            {"trigger", "app_start"},
            {"countdownTimerExpires", 0},
            {"countdownTimer", 0},
            {"countdownTimerLeft", 0},
            {"bundles", bundles}};
}

}  // namespace

json StorePackages::Reply(StoreScreens screens) {
    switch (screens) {
        case StoreScreens::BuiltIn:
            return {{"products", {{"packages", json::array({Screen("COIN_STORE_DEFAULT", "")})}}}};
        case StoreScreens::DisabledOnly:
            return {{"products",
                     {{"packages", json::array({Screen("COIN_STORE_1", ""), Screen("SALE_POPUP", "")})}}}};
        case StoreScreens::Empty:
            return {{"products", {{"packages", json::array()}}}};
        case StoreScreens::Absent:
            // Here "products" is an object without the "packages" key, whereas Empty keeps the key
            // with [].
            return {{"products", json::object()}};
        case StoreScreens::MetaDataZero:
            return {{"products", {{"packages", json::array({Screen("COIN_STORE_DEFAULT", "0")})}}}};
    }
    // Reached only by a value outside the enumerators.
    return json::object();
}

// Matches exact, lower-case words; anything else gives nullopt, which main reports before exiting
// with 2.
std::optional<StoreScreens> StorePackages::FromName(const std::string& name) {
    if (name == "builtin")
        return StoreScreens::BuiltIn;
    if (name == "disabled")
        return StoreScreens::DisabledOnly;
    if (name == "empty")
        return StoreScreens::Empty;
    if (name == "absent")
        return StoreScreens::Absent;
    if (name == "metadata0")
        return StoreScreens::MetaDataZero;
    return std::nullopt;
}

}  // namespace devbackend
