/*
 * Asks the bound function afresh on each call, so a change of the flag shows at the next check.
 */
#include "game/framework/datastore/FirstSaveGate.h"

#include "engine/core/StaticReset.h"
#include "game/framework/utils/ResetLayer.h"
#include "game/framework/utils/UnboundHook.h"

namespace game {

// A static member, so its lambda may reach the private gate.
const bool FirstSaveGate::resetRegistered_ =
    engine::StaticReset::Register(ResetLayer::Framework, "FirstSaveGate", [] { gate = nullptr; });

bool FirstSaveGate::IsOpen() {
    if (!gate) {
        return UnboundHook::Report("FirstSaveGate::Bind");
    }
    return gate();
}

}  // namespace game
