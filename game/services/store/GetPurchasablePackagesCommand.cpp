/*
 * Turns the server's answer into a table of sale screens and keeps it both in memory and in the
 * data store. ProcessReply hands the answer to ReadReply, which swaps in a new table only after
 * reading all of it and then saves that table; a failed request or an unreadable answer goes to
 * SetDefaults, which loads the saved table or builds one in code. The static lookups share this
 * table, and those by screen or product id call SetDefaults themselves when it is absent, so they
 * work before any reply. The coin store is initialised last, once the reply has been dealt with.
 */
#include "game/services/store/GetPurchasablePackagesCommand.h"

#include <algorithm>
#include <cstdio>
#include <exception>

#include "engine/core/StaticReset.h"
#include "engine/serial/Json.h"
#include "game/framework/crash/CrashReports.h"
#include "game/framework/datastore/Services.h"
#include "game/framework/log/LogConsole.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/framework/net/CommandReply.h"
#include "game/framework/net/JsonNode.h"
#include "game/framework/sdk/VellGameSDK.h"
#include "game/framework/settings/BuildSettings.h"
#include "game/framework/utils/ResetLayer.h"
#include "game/services/HelperLocator.h"
#include "game/services/persistence/DataPersisterTypes.h"
#include "game/services/store/CoinStoreHelper.h"
#include "game/services/time/TimeHelper.h"

