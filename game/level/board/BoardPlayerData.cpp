/*
 * Supplies the board with a replaceable set of functions for reading and changing the player's
 * stored data. Current hands out one shared set and fills it from the game's services on first
 * use, unless Bind has put another there. To keep the services out of it, Bind has to come before
 * the first data access through Current. The Level reset drops the shared set, whichever way it
 * was made, so a custom one must be bound again afterwards.
 */
#include "game/level/board/BoardPlayerData.h"

#include <optional>

#include "engine/core/StaticReset.h"
#include "game/framework/utils/ResetLayer.h"

#include "game/services/HelperLocator.h"
#include "game/services/inventory/InventoryHelper.h"
#include "game/services/persistence/IDataPersister.h"
#include "game/services/progress/UserLevelDataHelper.h"
#include "game/services/time/CountDown.h"

namespace game {

namespace {

// A local static is built on first call, so it does not depend on the order in which globals of
// different files are initialised.
std::optional<BoardPlayerData>& Bound() {
    static std::optional<BoardPlayerData> data;
    return data;
}

const bool registered =
    engine::StaticReset::Register(ResetLayer::Level, "BoardPlayerData", [] { Bound().reset(); });

}  // namespace

// The lambdas capture nothing and look up their service on every call, so values are read fresh
// rather than stored here.
BoardPlayerData BoardPlayerData::FromServices() {
    BoardPlayerData d;
    d.maxReachedLevel = [] { return UserLevelDataHelper::GetMaxReachedCoreLevel(); };
    d.isPassed = [](int levelNo) { return UserLevelDataHelper::GetDataOfLevel(levelNo).IsPassed; };
    d.vipSecondsLeft = [] {
        CountDown* countDown = CountDown::Instance();
        // Without a CountDown instance the VIP time counts as zero.
        return countDown ? countDown->TimeRemaining(HelperLocator::GetIDataPersister().GetVIP()) : 0;
    };
    d.selectedBallName = [] { return HelperLocator::GetIDataPersister().GetSelectBallName(); };
    d.collectedCoinTiles = [] { return HelperLocator::GetIDataPersister().GetCoinAddBlockIndexList(); };
    d.storeCollectedCoinTiles = [](const std::vector<int>& tiles) {
        HelperLocator::GetIDataPersister().SetCoinAddBlockIndexList(tiles, true);
    };
    d.addCoins = [](int amount, const std::string& reason) {
        HelperLocator::InventoryHelper().AddInventoryItem(InventoryItemType::Coin, amount, reason);
    };
    d.coins = [] { return HelperLocator::InventoryHelper().GetBalance(); };
    d.spendCoins = [](int amount) {
        HelperLocator::InventoryHelper().RemoveInventoryItem(InventoryItemType::Coin, amount, "Undo");
    };
    d.itemCount = [](InventoryItemType type) {
        return HelperLocator::InventoryHelper().GetInventoryItemCount(type);
    };
    d.removeItem = [](InventoryItemType type, int amount) {
        HelperLocator::InventoryHelper().RemoveInventoryItem(type, amount, "InGameBooster");
    };
    return d;
}

// Each member gets a harmless function instead of being left empty, because calling an empty
// std::function throws. The highest level reached is 1, not 0, and writes are discarded.
BoardPlayerData BoardPlayerData::Fresh() {
    BoardPlayerData d;
    d.maxReachedLevel = [] { return 1; };
    d.isPassed = [](int) { return false; };
    d.vipSecondsLeft = [] { return 0; };
    d.selectedBallName = [] { return std::string(); };
    d.collectedCoinTiles = [] { return std::vector<int>(); };
    d.storeCollectedCoinTiles = [](const std::vector<int>&) {};
    d.addCoins = [](int, const std::string&) {};
    d.coins = [] { return 0; };
    d.spendCoins = [](int) {};
    d.itemCount = [](InventoryItemType) { return 0; };
    d.removeItem = [](InventoryItemType, int) {};
    return d;
}

// The reference points into the shared optional: a reset ends its life, and a later Bind changes
// what it refers to. Fetch it anew rather than keeping it.
BoardPlayerData& BoardPlayerData::Current() {
    auto& data = Bound();
    if (!data) {
        data = FromServices();
    }
    return *data;
}

void BoardPlayerData::Bind(BoardPlayerData data) {
    Bound() = std::move(data);
}

}  // namespace game
