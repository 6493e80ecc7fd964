#include "game/framework/datastore/Services.h"

#include "game/framework/Constants.h"
#include "game/framework/datastore/DataMemoryService.h"
#include "game/framework/datastore/DataService.h"

namespace game {

IDataService& Services::GetDataService() {
    if (!_instance) {
        _instance = Constants::SimulationModeIsActive ? &DataMemoryService::GetInstance()
                                                      : &DataService::GetInstance();
    }
    return *_instance;
}

}  // namespace game
