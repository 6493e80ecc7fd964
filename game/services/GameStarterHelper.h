#pragma once

#include <memory>

namespace game {

class GameStarter;

// The application shell's start-up service. Declared here so the service factory can make it; its
// start-up operation is defined by the shell, which holds the current GameStarter in _gameStarter once
// StartGameFromBeginning (called by the first scene) has made one and started it.
class GameStarterHelper {
public:
    GameStarterHelper() = default;  // does nothing

    // Defined in the shell.
    void StartGameFromBeginning();

    std::shared_ptr<GameStarter> _gameStarter;
};

}  // namespace game
