/*
 * Picks one of two singletons at the first request and caches the pointer, so the simulation flag
 * is not consulted again until Forget clears it.
 */
#include "game/framework/datastore/Services.h"

#include "engine/core/StaticReset.h"
#include "game/framework/Constants.h"
#include "game/framework/datastore/DataMemoryService.h"
#include "game/framework/datastore/DataService.h"
#include "game/framework/utils/ResetLayer.h"

namespace game {

IDataService& Services::GetDataService() {
    if (!_instance) {
        _instance = Constants::SimulationModeIsActive ? &DataMemoryService::GetInstance()
                                                      : &DataService::GetInstance();
    }
    return *_instance;
}

void Services::Forget() {
    _instance = nullptr;
}

namespace {
// Initialising this constant performs the registration, so no start-up code has to call it.
const bool registered =
    engine::StaticReset::Register(ResetLayer::Framework, "Services", [] { Services::Forget(); });
}  // namespace

}  // namespace game
