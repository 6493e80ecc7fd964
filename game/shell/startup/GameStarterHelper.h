#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace game {

class CommandReply;
class GameStarter;
class Task;
enum class GameStarterType : int;
enum class RefreshingType : std::int32_t;

// The application shell's start-up service. The service locator holds the one instance, which the
// service factory makes through the maker Bind gives it; it holds the current GameStarter in
// _gameStarter once StartGameFromBeginning (called by the first scene) has made one and started it.
class GameStarterHelper {
public:
    GameStarterHelper() = default;  // does nothing

    // Lets the service factory make this service: at start-up, before the first scene.
    static void Bind();

    void StartGameFromBeginning();
    // The restarts: the progress replaced by the backend's (the login reply that carries it), and a
    // start after a clock cheat. Each waits for a scene change under way and goes through the
    // progress splash.
    void StartGameFromRefreshProgress(const CommandReply& gameCenterReply, RefreshingType refreshType);
    void StarGameFromTimeCheat();
    // The type of the current starter; Initial before any.
    GameStarterType GetGameStarterType() const;

    std::shared_ptr<GameStarter> _gameStarter;

private:
    void WaitGameStarter(std::function<void()> then);

    std::shared_ptr<Task> waitTask_;
};

}  // namespace game
