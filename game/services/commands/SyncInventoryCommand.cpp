/*
 * Uploads the item counts that changed locally and merges the server's inventory back in. The
 * request records in _sent what it reported, and ProcessReply compares that with the present
 * counts to find items used or gained while the call was under way. Those keep their local count
 * and stay flagged for the next sync; the rest take the server's amounts.
 */
#include "game/services/commands/SyncInventoryCommand.h"

#include <string>

#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/framework/net/CommandReply.h"
#include "game/framework/net/JsonNode.h"
#include "game/services/HelperLocator.h"
#include "game/services/data/InventoryItemType.h"
#include "game/services/inventory/InventoryHelper.h"
#include "game/services/inventory/InventoryItem.h"
#include "game/services/persistence/IDataPersister.h"

namespace game {

SyncInventoryCommand::SyncInventoryCommand()
    : Command(kType), _inventoryHelper(HelperLocator::InventoryHelper()) {
    AddJsonParam("inventory", CreateInventoryJson());
    _inventoryHelper.LogInventory();
}

engine::Json SyncInventoryCommand::CreateInventoryJson() {
    IDataPersister& persister = HelperLocator::GetIDataPersister();
    const auto inventory = persister.GetInventory();
    const auto delta = persister.GetInventoryDelta();
    engine::Json json = engine::Json::object();
    _sent.clear();
    for (const auto& [type, changed] : delta) {
        if (!changed) {
            continue;
        }
        // A flagged kind that is no longer in the inventory is sent as 0, so the server learns
        // that it was used up.
        auto it = inventory.find(type);
        const int count = it == inventory.end() ? 0 : it->second;
        json[std::to_string(InventoryItem::GetIdFromInventoryItem(type))] = count;
        _sent[type] = count;
    }
    // Coins are sent every time, flagged or not. The balance replaces a coin count the loop may
    // have written.
    const int balance = _inventoryHelper.GetBalance();
    json[std::to_string(InventoryItem::GetIdFromInventoryItem(InventoryItemType::Coin))] = balance;
    _sent[InventoryItemType::Coin] = balance;
    return json;
}

void SyncInventoryCommand::ProcessReply(CommandReply& reply) {
    if (!reply.Success) {
        return;
    }
    const engine::Json* inventory = JsonNode::Find(reply.Result, "inventory");
    const engine::Json* contents = inventory ? JsonNode::Find(*inventory, "contents") : nullptr;
    // Without a contents list the local counts and flags stay untouched, so the same changes go up
    // with the next sync.
    if (!contents || !contents->is_array()) {
        return;
    }
    std::map<InventoryItemType, int> fresh;
    for (const auto& element : *contents) {
        const engine::Json* item = JsonNode::Find(element, "item");
        if (!item || !JsonNode::Has(*item, "id")) {
            continue;
        }
        const std::int64_t id = JsonNode::Int(*item, "id");
        const auto type = InventoryItemTypeFromId(id);
        if (!type) {
            LogManager::Warning(LogTags::USER_INFO, "SyncInventoryCommand > Unknown item id {0} skipped", id);
            continue;
        }
        // If an id comes twice, the later amount wins.
        fresh[*type] = JsonNode::Int(element, "amount");
    }
    IDataPersister& persister = HelperLocator::GetIDataPersister();
    const auto local = persister.GetInventory();
    const auto flags = persister.GetInventoryDelta();
    // Kinds that changed after the request was built keep their local count and their flag.
    std::map<InventoryItemType, bool> stillChanged;
    const auto check = [&](InventoryItemType type) {
        auto now = local.find(type);
        const int localCount = now == local.end() ? 0 : now->second;
        auto sent = _sent.find(type);
        auto flag = flags.find(type);
        const bool flagged = flag != flags.end() && flag->second;
        // A kind that was sent is judged by its count: sent as 5 and now 4, it keeps 4 and its
        // flag; still 5, the server's amount stands. A kind that was not sent has no count to
        // compare, so its flag decides.
        if (sent != _sent.end() ? sent->second != localCount : flagged) {
            fresh[type] = localCount;
            stillChanged[type] = true;
        }
    };
    // Both maps are walked because a kind may be in only one of them. Checking a kind twice gives
    // the same result.
    for (const auto& [type, count] : local) {
        check(type);
    }
    for (const auto& [type, changed] : flags) {
        check(type);
    }
    // The reset comes first and the kinds still changed are flagged again after it; the other way
    // round, their flags would be lost.
    _inventoryHelper.ResetInventoryDelta();
    if (!stillChanged.empty()) {
        auto delta = persister.GetInventoryDelta();
        for (const auto& [type, changed] : stillChanged) {
            delta[type] = changed;
        }
        persister.SetInventoryDelta(delta);
    }
    // A local kind that is neither in the reply nor still changed is not in fresh, so it is not
    // part of what is stored.
    persister.SetInventory(fresh, true);
    _inventoryHelper.LogInventory();
}

}  // namespace game
