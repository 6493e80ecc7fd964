#include "game/services/GameStarterHelper.h"

#include "game/shell/startup/GameStarter.h"

namespace game {

void GameStarterHelper::StartGameFromBeginning() {
    if (_gameStarter) {
        _gameStarter->StopGracefully();
    }
    _gameStarter = std::make_shared<GameStarter>(GameStarterType::Initial, RefreshingType::None);
    _gameStarter->StartGame();
}

}  // namespace game
