/*
 * Joins two sources into store items: the packages of a store screen and the JSON metadata that
 * describes them. The constructor parses the metadata once; GetPackages then walks the screen's
 * packages, looks each one up by id and builds an item from the match. The shape of the matched
 * object decides between a coin pack and a bundle. Bad metadata does not throw: it leaves the
 * stored JSON null, and each later lookup then finds nothing.
 */
#include "game/services/store/StoreItemFactory.h"

#include <utility>

#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"

namespace game {

namespace {

// Whole numbers, also written as text; anything else 0.
int IntOf(const engine::OrderedJson& value) {
    // The value is read as 64 bits and range-checked before it is narrowed, so 3000000000 gives 0
    // and not a wrapped number. A fraction such as 2.5 is no integer and falls through to the last
    // return.
    if (value.is_number_integer()) {
        const auto n = value.get<long long>();
        return n < INT32_MIN || n > INT32_MAX ? 0 : static_cast<int>(n);
    }
    if (value.is_string()) {
        try {
            // stoi stops at the first character that is no digit and reports how far it got.
            // Comparing that with the length refuses partly numeric text: "12" gives 12, but "12h"
            // uses 2 of 3 characters and gives 0. Empty or too large text throws and ends as 0 as
            // well.
            std::size_t used = 0;
            const std::string& text = value.get_ref<const std::string&>();
            const int n = std::stoi(text, &used);
            return used == text.size() ? n : 0;
        } catch (const std::exception&) {
            return 0;
        }
    }
    return 0;
}

// The match is exact and case-sensitive. No value means the key is no booster, which lets
// ParseBoosters pass over keys such as "unlimited_lives" that are read elsewhere.
std::optional<InventoryItemType> RewardKind(const std::string& key) {
    if (key == "hammer")
        return InventoryItemType::Hammer;
    if (key == "thunder")
        return InventoryItemType::Thunder;
    if (key == "doubleball")
        return InventoryItemType::DoubleBall;
    if (key == "laser")
        return InventoryItemType::LaserBall;
    if (key == "tnt")
        return InventoryItemType::Tnt;
    if (key == "rotor")
        return InventoryItemType::Timer;  // the Timer kind, not Rotor
    if (key == "puzzle")
        return InventoryItemType::Puzzle;
    return std::nullopt;
}

}  // namespace

// Each early return leaves _coinStoreMetaData null, which FindPropertyById takes as "no package
// known", so the factory can still be used and simply yields no items.
StoreItemFactory::StoreItemFactory(std::shared_ptr<SaleScreenBundle> screen)
    : _coinStoreBundle(std::move(screen)) {
    if (!_coinStoreBundle || !_coinStoreBundle->MetaData) {
        LogManager::Warning(LogTags::PURCHASE, "StoreItemFactory > The store screen has no metadata");
        return;
    }
    // The last argument turns exceptions off; a syntax error comes back as a discarded value,
    // which the next check catches.
    auto parsed = engine::OrderedJson::parse(*_coinStoreBundle->MetaData, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_array()) {
        LogManager::Error(LogTags::PURCHASE,
                          "StoreItemFactory > The store screen's metadata is no JSON array");
        return;
    }
    _coinStoreMetaData = std::move(parsed);
}

// The items keep the order of the screen's packages, not that of the metadata. Every call builds
// them anew.
std::vector<StoreItemData> StoreItemFactory::GetPackages() const {
    std::vector<StoreItemData> items;
    if (!_coinStoreBundle) {
        return items;
    }
    for (const SaleScreenBundleItem& package : _coinStoreBundle->GetSaleBundles()) {
        if (auto item = CreateStoreItem(package)) {
            items.push_back(std::move(*item));
        }
    }
    return items;
}

std::optional<StoreItemData> StoreItemFactory::CreateStoreItem(const SaleScreenBundleItem& item) const {
    // The pointer leads into _coinStoreMetaData, so it is good only while that member is
    // unchanged; everything needed from it is copied into the item here.
    const engine::OrderedJson* property = FindPropertyById(item.Id);
    if (property == nullptr) {
        return std::nullopt;
    }
    const int step = ParseStep(*property);
    // The presence of a "rewards" object alone makes a bundle, even when it is empty. If "rewards"
    // is missing or of another kind, the item is a coin pack and its "discount_type" is not read.
    if (const auto rewards = property->find("rewards"); rewards != property->end() && rewards->is_object()) {
        return StoreItemData(StoreItemType::Bundle, step, ParseDiscountType(*property), item,
                             ParseBoosters(*rewards), ParseUnlimitedLives(*rewards));
    }
    return StoreItemData(StoreItemType::Standart, step, StoreItemDiscountType::None, item, {}, std::nullopt);
}

const engine::OrderedJson* StoreItemFactory::FindPropertyById(const std::string& packageId) const {
    if (!_coinStoreMetaData.is_array()) {
        return nullptr;
    }
    // The first object with the id wins, so a later duplicate has no effect. Elements that are no
    // objects, or whose id is no string, are passed over.
    for (const auto& element : _coinStoreMetaData) {
        if (!element.is_object()) {
            continue;
        }
        const auto id = element.find("package_id");
        if (id != element.end() && id->is_string() && id->get_ref<const std::string&>() == packageId) {
            return &element;
        }
    }
    return nullptr;
}

// A missing or unreadable step gives 0. The value matters for bundles: step 1, written as 1 or
// "1", makes IsStarterBundle true.
int StoreItemFactory::ParseStep(const engine::OrderedJson& property) {
    const auto step = property.find("step");
    return step == property.end() ? 0 : IntOf(*step);
}

std::vector<InventoryItem> StoreItemFactory::ParseBoosters(const engine::OrderedJson& rewards) {
    std::vector<InventoryItem> out;
    // A known key is kept even when its amount cannot be read: {"hammer": "x"} gives a Hammer item
    // with amount 0. Unknown keys add nothing.
    for (const auto& [key, value] : rewards.items()) {
        if (const auto kind = RewardKind(key)) {
            out.emplace_back(*kind, IntOf(value));
        }
    }
    return out;
}

// Only a missing key gives no item; a key with an unreadable value gives an item with amount 0.
std::optional<InventoryItem> StoreItemFactory::ParseUnlimitedLives(const engine::OrderedJson& rewards) {
    const auto hours = rewards.find("unlimited_lives");
    if (hours == rewards.end()) {
        return std::nullopt;
    }
    return InventoryItem(InventoryItemType::UnlimitedLives, IntOf(*hours));
}

// A missing, non-string or unknown label gives None, so new labels in the metadata do no harm
// until they are added here.
StoreItemDiscountType StoreItemFactory::ParseDiscountType(const engine::OrderedJson& property) {
    const auto type = property.find("discount_type");
    if (type == property.end() || !type->is_string()) {
        return StoreItemDiscountType::None;
    }
    const std::string& text = type->get_ref<const std::string&>();
    if (text == "sale")
        return StoreItemDiscountType::Sale;
    if (text == "most")
        return StoreItemDiscountType::MostPopular;
    if (text == "best")
        return StoreItemDiscountType::BestValue;
    return StoreItemDiscountType::None;
}

}  // namespace game
