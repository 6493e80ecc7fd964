/*
 * Runs the bomb bricks, which on destruction clear a row, a column, both, or the cells around
 * them. A finishing hit comes in through HitBlock and a removal from elsewhere through
 * RemoveBlock; both lead to Blast, which picks the cells by tile type. Each brick found there is
 * filtered by CanRemoveBlock and then removed through its own RemoveBlock, so a bomb within reach
 * blasts in turn. Bricks already marked as removed are refused, which keeps such a chain from
 * coming back to them.
 */
#include "game/level/bricks/BombBlock.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/level/board/BoardAudio.h"
#include "game/level/board/BoardManager.h"
#include "game/level/bricks/TxTBlock.h"
#include "game/level/ui/LevelManager.h"
#include "game/services/data/GameConstants.h"
#include "game/shell/resources/GameImageResource.h"

namespace game {

void BombBlock::SetInfo() {
    SetSpriteByIndex();
}

void BombBlock::SetSpriteByIndex() {
    // The position in BlockBombSprites, which has to hold the row, column, cross and around marks
    // in this order.
    std::size_t mark = 0;
    switch (tileType) {
        case TileType::BOMB:
            mark = 0;
            break;
        case TileType::COLUMNBOMB:
            mark = 1;
            break;
        case TileType::CROSSBOMB:
            mark = 2;
            break;
        case TileType::AROUNDBOMB:
            mark = 3;
            break;
        default:
            return;
    }
    LevelManager* level = LevelManager::Instance();
    GameImageResource* images = level ? level->CurrentGameImageResource.get() : nullptr;
    if (bombTypeSpriteRenderer && images && mark < images->BlockBombSprites.size()) {
        bombTypeSpriteRenderer->setSprite(images->BlockBombSprites[mark]);
    }
}

void BombBlock::UpdateSortOrder() {
    CBlock::UpdateSortOrder();
    if (bombTypeSpriteRenderer) {
        // The order falls as the height grows: height 3 gives -13 and height 4 gives -14, so the
        // mark of a lower brick draws in front.
        bombTypeSpriteRenderer->setSortingOrder(-height - 10);
    }
}

void BombBlock::SparksOff() {
    for (auto& spark : sparks) {
        if (spark) {
            spark->SetActive(false);
        }
    }
}

void BombBlock::ShowBombTypeImage() {
    if (bombTypeSpriteRenderer) {
        bombTypeSpriteRenderer->setEnabled(true);
    }
}

void BombBlock::HideBombTypeImage() {
    if (bombTypeSpriteRenderer) {
        bombTypeSpriteRenderer->setEnabled(false);
    }
    // The id is a fixed string shared by all bomb bricks, so this is not limited to the tweens of
    // this one.
    engine::Tweens::Complete("BombTypeImage");
}

void BombBlock::Hide() {
    CBlock::Hide();
    SparksOff();
    HideBombTypeImage();
}

void BombBlock::Show() {
    CBlock::Show();
    SparksOff();
    ShowBombTypeImage();
}

void BombBlock::HitBlock(int damage) {
    if (!TakeHit(damage)) {
        return;
    }
    PlayBoardSound(AudioTag::Bomb, PlayMode::Frame);
    // Marked before the blast: another bomb caught in it may reach back to this cell, and
    // CanRemoveBlock then refuses this brick.
    isRemove = true;
    UpdateScoreHere();
    CrashEffectAt(transform()->position());
    Blast();
    if (BoardManager* board = BoardManager::Instance()) {
        board->RemoveBlock(this);
    }
}

void BombBlock::RemoveBlock() {
    CBlock::RemoveBlock();
    PlayBoardSound(AudioTag::Bomb, PlayMode::Frame);
    // Still reads the tile type, column and height, so the base removal above must leave them as
    // they were.
    Blast();
}

void BombBlock::Blast() {
    switch (tileType) {
        case TileType::BOMB:
            RemoveRowLine();
            break;
        case TileType::CROSSBOMB:
            RemoveRowLine();
            RemoveColumnLine();
            break;
        case TileType::COLUMNBOMB:
            RemoveColumnLine();
            break;
        case TileType::AROUNDBOMB:
            RemoveAround();
            break;
        default:
            break;
    }
}

bool BombBlock::CanRemoveBlock(int index, CBlock* cb) const {
    if (!cb || cb == this || cb->IsRemove()) {
        return false;
    }
    switch (cb->TT()) {
        case TileType::ROWHIT:
        case TileType::COLUMNHIT:
        case TileType::MOVEUP:
        case TileType::INFINITYFIXED:
        case TileType::BALLADD:
        // Every extra-ball item is spared, not only the one-ball kind.
        case TileType::BALLADD2:
        case TileType::BALLADD3:
        case TileType::BOOSTER:
        case TileType::GC:
            return false;
        case TileType::TXT: {
            BoardManager* board = BoardManager::Instance();
            // The index is turned back into a cell for the text brick: with width 7, index 16 is
            // column 2 and height 2 + GAMEOVER_HEIGHT. Width 1 stands in when there is no board
            // and keeps the division valid.
            const int w = board ? board->Width() : 1;
            return ReachesAt(cb, index % w, index / w + GAMEOVER_HEIGHT);
        }
        default:
            return true;
    }
}

void BombBlock::RemoveCandidate(int index, CBlock* candidate) {
    if (!CanRemoveBlock(index, candidate)) {
        return;
    }
    engine::Ref<CBlock> victim = candidate;
    // The burn is placed before the removal, while the brick still stands at its position.
    if (engine::GameObject* burn = SpawnEffect("BlockCrashBurn")) {
        burn->transform()->setPosition(candidate->transform()->position());
    }
    victim->RemoveBlock();
}

void BombBlock::RemoveCell(int index) {
    BoardManager* board = BoardManager::Instance();
    if (!board || index < 0 || index >= static_cast<int>(board->Slots().size())) {
        return;
    }
    // The slot is read again for the moving brick: the resting one's removal may have changed it.
    RemoveCandidate(index, board->Slots()[static_cast<std::size_t>(index)].Block.get());
    RemoveCandidate(index, board->Slots()[static_cast<std::size_t>(index)].MoveBlock.get());
}

void BombBlock::RemoveRowLine() {
    BoardManager* board = BoardManager::Instance();
    // The slots begin at GAMEOVER_HEIGHT, so a bomb below it has no row in the array. The line
    // effect plays even then.
    if (board && height >= GAMEOVER_HEIGHT) {
        const int w = board->Width();
        for (int c = 0; c < w; ++c) {
            // With width 7 and a bomb two rows above GAMEOVER_HEIGHT, this visits the slots 14 to
            // 20.
            RemoveCell(c + w * (height - GAMEOVER_HEIGHT));
        }
    }
    SpawnEffect("BombLine", 0.f);
}

void BombBlock::RemoveColumnLine() {
    BoardManager* board = BoardManager::Instance();
    if (board) {
        const int w = board->Width();
        const int cells = static_cast<int>(board->Slots().size());
        // A step of one width stays in the column: with width 7 and x = 3 the slots are 3, 10, 17
        // and so on, from the lowest row upwards.
        for (int index = x; index < cells; index += w) {
            const BlockSlot& slot = board->Slots()[static_cast<std::size_t>(index)];
            CBlock* resting = slot.Block.get();
            // A brick above the visible board height ends the whole walk, so neither it nor
            // anything further up the column is removed.
            if (resting && resting->Height() > GameConstants::BlockBoardHeight) {
                break;
            }
            RemoveCandidate(index, resting);
            CBlock* moving = board->Slots()[static_cast<std::size_t>(index)].MoveBlock.get();
            if (moving && moving->Height() > GameConstants::BlockBoardHeight) {
                break;
            }
            RemoveCandidate(index, moving);
        }
    }
    SpawnEffect("BombLine", 90.f);
}

void BombBlock::RemoveAround() {
    BoardManager* board = BoardManager::Instance();
    if (board) {
        const int w = board->Width();
        for (int c = x - 1; c <= x + 1; ++c) {
            // Without this check a column of -1 would wrap into the row before: with width 7 and
            // row 2 it gives slot 13, the last cell of row 1.
            if (c < 0 || c >= w) {
                continue;
            }
            for (int r = height - 1; r <= height + 1; ++r) {
                if (r < GAMEOVER_HEIGHT || r >= board->Height()) {
                    continue;
                }
                // The bomb's own cell is visited too; CanRemoveBlock spares the bomb itself, but a
                // second brick in that slot can still go.
                RemoveCell(c + w * (r - GAMEOVER_HEIGHT));
            }
        }
    }
    SpawnEffect("BombCircle", 0.f);
}

}  // namespace game
