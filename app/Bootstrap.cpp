/*
 * Brings up what a run needs in a fixed order: a locked, writable data folder and the assets
 * folder first, then paths, settings and logging, then preferences, service bindings, UI templates
 * and the platform bridge. Both folders are checked before the game's global state is set, so a
 * failed Start has only the lock to give back. Stop saves first and takes down after, and does
 * nothing unless Start got to its end.
 */
#include "app/Bootstrap.h"

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/io/DataFolder.h"
#include "engine/resources/Resources.h"
#include "game/content/audio/AudioContent.h"
#include "game/content/framework/ToastMessageTemplate.h"
#include "game/content/shell/AlertViewTemplate.h"
#include "game/content/shell/AlertViewUITemplate.h"
#include "game/content/shell/DialogLayerTemplate.h"
#include "game/content/shell/NoConnectionDialogTemplate.h"
#include "game/content/shell/ProfileDialogTemplates.h"
#include "game/content/shell/SceneLoadingTemplate.h"
#include "game/content/windows/LevelWindowTemplates.h"
#include "game/framework/AppVersion.h"
#include "game/framework/Constants.h"
#include "game/framework/log/EngineErrorReporter.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/framework/prefs/StoredPrefs.h"
#include "game/framework/sdk/DesktopPluginSettings.h"
#include "game/framework/sdk/VellGameSDK.h"
#include "game/framework/settings/BuildSettings.h"
#include "game/level/ui/LevelManager.h"
#include "game/services/ServiceBindings.h"
#include "game/services/data/GameConstants.h"
#include "game/services/data/GameResources.h"
#include "game/services/persistence/QuitSaver.h"
#include "game/shell/startup/GameStarterHelper.h"

#ifndef KORVANE_DEVELOPER_BUILD
#error "the build states whether this is a developer build"
#endif

namespace {
// A developer build keeps to a folder of its own, so the progress its tools fake never reaches the
// save of a player on the same machine.
constexpr bool kDeveloperBuild = KORVANE_DEVELOPER_BUILD != 0;
}  // namespace

std::string Bootstrap::DefaultFolderName() {
    return kDeveloperBuild ? std::string(game::kAppFolderName) + "-dev" : std::string(game::kAppFolderName);
}

bool Bootstrap::Start(const AppOptions& options, engine::Engine& engine, std::string& error) {
    engine::DataFolder folder = engine::DataFolder::Resolve(DefaultFolderName(), options.dataDir);
    // One result runs through the next steps: make the folder, lock it, clear out old temporaries,
    // check that it can be written. A step runs only while the result is good, so the message
    // below gives the first failure.
    auto created = folder.Create();
    std::string unlockedWhy;
    if (created) {
        created = folderLock_.Acquire(folder.Root());
        // Tested apart from other failures, as the user can cure this one; the lock belongs to the
        // other run, so there is nothing to release.
        if (engine::DataFolderLock::InUse(created)) {
            error = "the game is already running on its data folder (" + created.error +
                    "); close it first, or give another folder with --data-dir";
            return false;
        }
        if (engine::DataFolderLock::Unsupported(created)) {
            // Where locking is not supported the run goes on without it. The reason is kept, since
            // the log is not up yet, and the result is set back to Ok so that the next steps still
            // run.
            unlockedWhy = created.error;
            created = engine::io::IoResult::Ok();
        }
    }
    // Before anything of this run writes there, and with the folder locked: all of them are an earlier
    // run's, killed mid-write.
    const int staleTemporaries = created ? folder.RemoveStaleTemporaryFiles() : 0;
    if (created) {
        created = folder.CheckWritable();
    }
    if (!created) {
        // Stop does nothing while started_ is false, so a failed Start has to release the lock
        // itself.
        folderLock_.Release();
        error = "cannot use the data folder " + folder.Root().string() + ": " + created.error;
        return false;
    }
    dataFolder_ = folder.Root();
    assetsFolder_ = engine::Resources::DefaultAssetsRoot(options.assetsDir);
    std::error_code ec;
    // With ec passed, a failed lookup gives false rather than an exception, and reads as a missing
    // folder.
    if (!std::filesystem::is_directory(assetsFolder_, ec)) {
        folderLock_.Release();
        error = "the assets folder " + assetsFolder_.string() + " is missing (give it with --assets DIR)";
        return false;
    }

    game::Constants::SetPersistentDataPath(dataFolder_.string());
    game::LogManager::SetDataFolder(dataFolder_);
    std::string settingsError;
    // Load runs before LogManager::Init, so its error waits in settingsError and is logged just
    // after.
    game::BuildSettings::Load(assetsFolder_ / "Config" / "settings.json",
                              dataFolder_ / game::BuildSettings::kOverrideFileName, settingsError);
    game::LogManager::Init();
    if (!settingsError.empty()) {
        game::LogManager::Error(game::LogTags::INIT, "Settings > {0}", settingsError);
    }
    if (!unlockedWhy.empty()) {
        game::LogManager::Warning(game::LogTags::IO,
                                  "Bootstrap > The data folder cannot be locked; a second run on it is not "
                                  "kept out: {0}",
                                  unlockedWhy);
    }
    if (staleTemporaries > 0) {
        game::LogManager::Warning(game::LogTags::IO,
                                  "Bootstrap > Removed {0} temporary files left by an interrupted write",
                                  static_cast<std::int64_t>(staleTemporaries));
    }
    game::GameResources::SetRoot(assetsFolder_);
    game::StoredPrefs::Open(dataFolder_);
    game::ServiceBindings::Install();
    game::ServiceBindings::BindSaveFileUsers();
    game::GameStarterHelper::Bind();
    game::LevelManager::BindLevelPlayHooks();
    // Only the build decides; no setting or argument turns it on in a release build.
    game::GameConstants::IsDebug = kDeveloperBuild;
    game::EngineErrorReporter::Install(engine);
    game::ToastMessageTemplate::Register(engine);
    game::AudioContent::Register(engine);
    engine.Instantiate(game::AudioContent::kTemplate);  // kept across scene loads from here on
    game::AlertViewTemplate::Register(engine);
    game::AlertViewUITemplate::Register(engine);
    game::SceneLoadingTemplate::Register(engine);
    game::DialogLayerTemplate::Register(engine);
    game::NoConnectionDialogTemplate::Register(engine);
    game::LevelWindowTemplates::Register(engine);
    game::ProfileDialogTemplates::Register(engine);
    // The desktop stand-in plays the native plug-in; the bridge lives for the whole run.
    game::VellGameSDK::BindPlatform(
        [folder = dataFolder_] { return game::DesktopPluginSettings::MakePlugin(folder); });
    // Comes after BindPlatform, so the plug-in factory is in place before the bridge is made.
    game::VellGameSDK::Create();
    // Set last: only from here on does Stop have work to do.
    started_ = true;
    return true;
}

void Bootstrap::Stop() {
    // main calls Stop after a failed Start too; the test also makes a second call do nothing.
    if (!started_) {
        return;
    }
    // The saves come before Uninstall, while the services are still bound, and before the log
    // shuts down.
    game::QuitSaver::SaveBoth();
    game::StoredPrefs::Save();
    game::ServiceBindings::Uninstall();
    game::VellGameSDK::BindPlatform(nullptr);
    game::LogManager::Shutdown();
    // Released after the saves, so another run cannot take the folder while this one is still
    // writing them.
    folderLock_.Release();
    started_ = false;
}
