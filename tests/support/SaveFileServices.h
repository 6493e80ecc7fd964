#pragma once

#include <filesystem>

#include "game/framework/Constants.h"
#include "game/framework/datastore/DataService.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/prefs/StoredPrefs.h"
#include "game/services/ServiceBindings.h"

namespace testing_support {

// The game's services over a data folder of a test's own: logging, stored preferences, both save
// files and the bindings that read them, as start-up wires them.
inline void StartSaveFileServices(const std::filesystem::path& folder) {
    game::LogManager::Shutdown();
    game::LogManager::SetDataFolder(folder);
    game::StoredPrefs::Open(folder);
    game::Constants::SetPersistentDataPath(folder.string());
    game::DataService::StartNewRun();
    game::ServiceBindings::Install();
    game::ServiceBindings::BindSaveFileUsers();
}

inline void StopSaveFileServices() {
    game::ServiceBindings::Uninstall();
    game::StoredPrefs::Close();
    game::LogManager::Shutdown();
}

}  // namespace testing_support
