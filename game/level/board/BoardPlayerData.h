#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/services/data/InventoryItemType.h"

namespace game {

// What the board reads of the player's stored data. Bound to the save file and progress by default;
// tests and the simulator bind their own so a board needs no data folder.
struct BoardPlayerData {
    std::function<int()> maxReachedLevel;
    std::function<bool(int levelNo)> isPassed;
    // Seconds of VIP time left.
    std::function<int()> vipSecondsLeft;
    std::function<std::string()> selectedBallName;
    std::function<std::vector<int>()> collectedCoinTiles;
    // Stores the list of coin tiles taken on the current level (written at once).
    std::function<void(const std::vector<int>& tiles)> storeCollectedCoinTiles;
    std::function<void(int amount, const std::string& reason)> addCoins;
    std::function<int()> coins;
    std::function<void(int amount)> spendCoins;
    // The stock of an item kind (boosters) and taking some of it.
    std::function<int(InventoryItemType type)> itemCount;
    std::function<void(InventoryItemType type, int amount)> removeItem;

    // The stored data of this player (save file, level progress, inventory).
    static BoardPlayerData FromServices();
    // A new player with nothing stored.
    static BoardPlayerData Fresh();

    static BoardPlayerData& Current();
    static void Bind(BoardPlayerData data);
};

}  // namespace game
