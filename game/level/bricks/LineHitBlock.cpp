/*
 * Runs the shared life of a line hitter. OnTrigger marks it used, has the subclass hit its line
 * and spends one pass; MoveDown then removes a used hitter instead of moving it. isHit carries
 * that mark to the turn end, and prevHit keeps a copy for Undo.
 */
#include "game/level/bricks/LineHitBlock.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/level/board/BoardManager.h"

namespace game {

namespace {

constexpr int kPasses = 10000;

}  // namespace

void LineHitBlock::SetInfo() {
    prevHit = isHit = false;
}

void LineHitBlock::OnTrigger(engine::Collider2D*) {
    isHit = true;
    HitLine();
    SpawnEffect("ItemLine", LineAngle());
    life -= 1;
    ShowLife();
    // A hitter out of passes leaves at once, without waiting for MoveDown.
    if (life <= 0) {
        Leave();
    }
}

void LineHitBlock::Show() {
    SetCollider(true);
    FadeIn(spriteRenderer.get());
    FadeInLabel();
    // The pass count is never shown.
    if (textLife) {
        textLife->setEnabled(false);
    }
    // Refilled on each Show, so passes spent before a Hide are forgotten.
    life = kPasses;
    if (moveRange != 0) {
        MoveSide();
    }
    if (rotDir != 0) {
        RotateBlock();
    }
}

void LineHitBlock::Hide() {
    SetCollider(false);
    SetBodyAlpha(0.f);
    if (spriteRenderer) {
        spriteRenderer->setEnabled(false);
    }
    if (textLife) {
        textLife->setColor(textLife->color().WithAlpha(0.f));
        textLife->setEnabled(false);
    }
}

void LineHitBlock::MoveDown() {
    if (isHit) {
        life = 0;
        Leave();
        return;
    }
    MoveDownOrLeave();
}

void LineHitBlock::SetUndoData() {
    CBlock::SetUndoData();
    prevHit = isHit;
}

void LineHitBlock::Undo() {
    CBlock::Undo();
    isHit = prevHit;
}

}  // namespace game
