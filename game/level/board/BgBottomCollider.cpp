/*
 * Passes the object of each floor contact to the board as a single-ball stop, if a board exists.
 */
#include "game/level/board/BgBottomCollider.h"

#include "engine/physics/Collision2D.h"
#include "game/level/board/BoardManager.h"

namespace game {

void BgBottomCollider::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (BoardManager* board = BoardManager::Instance()) {
        board->StopBall(collision.gameObject, false);
    }
}

}  // namespace game
