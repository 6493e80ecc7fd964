/*
 * Shields a brick behind a padlock until UnLock is called. While isLock holds, hits and ball
 * contacts stop here and do not reach CBlock. Lock and UnLock switch the flag, padlock and label
 * together, and SetUndoData and Undo carry the flag across a shot.
 */
#include "game/level/bricks/LockBlock.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/services/data/GameConstants.h"

namespace game {

void LockBlock::SetPadlock(bool on) {
    if (img_lock) {
        img_lock->setEnabled(on);
    }
}

void LockBlock::SetLabelObject(bool on) {
    if (textLife) {
        // Switches the label's whole object, leaving the renderer's own enabled flag alone.
        textLife->gameObject()->SetActive(on);
    }
}

void LockBlock::SetInfo() {
    isLock = prevIsLock = true;
    // A lock set up above the top row keeps its padlock hidden until Show.
    SetPadlock(height <= GameConstants::BlockBoardHeight);
    SetLabelObject(false);
    if (lockAnimation) {
        lockAnimation->SetActive(false);
    }
}

void LockBlock::UnLock() {
    isLock = false;
    SetPadlock(false);
    SetLabelObject(true);
    // Above the top row the lock still opens, but without the animation.
    if (lockAnimation && height <= GameConstants::BlockBoardHeight) {
        // Played again from its start.
        lockAnimation->SetActive(false);
        lockAnimation->SetActive(true);
    }
}

void LockBlock::Lock() {
    isLock = true;
    SetPadlock(true);
    SetLabelObject(false);
    if (lockAnimation) {
        lockAnimation->SetActive(false);
    }
}

void LockBlock::UpdateSortOrder() {
    CBlock::UpdateSortOrder();
    if (img_lock) {
        img_lock->setSortingOrder(-height - 10);
    }
}

void LockBlock::HitBlock(int damage) {
    if (!isLock) {
        CBlock::HitBlock(damage);
    }
}

void LockBlock::OnCollision(const engine::Collision2D& collision) {
    if (!isLock) {
        CBlock::OnCollision(collision);
    }
}

void LockBlock::Hide() {
    CBlock::Hide();
    // Only the sprite goes; isLock is kept, so Show knows whether to bring the padlock back.
    SetPadlock(false);
}

void LockBlock::Show() {
    CBlock::Show();
    if (isLock) {
        SetPadlock(true);
    }
}

void LockBlock::SetUndoData() {
    CBlock::SetUndoData();
    prevIsLock = isLock;
}

void LockBlock::Undo() {
    CBlock::Undo();
    // Each lock as it was before the shot: one a key of an earlier turn opened stays open.
    if (prevIsLock) {
        Lock();
    } else if (isLock) {
        // Reached when the brick is locked now but was open when SetUndoData ran.
        UnLock();
    }
}

}  // namespace game
