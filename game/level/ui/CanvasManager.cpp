#include "game/level/ui/CanvasManager.h"

#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/level/board/BoardManager.h"

namespace game {

void CanvasManager::LevelExitConfirmed(bool isGameWon) {
    LogManager::Debug(LogTags::LEVEL, "CanvasManager > Level exit confirmed, won {0}", isGameWon);
    if (BoardManager* board = BoardManager::Instance()) {
        board->Release();
    }
}

}  // namespace game
