#pragma once

#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "game/services/commands/RefreshingType.h"
#include "game/shell/startup/GameStarterType.h"

namespace game {

class CommandReply;
class Task;

// One run of the start-up sequence, from logging and the device settings through the services, the
// version check, the new-player flags and the login to the start-up batch and the main scene. Every
// step runs on the main thread; the waits are frame-stepped tasks. Held by GameStarterHelper through a
// shared pointer, so a late login result or batch reply finds a starter that has been replaced gone.
class GameStarter : public std::enable_shared_from_this<GameStarter> {
public:
    // The splash's text when the start stops after the wipe of a developer build's data.
    static constexpr const char* kRestartNoticeKey = "strRestartRequired";

    GameStarter(GameStarterType type, ::game::RefreshingType refreshType);
    ~GameStarter();
    GameStarter(const GameStarter&) = delete;
    GameStarter& operator=(const GameStarter&) = delete;

    GameStarterType StarterType() const { return starterType_; }
    ::game::RefreshingType RefreshingType() const { return refreshingType_; }

    void StartGame();

    // The steps, in their order.
    void InitLogManager();
    void InitNativeSettings();
    void InitGameHelpers();
    void LogCurrentPlatform();
    void IncrementSessionCount();
    void SetABConfig();
    void CheckAndSetUserNewComerFlags();
    void SendVellApiEvts();
    void ApplyEnvSettings() {}
    void ConnectAndLoadNextScene();
    void DoBackendCallAfterFBInit();
    void OnOnSornLoginFinished(bool success);
    void CallBackendAndLoadNextScene();
    void LoadNextScene();
    void OnComplete();

    // For entry paths that skip the sequence (a level opened from the command line): the services are
    // initialised as the sequence does, so the stored account is loaded before any command, the coin
    // store is built, and the first-save gate opens once both stores are read.
    static void StartWithoutSequence();
    static void InitServiceHelpers();

    static void SetUserProgressFlags(bool isNewUser);
    static bool IsOldUser();
    static void OnLowMemory();

    // The restarts: the backend's progress replaces the local one, or the clock cheat's notice.
    void StartGameFromRefresh(CommandReply& reply);
    void StartGameFromTimeCheat();
    static void RemoveCurrentUserData();
    // What the scene switcher reports when a scene is loaded.
    void LoadSceneCallBack(const std::string& sceneName);

    bool IsRefreshingProgress() const { return starterType_ == GameStarterType::RefreshingProgress; }
    // Drops the login subscription, so this starter acts on no later result.
    void StopGracefully();
    // Turns the splash's spinner into the request to restart the app.
    static void ShowRestartNotice();

    bool devMode = false;
    bool isBackendCalled() const { return _isBackendCalled; }
    bool loadNextSceneTriggered() const { return _loadNextSceneTriggered; }

private:
    GameStarterType starterType_;
    ::game::RefreshingType refreshingType_;
    bool _isBackendCalled = false;
    bool _loadNextSceneTriggered = false;
    engine::SubscriptionId loginSubscription_ = 0;
    std::unique_ptr<Task> backendTask_;
};

}  // namespace game
