/*
 * Takes the game from the splash to the main scene. StartGame prepares logging, helpers, test
 * values and player flags in that order, then waits for the end of the frame and logs in. A player
 * with an id waits for the login and the start-up batch before the scene loads; one without an id
 * goes in at once and the batch follows behind. The paths meet in LoadNextScene, which lets only
 * the first caller through, and callbacks hold weak pointers so that a destroyed starter is left
 * alone. Refresh, time-cheat and sequence-free starts enter at other points.
 */
#include "game/shell/startup/GameStarter.h"

#include <optional>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/serial/Value.h"
#include "game/framework/Constants.h"
#include "game/framework/crash/ICrashReportHelper.h"
#include "game/framework/datastore/DataStoreKey.h"
#include "game/framework/datastore/IDataService.h"
#include "game/framework/datastore/RememberOperation.h"
#include "game/framework/datastore/Services.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/framework/net/BackendAccount.h"
#include "game/framework/net/BackendCaller.h"
#include "game/framework/net/CommandReplies.h"
#include "game/framework/sdk/VellGameSDK.h"
#include "game/framework/tasks/Task.h"
#include "game/services/HelperLocator.h"
#include "game/services/SessionDataHelper.h"
#include "game/services/account/EssentialDataHelper.h"
#include "game/services/account/IBadWordFilter.h"
#include "game/services/account/UserAccountHelper.h"
#include "game/services/commands/MobileInitCommand.h"
#include "game/services/commands/StartupBatch.h"
#include "game/services/events/NotificationCenter.h"
#include "game/services/inventory/InventoryHelper.h"
#include "game/services/leaderboard/LeaderboardHelper.h"
#include "game/services/levelplay/LevelPlayServices.h"
#include "game/services/lives/LivesHelper.h"
#include "game/services/persistence/IDataPersister.h"
#include "game/services/store/CoinStoreHelper.h"
#include "game/services/store/GetPurchasablePackagesCommand.h"
#include "game/services/time/TimeHelper.h"
#include "game/services/translation/LanguageManagerWrapper.h"
#include "game/services/translation/TranslationHelper.h"
#include "game/shell/scenes/SceneLoading.h"
#include "game/shell/scenes/SceneManager.h"
#include "game/shell/scenes/SplashImageLoader.h"
#include "game/shell/version/VersionUpdater.h"

