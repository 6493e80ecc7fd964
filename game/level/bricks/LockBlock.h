#pragma once

#include "engine/core/Ref.h"
#include "game/level/bricks/BoxBlock.h"

namespace game {

// The lock: nothing damages it until a key is destroyed (a blast still removes it). Its number shows
// only once it is open.
class LockBlock : public BoxBlock {
public:
    engine::Ref<engine::SpriteRenderer> img_lock;
    engine::Ref<engine::GameObject> lockAnimation;

    void Hide() override;
    void Show() override;
    void UpdateSortOrder() override;
    void SetInfo() override;
    using CBlock::SetInfo;
    void HitBlock(int damage) override;
    void OnCollision(const engine::Collision2D& collision) override;
    void SetUndoData() override;
    void Undo() override;

    void Lock();
    void UnLock();
    bool IsLock() const { return isLock; }

private:
    void SetPadlock(bool on);
    void SetLabelObject(bool on);

    bool isLock = true;
    // The state before the shot, for undo.
    bool prevIsLock = true;
};

}  // namespace game
