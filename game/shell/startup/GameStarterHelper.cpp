/*
 * Replaces the current GameStarter, for the first start or for a restart. The first start makes
 * its starter and runs it at once. A restart stops the old starter, waits frame by frame until no
 * scene is loading, then makes the new one and loads the progress splash, whose callback begins
 * the work. That callback holds the starter weakly, so it does nothing if the starter is gone by
 * then.
 */
#include "game/shell/startup/GameStarterHelper.h"

#include <utility>

#include "engine/routine/Routine.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/framework/net/CommandReply.h"
#include "game/framework/tasks/Task.h"
#include "game/services/HelperFactory.h"
#include "game/services/commands/RefreshingType.h"
#include "game/shell/scenes/SceneManager.h"
#include "game/shell/startup/GameStarter.h"

namespace game {

namespace {

engine::Routine WaitWhileSceneLoads(std::function<void()> then) {
    LogManager::Debug(LogTags::GAME_PLATFORM, " WaitGameStarter");
    // Tested before the first yield, so with no scene loading the continuation runs on the
    // routine's first step.
    while (SceneManager::IsSceneLoading()) {
        co_yield engine::WaitNextFrame{};
    }
    then();
}

}  // namespace

void GameStarterHelper::Bind() {
    HelperFactory::BindGameStarterHelper([] { return std::make_shared<GameStarterHelper>(); });
}

void GameStarterHelper::StartGameFromBeginning() {
    if (_gameStarter) {
        _gameStarter->StopGracefully();
    }
    _gameStarter = std::make_shared<GameStarter>(GameStarterType::Initial, RefreshingType::None);
    _gameStarter->StartGame();
}

void GameStarterHelper::StartGameFromRefreshProgress(const CommandReply& gameCenterReply,
                                                     RefreshingType refreshType) {
    LogManager::Debug(LogTags::GAME_PLATFORM, " StartGameFromRefreshProgress Triggered");
    if (_gameStarter) {
        _gameStarter->StopGracefully();
    }
    // The reply outlives its batch; the command it answered does not.
    auto reply = std::make_shared<CommandReply>(gameCenterReply);
    reply->Command = nullptr;
    // Until the wait ends _gameStarter still holds the old, stopped starter, and
    // GetGameStarterType gives its type.
    WaitGameStarter([this, reply, refreshType] {
        _gameStarter = std::make_shared<GameStarter>(GameStarterType::RefreshingProgress, refreshType);
        std::weak_ptr<GameStarter> starter = _gameStarter;
        SceneManager::LoadLevel(SceneName::RefreshingProgress, nullptr, [starter, reply] {
            if (auto alive = starter.lock()) {
                alive->StartGameFromRefresh(*reply);
            }
        });
    });
}

void GameStarterHelper::StarGameFromTimeCheat() {
    // Tested before anything is stopped, so a call during the first scene leaves the start under
    // way untouched.
    if (SceneManager::CurrentSceneName == SceneName::InitialLoading) {
        return;
    }
    LogManager::Debug(LogTags::GAME_PLATFORM, " StarGameFromTimeCheat Triggered");
    if (_gameStarter) {
        _gameStarter->StopGracefully();
    }
    WaitGameStarter([this] {
        _gameStarter = std::make_shared<GameStarter>(GameStarterType::TimeCheat, RefreshingType::None);
        std::weak_ptr<GameStarter> starter = _gameStarter;
        SceneManager::LoadLevel(SceneName::RefreshingProgress, nullptr, [starter] {
            if (auto alive = starter.lock()) {
                alive->StartGameFromTimeCheat();
            }
        });
    });
}

GameStarterType GameStarterHelper::GetGameStarterType() const {
    return _gameStarter ? _gameStarter->StarterType() : GameStarterType::Initial;
}

// There is one slot for the wait: a second restart request puts its task in place of the earlier
// one.
void GameStarterHelper::WaitGameStarter(std::function<void()> then) {
    // Application lifetime: the wait outlives the scene it started in.
    waitTask_ = std::make_shared<Task>(WaitWhileSceneLoads(std::move(then)), true, LifeTime::App, 0.f);
}

}  // namespace game