namespace game {

using engine::nrbf::Value;

// Absent and empty differ: the lookups load the defaults only when the table is absent. A reply
// whose screens are all disabled leaves a table that is present but has no screens.
std::optional<GetPurchasablePackagesCommand::ScreenTable> GetPurchasablePackagesCommand::_saleScreenBundles;

namespace {

constexpr const char* kDefaultProductPrefix = "com.lumarest.zentrix";

// A missing key and a value of another type, such as the text "5", both give 0.0 instead of an
// exception.
double Number(const engine::Json& node, std::string_view key) {
    const engine::Json* value = JsonNode::Find(node, key);
    return value != nullptr && value->is_number() ? value->get<double>() : 0.0;
}

// The match is exact and case-sensitive. ReadReply skips a disabled screen before looking at its
// packages, so a malformed package there cannot reject the reply.
bool IsDisabled(const std::string& name) {
    const auto& list = GetPurchasablePackagesCommand::DisabledScreens;
    return std::find(list.begin(), list.end(), name) != list.end();
}

// The array is static so that ArrayAt can return a reference that outlives the call.
const engine::Json& EmptyArray() {
    static const engine::Json empty = engine::Json::array();
    return empty;
}

// The result refers into node, which has to outlive it. A missing key or a value that is no array
// gives the empty array, so callers can loop without a check.
const engine::Json& ArrayAt(const engine::Json& node, std::string_view key) {
    const engine::Json* value = JsonNode::Find(node, key);
    return value != nullptr && value->is_array() ? *value : EmptyArray();
}

// The built-in metadata: bundles first, keys in the order the coin store reads them.
std::string BuiltInMetaData(const std::string& prefix) {
    struct Bundle {
        const char* price;
        int step;
        int count;
        int unlimitedLives;
        const char* discount;
    };
    // The prices end up in the package ids and have to match those in BuiltInCoinStore, or a
    // product and its metadata would no longer share an id.
    constexpr Bundle kBundles[] = {{"299", 1, 1, 0, "sale"},    {"999", 2, 2, 0, "none"},
                                   {"1299", 3, 5, 0, "most"},   {"2499", 4, 7, 6, "none"},
                                   {"3999", 5, 15, 12, "none"}, {"9999", 6, 25, 24, "best"}};
    constexpr const char* kCoins[] = {"199", "599", "999", "1999", "3999", "6999"};
    engine::OrderedJson meta = engine::OrderedJson::array();
    for (const Bundle& b : kBundles) {
        engine::OrderedJson rewards = engine::OrderedJson::object();
        // Written first, and only when positive: bundle 2499 starts with unlimited_lives 6
        // followed by seven keys of 7, while bundle 299 has just the seven keys of 1.
        if (b.unlimitedLives > 0) {
            rewards["unlimited_lives"] = b.unlimitedLives;
        }
        for (const char* key : {"rotor", "tnt", "puzzle", "hammer", "doubleball", "thunder", "laser"}) {
            rewards[key] = b.count;
        }
        engine::OrderedJson element = engine::OrderedJson::object();
        element["package_id"] = prefix + ".bundle." + b.price;
        element["step"] = b.step;
        element["rewards"] = rewards;
        element["discount_type"] = b.discount;
        meta.push_back(element);
    }
    // Coin packs count their steps from 1 again, so step 1 belongs to both bundle 299 and coins
    // 199. A step identifies a product only together with its kind.
    int step = 1;
    for (const char* price : kCoins) {
        engine::OrderedJson element = engine::OrderedJson::object();
        element["package_id"] = prefix + ".coins." + price;
        element["step"] = step++;
        meta.push_back(element);
    }
    return meta.dump();
}

}  // namespace

GetPurchasablePackagesCommand::GetPurchasablePackagesCommand() : Command("get_and_products") {
    AddParam("device_id", VellGameSDK::GetAdvertisingId());
}

// Initialize runs after either branch and outside the try block, so the coin store is built after
// a fallback too, but an exception from Initialize is not caught here.
void GetPurchasablePackagesCommand::ProcessReply(CommandReply& reply) {
    if (!reply.Success) {
        SetDefaults();
    } else {
        try {
            ReadReply(reply.Result);
        } catch (const std::exception& e) {
            CrashReports::Record("GetPurchasablePackagesCommand", "Could Not Update Packages", e.what());
            LogManager::Error(LogTags::PURCHASE,
                              "GetPurchasablePackagesCommand > Could Not Update Packages: {0}", e.what());
            LogConsole::Error(std::string("bug: ") + e.what());
            SetDefaults();
        }
    }
    (coinStore_ ? *coinStore_ : HelperLocator::CoinStoreHelper()).Initialize();
}

// Throws on a screen or package of the wrong shape, which rejects the whole reply: if the third
// screen is malformed, the first two are dropped with it. Missing products or an empty package
// list is no error and leaves the current table and the saved one as they were.
void GetPurchasablePackagesCommand::ReadReply(const engine::Json& result) {
    const engine::Json* products = JsonNode::Find(result, "products");
    const engine::Json& packages = products != nullptr ? ArrayAt(*products, "packages") : EmptyArray();
    if (packages.empty()) {
        LogManager::Debug(LogTags::PURCHASE, "GetPurchasablePackagesCommand > There are no sale packages");
    } else {
        ScreenTable table;
        for (const engine::Json& screen : packages) {
            if (!screen.is_object()) {
                throw std::runtime_error("a screen of the reply is no object");
            }
            const std::string name = JsonNode::Text(screen, "screen");
            if (IsDisabled(name)) {
                continue;
            }
            std::string meta = JsonNode::Text(screen, "screenMetaData");
            // The metadata text "0" means none and becomes nullopt; other text is passed on
            // unchanged. The server time at parsing is stored beside the countdown values.
            auto bundle = std::make_shared<SaleScreenBundle>(
                name, JsonNode::Int(screen, "setId"), JsonNode::Int(screen, "segmentId"),
                JsonNode::Int(screen, "campaignGroupId"), JsonNode::Text(screen, "trigger"),
                Number(screen, "countdownTimerExpires"), JsonNode::Int(screen, "countdownTimer"),
                JsonNode::Int(screen, "countdownTimerLeft"),
                static_cast<double>(TimeHelper::ToTimeStamp(TimeHelper::GetServerTimeUTC())),
                meta == "0" ? std::nullopt : std::optional<std::string>(std::move(meta)),
                JsonNode::Text(screen, "variantId"));
            for (const engine::Json& element : ArrayAt(screen, "bundles")) {
                if (!element.is_object()) {
                    throw std::runtime_error("a package of screen " + name + " is no object");
                }
                const engine::Json* package = JsonNode::Find(element, "package");
                if (package == nullptr || !package->is_object()) {
                    throw std::runtime_error("a package of screen " + name + " has no \"package\"");
                }
                const engine::Json& items = ArrayAt(*package, "items");
                // Only the first item supplies the value and the old value; further items are
                // ignored. The conditional yields a temporary object, which the const reference
                // keeps alive until the end of the loop body.
                const engine::Json& first = items.empty() ? engine::Json::object() : items.front();
                bundle->AddBundle(SaleScreenBundleItem(
                    JsonNode::Int(element, "ordinal_position"), JsonNode::Text(*package, "name"),
                    JsonNode::Int(first, "value"), JsonNode::Bool(element, "best_deal"),
                    JsonNode::Bool(element, "most_popular"), JsonNode::Int(first, "promo_old_value"),
                    JsonNode::Int(element, "discount_percentage"), JsonNode::Int(element, "id"),
                    JsonNode::Text(*package, "price")));
            }
            // Keeps screen names unique. A repeated name takes the later data but the earlier
            // place: A, B, A gives the second A, then B.
            const auto existing =
                std::find_if(table.begin(), table.end(), [&](const auto& e) { return e.first == name; });
            if (existing != table.end()) {
                existing->second = bundle;
            } else {
                table.emplace_back(name, bundle);
            }
        }
        // The table has to be in place before Store runs, because Store serialises
        // _saleScreenBundles itself.
        _saleScreenBundles = std::move(table);
        Store();
    }
    LogManager::Debug(LogTags::PURCHASE, "GetPurchasablePackagesCommand > Packages updated!");
}

// The table must be present, as the optional is dereferenced without a check. It is saved as a
// dictionary from screen name to bundle, the shape SetDefaults reads back.
void GetPurchasablePackagesCommand::Store() {
    const auto& binder = DataPersisterTypes::Binder();
    std::vector<std::pair<Value, Value>> entries;
    for (const auto& [name, bundle] : *_saleScreenBundles) {
        entries.emplace_back(Value(name), binder.ToValue(*bundle));
    }
    IDataService& store = DataStore();
    store.SetValue(DataStoreKey::CoinsBundlesData,
                   Value::MakeDictionary(engine::nrbf::Type::String(), binder.TypeOf<SaleScreenBundle>(),
                                         std::move(entries)));
    store.Save();
}

// Unreadable entries are skipped one by one, so a bad screen does not cost the others. The
// built-in table serves when nothing is saved, the dictionary is empty, the value is no dictionary
// or no entry could be read.
void GetPurchasablePackagesCommand::SetDefaults() {
    const Value stored = DataStore().GetValue(DataStoreKey::CoinsBundlesData);
    if (const engine::nrbf::Dictionary* dict = stored.AsDictionary();
        dict != nullptr && !dict->entries.empty()) {
        ScreenTable table;
        for (const auto& [key, value] : dict->entries) {
            auto read = DataPersisterTypes::Binder().FromValue<SaleScreenBundle>(value);
            if (key.AsString() == nullptr || !read) {
                // If the value itself was read, the fault lies in the key, which is then not a
                // string.
                LogManager::Error(LogTags::PURCHASE,
                                  "GetPurchasablePackagesCommand > A stored screen is unreadable: {0}",
                                  read ? std::string("no name") : read.error().message);
                continue;
            }
            table.emplace_back(*key.AsString(), std::make_shared<SaleScreenBundle>(std::move(read.value())));
        }
        if (!table.empty()) {
            _saleScreenBundles = std::move(table);
            return;
        }
    } else if (!stored.IsNull() && dict == nullptr) {
        // A missing value or an empty dictionary falls through to the built-in table without an
        // error; only a value of another kind is logged.
        LogManager::Error(LogTags::PURCHASE,
                          "GetPurchasablePackagesCommand > The stored packages are no table: {0}",
                          engine::nrbf::Describe(stored));
    }
    _saleScreenBundles = ScreenTable{{std::string(COIN_STORE_DEFAULT), BuiltInCoinStore()}};
}

std::shared_ptr<SaleScreenBundle> GetPurchasablePackagesCommand::BuiltInCoinStore() {
    // One prefix feeds both the metadata and the products, so their ids agree whatever the setting
    // holds.
    const std::string prefix = BuildSettings::Get(kProductPrefixSetting, kDefaultProductPrefix);
    auto screen = std::make_shared<SaleScreenBundle>(std::string(COIN_STORE_DEFAULT), 0, 0, 0, "", -1, -1, -1,
                                                     -1, BuiltInMetaData(prefix), "");
    struct Package {
        const char* kind;
        const char* price;
        int coins;
        const char* defaultPrice;
    };
    constexpr Package kPackages[] = {{"coins", "199", 150, "$1.99"},     {"coins", "599", 500, "$5.99"},
                                     {"coins", "999", 1000, "$9.99"},    {"coins", "1999", 2000, "$19.99"},
                                     {"coins", "3999", 4000, "$39.99"},  {"coins", "6999", 12500, "$69.99"},
                                     {"bundle", "299", 300, "$2.99"},    {"bundle", "999", 500, "$9.99"},
                                     {"bundle", "1299", 1000, "$12.99"}, {"bundle", "2499", 2000, "$24.99"},
                                     {"bundle", "3999", 4000, "$39.99"}, {"bundle", "9999", 12500, "$99.99"}};
    // The position counts on across both kinds: coins 199 is 1, coins 6999 is 6, bundle 299 is 7
    // and bundle 9999 is 12. The metadata lists bundles first, so the two lists match by id, not
    // by position.
    int order = 1;
    for (const Package& p : kPackages) {
        screen->AddBundle(SaleScreenBundleItem(order++, prefix + "." + p.kind + "." + p.price, p.coins, false,
                                               false, 0, 0, 0, p.defaultPrice));
    }
    return screen;
}

// Does not load the defaults, so null tells the caller that no table exists yet. The pointer must
// not be kept across Reset.
const GetPurchasablePackagesCommand::ScreenTable* GetPurchasablePackagesCommand::GetAllBundles() {
    return _saleScreenBundles ? &*_saleScreenBundles : nullptr;
}

// Returns null when the table lacks the screen. A holder's bundle stays valid after the table is
// replaced, but it keeps the old data.
std::shared_ptr<SaleScreenBundle> GetPurchasablePackagesCommand::GetCoinBundles(std::string_view screenName) {
    if (!_saleScreenBundles) {
        SetDefaults();
    }
    for (const auto& [name, bundle] : *_saleScreenBundles) {
        if (name == screenName) {
            return bundle;
        }
    }
    return nullptr;
}

// When several screens sell the product, the first in table order wins. The caller gets a copy,
// independent of the table's lifetime.
std::optional<SaleScreenBundleItem> GetPurchasablePackagesCommand::getCoinBundleById(
    const std::string& productId) {
    if (!_saleScreenBundles) {
        SetDefaults();
    }
    for (const auto& [name, bundle] : *_saleScreenBundles) {
        if (const SaleScreenBundleItem* item = bundle->GetBundleById(productId)) {
            return *item;
        }
    }
    return std::nullopt;
}

// Repeats are kept: a product sold on two screens appears twice.
std::vector<SaleScreenBundleItem> GetPurchasablePackagesCommand::GetAllCoinBundles() {
    if (!_saleScreenBundles) {
        SetDefaults();
    }
    std::vector<SaleScreenBundleItem> all;
    for (const auto& [name, bundle] : *_saleScreenBundles) {
        all.insert(all.end(), bundle->GetSaleBundles().begin(), bundle->GetSaleBundles().end());
    }
    return all;
}

// Makes the table absent rather than empty, so the next lookup by screen or product id loads the
// defaults again.
void GetPurchasablePackagesCommand::Reset() {
    _saleScreenBundles.reset();
}

// The pointer is borrowed: the object has to live until another one, or null, is bound.
void GetPurchasablePackagesCommand::BindDataService(IDataService* store) {
    dataService_ = store;
}

void GetPurchasablePackagesCommand::BindCoinStore(CoinStoreHelper* coinStore) {
    coinStore_ = coinStore;
}

IDataService& GetPurchasablePackagesCommand::DataStore() {
    return dataService_ ? *dataService_ : Services::GetDataService();
}

namespace {
// Initialising this constant registers the reset. The bindings are cleared along with the table,
// so no pointer to an object of the previous run is left behind.
const bool registered =
    engine::StaticReset::Register(ResetLayer::Services, "GetPurchasablePackagesCommand", [] {
        GetPurchasablePackagesCommand::Reset();
        GetPurchasablePackagesCommand::BindDataService(nullptr);
        GetPurchasablePackagesCommand::BindCoinStore(nullptr);
    });
}  // namespace

}  // namespace game