namespace game {

namespace {

// The stored integer of a test-group key, when the store holds one.
std::optional<std::int32_t> StoredInt(IDataService& store, DataStoreKey key) {
    // AsInt32 gives null for a value that is not a 32-bit integer, so a key of another type counts
    // as not stored.
    const engine::nrbf::Value value = store.GetValue(key);
    if (const std::int32_t* number = value.AsInt32()) {
        return *number;
    }
    return std::nullopt;
}

}  // namespace

GameStarter::GameStarter(GameStarterType type, ::game::RefreshingType refreshType)
    : starterType_(type), refreshingType_(refreshType) {}

GameStarter::~GameStarter() {
    // The login handler must not stay subscribed after the starter is gone, and a routine still
    // waiting for the end of the frame is stopped with it.
    StopGracefully();
    if (backendTask_) {
        backendTask_->Stop();
    }
}

void GameStarter::StartGame() {
    InitLogManager();
    // Only the first start applies these. A refresh runs StartGame again in the same process and
    // would subscribe the low-memory handler a second time.
    if (starterType_ == GameStarterType::Initial) {
        InitNativeSettings();
    }
    InitGameHelpers();
    LogCurrentPlatform();
    IncrementSessionCount();
    SetABConfig();
    if (!VersionUpdater::CheckVersion()) {
        // A developer build's data was wiped: the start stops on the splash, which asks for a restart
        // instead of spinning for good.
        ShowRestartNotice();
        return;
    }
    // Has to come before the connection, because LoadNextScene reads NewComer, and a new player's
    // scene load can begin as soon as the login is asked for.
    CheckAndSetUserNewComerFlags();
    SendVellApiEvts();
    ConnectAndLoadNextScene();
}

void GameStarter::ShowRestartNotice() {
    LogManager::Warning(LogTags::INIT, "LoadingScreen > Data of a developer build removed, restart required");
    SceneManager::FindLoadingSceneScript();
    SceneLoading* loading = SceneManager::LoadingSceneScript.get();
    // Each object on the way to the text may be absent; without a loading scene or splash, the log
    // warning is the only notice.
    SplashImageLoader* splash = loading ? loading->SplashImageLoaderScript.get() : nullptr;
    if (!splash) {
        return;
    }
    if (auto* indicator = splash->LoadingGO.get()) {
        indicator->SetActive(false);
    }
    if (auto* text = splash->RefreshingProgressGO.get()) {
        text->setText(TranslationHelper::Instance().GetTextValue(kRestartNoticeKey));
        text->gameObject()->SetActive(true);
    }
}

void GameStarter::InitLogManager() {
    LogManager::SetLogToConsole(true);
    if (starterType_ == GameStarterType::Initial) {
        LogManager::Debug(LogTags::INIT,
                          "********************* GAME STARTED - INITIAL *****************************");
    } else if (starterType_ == GameStarterType::RefreshingProgress) {
        LogManager::Debug(LogTags::INIT,
                          "********************* GAME STARTED - REFRESHING *****************************");
    }
    LogManager::Debug(LogTags::GENERAL, "Native Device Id: {0}", VellGameSDK::GetNativeDeviceId());
    if (HelperLocator::GetIDataPersister().GetIsCheater()) {
        LogManager::Error(LogTags::GENERAL, "###### USER IS A CHEATER ######");
    }
}

void GameStarter::InitNativeSettings() {
    auto& app = engine::Application::Get();
    // The device's own sleep setting, not "never sleep": the screen saver stays on.
    app.sleepTimeout = engine::Application::SystemSetting;
    app.targetFrameRate = 60;
    app.lowMemory.Subscribe([] { OnLowMemory(); });
    app.vSyncCount = 0;
    engine::Input::Get().setMultiTouchEnabled(false);
    app.SetQualityLevel(0, true);
}

void GameStarter::InitGameHelpers() {
    InitServiceHelpers();
}

// Gets the stores and helpers ready without the version check, session count, test values or
// login, and loads no scene. The player flags follow the same cases as
// CheckAndSetUserNewComerFlags, but the session's NewComer and DidLostProgress are not touched.
void GameStarter::StartWithoutSequence() {
    InitServiceHelpers();
    EssentialDataHelper& mirror = HelperLocator::EssentialDataHelper();
    const bool recovered = mirror.DidUserLostProgress();
    if (recovered) {
        mirror.RecoverUserData();
    }
    // Both stores are read when they are made.
    IDataService& store = Services::GetDataService();
    HelperLocator::GetIDataPersister();
    // The first-play flag as the sequence sets it: without it, the next start through the sequence
    // takes a player who has played for a new one and sends them back to the first lesson.
    if (recovered) {
        store.SetValue(DataStoreKey::FirstPlayFlag, false);
    } else if (store.GetValue(DataStoreKey::FirstPlayFlag).IsNull()) {
        store.SetValue(DataStoreKey::FirstPlayFlag, true);
        mirror.SetMaxLevel(1);
    }
    // The sequence builds the coin store before the main scene; without it no purchase is credited.
    HelperLocator::CoinStoreHelper().Initialize();
    LogManager::Debug(LogTags::INIT, "LoadingScreen > Started without the start-up sequence");
    // In the normal sequence OnComplete raises this once the main scene has loaded; here no scene
    // load follows, so it is raised directly.
    HelperLocator::GetNotificationCenter().TriggerFirstTimeSave();
}

void GameStarter::InitServiceHelpers() {
    RememberOperation::Init();
    HelperLocator::UserAccountHelper().Init();
    HelperLocator::GetCrashReportHelper().Init();
    HelperLocator::SessionDataHelper().Init();
    HelperLocator::LeaderboardHelper().Reset();
    HelperLocator::GetIBadWordFilter().Init();
    LivesHelper::Init();
    TimeHelper::Init();
}

void GameStarter::LogCurrentPlatform() {
    LogManager::Debug(LogTags::INIT, "LoadingScreen > Quillet Android Build.");
}

void GameStarter::IncrementSessionCount() {
    IDataPersister& persister = HelperLocator::GetIDataPersister();
    const int n = persister.GetSessionCount() + 1;
    persister.SetSessionCount(n, true);
    LogManager::Debug(LogTags::INIT, "CURRENT SESSION COUNT  IS: {0}", n);
    LogManager::Debug(LogTags::INIT, "CURRENT VERSION IS: {0}", Constants::Version);
}

// Copies a stored test value into its constant only when it is an integer in range. A stored price
// type of 2, for instance, is logged and PriceAbType stays as it was, while an absent key changes
// nothing and logs nothing.
void GameStarter::SetABConfig() {
    IDataService& store = Services::GetDataService();
    // Values from the backend's test groups: a refill time that is not positive and a flag other
    // than 0 or 1 would break lives or the shop, so they keep the defaults.
    if (const auto price = StoredInt(store, DataStoreKey::PriceTypeAB)) {
        if (*price == 0 || *price == 1) {
            Constants::PriceAbType = *price;
        } else {
            LogManager::Warning(LogTags::AB_TESTING, "GameStarter > Price test value {0} ignored", *price);
        }
    }
    if (const auto refill = StoredInt(store, DataStoreKey::RefillTimeAB)) {
        if (*refill > 0) {
            Constants::TimeInSecondsForLive = *refill;
        } else {
            LogManager::Warning(LogTags::AB_TESTING, "GameStarter > Refill time {0} ignored", *refill);
        }
    }
    if (const auto disabled = StoredInt(store, DataStoreKey::OneDollarPackageDisabled)) {
        if (*disabled == 0 || *disabled == 1) {
            Constants::OneDollarDisabledAB = *disabled;
        } else {
            LogManager::Warning(LogTags::AB_TESTING, "GameStarter > One-dollar pack flag {0} ignored",
                                *disabled);
        }
    }
    if (HelperLocator::GetIDataPersister().GetHaveTenLives()) {
        LivesHelper::ActivateTenLivesAB();
    }
}

// Sorts the player into three cases: lost progress, which is recovered from the mirror; no
// first-play flag yet, which sets up level 1; and anything else, which is an old player. The lost
// case is tested first, because a wiped store has no first-play flag either and would otherwise
// look like a new player.
void GameStarter::CheckAndSetUserNewComerFlags() {
    SessionDataHelper& session = HelperLocator::SessionDataHelper();
    IDataService& store = Services::GetDataService();
    // Cleared first so that a refresh in the same session does not carry over the result of an
    // earlier start.
    session.DidLostProgress = false;
    EssentialDataHelper& mirror = HelperLocator::EssentialDataHelper();
    if (mirror.DidUserLostProgress()) {
        // The ids come back from the preference mirror; the player is not new.
        mirror.RecoverUserData();
        store.SetValue(DataStoreKey::DevMode, devMode);
        store.SetValue(DataStoreKey::FirstPlayFlag, false);
        store.Save();
        session.DidLostProgress = true;
        // Leaves before SetUserProgressFlags, so NewComer and JumpFromLevel1ToLevel2 keep the
        // values they had.
        return;
    }
    bool isNewUser = false;
    // Only a flag that was never written counts as a first play. The first start finds null and
    // writes true; the next one finds true, which is not null, and takes the player for an old
    // one.
    if (store.GetValue(DataStoreKey::FirstPlayFlag).IsNull()) {
        store.SetValue(DataStoreKey::DevMode, devMode);
        store.SetValue(DataStoreKey::FirstPlayFlag, true);
        store.Save();
        mirror.SetMaxLevel(1);
        // A refresh that finds no flag still sets up level 1, but the player is not treated as a
        // newcomer.
        isNewUser = starterType_ == GameStarterType::Initial;
    }
    SetUserProgressFlags(isNewUser);
}

void GameStarter::SetUserProgressFlags(bool isNewUser) {
    LogManager::Debug(LogTags::INIT, "LoadingScreen > {0} User Progress Loaded.", isNewUser ? "New" : "Old");
    SessionDataHelper& session = HelperLocator::SessionDataHelper();
    session.NewComer = isNewUser;
    session.JumpFromLevel1ToLevel2 = isNewUser;
}

bool GameStarter::IsOldUser() {
    const engine::nrbf::Value stored = Services::GetDataService().GetValue(DataStoreKey::OldUser);
    // A missing value or one of another type gives a null pointer and so reads as false.
    return stored.AsBoolean() && *stored.AsBoolean();
}

void GameStarter::OnLowMemory() {
    LogManager::Warning(LogTags::CRITICAL, "Low memory warning!");
}

void GameStarter::SendVellApiEvts() {
    if (starterType_ == GameStarterType::RefreshingProgress) {
        return;
    }
    // The number logged is the engine's frame count so far, or 0 when no engine is running.
    auto* engine = engine::Engine::Current();
    LogManager::Debug(LogTags::GENERAL, "[SORNAPI] Send CPU: {0}",
                      engine ? engine->time().frameCount() : std::int64_t{0});
}

void GameStarter::ConnectAndLoadNextScene() {
    // The starter must be owned by a shared_ptr by now. Otherwise weak_from_this gives an empty
    // pointer, the lock after the wait fails and the start goes no further.
    std::weak_ptr<GameStarter> self = weak_from_this();
    // The pointer is passed as a parameter, not captured: a coroutine's parameters are copied into
    // its frame, while captures live in the lambda object, which is gone by the time the routine
    // resumes.
    auto routine = [](std::weak_ptr<GameStarter> starter) -> engine::Routine {
        co_yield engine::WaitForEndOfFrame{};
        if (auto alive = starter.lock()) {
            alive->DoBackendCallAfterFBInit();
        }
    };
    backendTask_ = std::make_unique<Task>(routine(self), true, LifeTime::Scene, 0.f);
}

void GameStarter::DoBackendCallAfterFBInit() {
    if (_isBackendCalled) {
        return;
    }
    _isBackendCalled = true;
    std::weak_ptr<GameStarter> self = weak_from_this();
    // Subscribed before SornLogin is called, so that a result raised during that call is not
    // missed.
    loginSubscription_ =
        HelperLocator::GetNotificationCenter().OnSornLoginFinished.Subscribe([self](bool ok) {
            if (auto alive = self.lock()) {
                alive->OnOnSornLoginFinished(ok);
            }
        });
    IBackendAccount* account = BackendAccount::Get();
    if (!account) {
        LogManager::Error(LogTags::NETWORK, "LoadingScreen > No account service, starting offline");
        // No login will be made, so the handler is dropped and the scene loads without a batch.
        StopGracefully();
        LoadNextScene();
        return;
    }
    account->SornLogin(false, false);
    // With a known id nothing loads here: the scene waits for OnOnSornLoginFinished and, after a
    // successful login, for the batch.
    if (account->GetUserId() == 0) {
        // A new player does not wait for the registration; the batch follows its result.
        LoadNextScene();
    }
}

void GameStarter::OnOnSornLoginFinished(bool success) {
    // Unsubscribes first, so that a later login in the same session does not send the batch again
    // through this starter.
    StopGracefully();
    if (success) {
        CallBackendAndLoadNextScene();
    } else {
        LoadNextScene();
    }
}

void GameStarter::CallBackendAndLoadNextScene() {
    // The flag is true here for a new player, whose scene load began right after SornLogin, and
    // false for a player who is still on the splash.
    std::weak_ptr<GameStarter> self = weak_from_this();
    // Parsed in time slices when the main scene is already on its way.
    const bool asyncParse = _loadNextSceneTriggered;
    BackendCaller::DoCallAsync(
        StartupBatch::Create(std::make_unique<GetPurchasablePackagesCommand>()),
        [self](BackendCallResult result, std::shared_ptr<CommandReplies> replies) {
            // The replies are consumed even when the starter has been destroyed in the meantime;
            // only the scene load depends on it being alive.
            if (result == BackendCallResult::SUCCESS && replies) {
                replies->ConsumeReplies();
            } else {
                LogManager::Warning(LogTags::NETWORK, "LoadingScreen > Start-up batch ended in {0}",
                                    ToString(result));
            }
            // Runs after a failed batch too, so a network error does not keep the player on the
            // splash.
            if (auto alive = self.lock()) {
                alive->LoadNextScene();
            }
        },
        asyncParse, false, false, LifeTime::App);
}

void GameStarter::LoadNextScene() {
    // For a new player this is reached twice, after SornLogin and again when the login fails or
    // the batch ends; the second call does nothing. The flag is set before any work, so a call
    // made while loading starts is turned away as well.
    if (_loadNextSceneTriggered) {
        return;
    }
    _loadNextSceneTriggered = true;
    HelperLocator::CoinStoreHelper().Initialize();
    LogManager::Debug(LogTags::SCENE, "LoadingScreen > About to leave loading screen. NewComer: {0}",
                      HelperLocator::SessionDataHelper().NewComer ? "True" : "False");
    std::weak_ptr<GameStarter> self = weak_from_this();
    SceneManager::LoadLevel(SceneName::MainScene, nullptr, [self] {
        if (auto alive = self.lock()) {
            alive->OnComplete();
        }
    });
}

void GameStarter::OnComplete() {
    HelperLocator::GetNotificationCenter().TriggerFirstTimeSave();
}

// Replaces the current player with the one in the reply and then runs the whole start again. The
// order matters: the wipe comes before UpdateUserData, which would otherwise have its new data
// erased, and StartGame comes last so that it reads the new player's data.
void GameStarter::StartGameFromRefresh(CommandReply& reply) {
    RemoveCurrentUserData();
    // Init forgets the login with the ids, which the reply then brings back.
    HelperLocator::UserAccountHelper().Init();
    MobileInitCommand::UpdateUserData(reply);
    LevelPlayServices::ResetLastPlayedData();
    // What is queued or counted in the inventory helper belongs to the former player and must not
    // carry over to the new one.
    HelperLocator::InventoryHelper().ClearQueue();
    HelperLocator::InventoryHelper().ResetInventoryDelta();
    StartGame();
}

// Goes straight to the main scene as an old player, with no login and no batch. The dialog flag is
// set before the load so that it is already there when the scene comes up.
void GameStarter::StartGameFromTimeCheat() {
    HelperLocator::SessionDataHelper().ShowTimeCheatDialog = true;
    SetUserProgressFlags(false);
    LoadNextScene();
}

void GameStarter::RemoveCurrentUserData() {
    HelperLocator::GetIDataPersister().RemoveAllData();
    // The mirror has to go with the stores. Left in place, it could make
    // CheckAndSetUserNewComerFlags take the wipe for lost progress and bring the former player
    // back.
    HelperLocator::EssentialDataHelper().RemoveAllData();
    Services::GetDataService().RemoveAllData();
    RememberOperation::RemoveAllData();
}

// Ends a load the same way as the callback given in LoadNextScene, with the scene's name logged
// first.
void GameStarter::LoadSceneCallBack(const std::string& sceneName) {
    LogManager::Debug(LogTags::SCENE, "{0} is load complete!", sceneName);
    OnComplete();
}

void GameStarter::StopGracefully() {
    // 0 stands for no subscription. Setting it back makes repeated calls harmless: the login
    // handler calls this, and so does the destructor later.
    if (loginSubscription_ != 0) {
        HelperLocator::GetNotificationCenter().OnSornLoginFinished.Unsubscribe(loginSubscription_);
        loginSubscription_ = 0;
    }
}

}  // namespace game
