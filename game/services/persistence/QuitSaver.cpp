#include "game/services/persistence/QuitSaver.h"

#include "game/framework/datastore/IDataService.h"
#include "game/framework/datastore/Services.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/services/HelperLocator.h"
#include "game/services/persistence/IDataPersister.h"

namespace game {

void QuitSaver::SaveBoth(IDataService& dataService, IDataPersister& persister) {
    LogManager::Debug(LogTags::IO, "QuitSaver > Saving both stores before the run ends");
    // ForceSave waits for a write under way, then writes what changed since its snapshot.
    dataService.ForceSave();
    persister.ForceSave();
}

void QuitSaver::SaveBoth() {
    SaveBoth(Services::GetDataService(), HelperLocator::GetIDataPersister());
}

}  // namespace game
