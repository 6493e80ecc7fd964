#pragma once

#include "game/level/bricks/CBlock.h"

namespace game {

// The key: when it is destroyed or removed every lock on the board opens. An undo gives each lock
// back its own state from before the shot (LockBlock), so a lock a key opened in an earlier turn
// stays open.
class KeyBlock : public CBlock {
public:
    void SetSprite(int index) override;
    void HitBlock(int damage) override;
    void RemoveBlock() override;

private:
    void OpenLocks();
};

}  // namespace game
