#pragma once

#include <map>

#include "engine/serial/Json.h"
#include "game/framework/net/Command.h"
#include "game/services/data/InventoryItemType.h"

namespace game {

class InventoryHelper;

// "sync_inventory": sends the changed counts and the coin balance; the reply replaces the inventory,
// except for kinds that changed again while the request was out.
class SyncInventoryCommand : public Command {
public:
    static constexpr const char* kType = "sync_inventory";

    SyncInventoryCommand();

    engine::Json CreateInventoryJson();
    void ProcessReply(CommandReply& reply) override;

private:
    InventoryHelper& _inventoryHelper;
    // What was sent: the counts of the flagged kinds and the coins.
    std::map<InventoryItemType, int> _sent;
};

}  // namespace game
