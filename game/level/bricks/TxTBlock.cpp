/*
 * Runs a brick that fills four cells but takes hits through one active quarter, held in curIndex.
 * That index selects the collider, the coloured sprite, the damage flash and the cell that IsHit
 * accepts, so ChangeInfoPerTurn updates the sprites together with it. The occupied cells are
 * derived from x and height, so a move leaves the old cells before changing height and enters the
 * new ones after.
 */
#include "game/level/bricks/TxTBlock.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/routine/Yield.h"
#include "engine/tween/Tweens.h"
#include "game/level/board/BoardManager.h"
#include "game/level/bricks/BoxBlock.h"
#include "game/level/ui/LevelManager.h"
#include "game/services/data/GameConstants.h"
#include "game/shell/resources/GameImageResource.h"

namespace game {

namespace {

constexpr int kQuarters = 4;
// Column and row offsets by quarter number, in clockwise order from the bottom left, so adding one
// to the index moves to the next quarter clockwise.
constexpr int kOffsets[kQuarters][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};

GameImageResource* Images() {
    LevelManager* level = LevelManager::Instance();
    return level ? level->CurrentGameImageResource.get() : nullptr;
}

// The list is taken by value because the coroutine runs on after its caller has returned. All
// flashes go off first, so a new hit during an earlier flash starts from a dark brick.
engine::Routine Flash(std::vector<engine::Ref<engine::GameObject>> overlays, std::size_t which) {
    for (auto& o : overlays) {
        if (o) {
            o->SetActive(false);
        }
    }
    co_yield engine::WaitForEndOfFrame{};
    if (which < overlays.size() && overlays[which]) {
        overlays[which]->SetActive(true);
    }
    co_yield engine::WaitForEndOfFrame{};
    if (which < overlays.size() && overlays[which]) {
        overlays[which]->SetActive(false);
    }
}

}  // namespace

std::array<int, 2> TxTBlock::QuarterCell(int quarter) const {
    // The second modulo handles negative input: -1 % 4 is -1 in C++, and adding 4 makes it quarter
    // 3.
    const int q = ((quarter % kQuarters) + kQuarters) % kQuarters;
    return {x + kOffsets[q][0], height + kOffsets[q][1]};
}

bool TxTBlock::Covers(int column, int row) const {
    return column >= x && column <= x + 1 && row >= height && row <= height + 1;
}

// Narrower than Covers, which accepts all four cells: at x = 2, height = 5 and curIndex = 2 only
// (3, 6) counts as hit.
bool TxTBlock::IsHit(int _x, int _y) const {
    const auto cell = QuarterCell(curIndex);
    return cell[0] == _x && cell[1] == _y;
}

bool TxTBlock::IsActiveCollider(const engine::Collider2D* collider) const {
    const auto q = static_cast<std::size_t>(curIndex);
    return collider && q < collider2Ds.size() && collider2Ds[q].get() == collider;
}

engine::SpritePtr TxTBlock::ActiveSprite() const {
    GameImageResource* images = Images();
    if (!images || !images->BlockSpriteManager) {
        return nullptr;
    }
    return images->BlockSpriteManager->GetSprite(GameImageResource::BlockBoxSpriteNamePrefix +
                                                 std::to_string(spriteIndex));
}

// Uses the current x and height, so it must run before either of them changes, or the old slots
// would keep pointing at this brick.
void TxTBlock::LeaveCells() {
    for (int q = 0; q < kQuarters; ++q) {
        const auto [c, r] = QuarterCell(q);
        if (BlockSlot* slot = SlotAt(c, r)) {
            LeaveSlot(*slot);
        }
    }
}

void TxTBlock::EnterCells() {
    // A brick that slides sideways has no fixed column, so it is not written into the slots.
    if (HasMoveRange()) {
        return;
    }
    for (int q = 0; q < kQuarters; ++q) {
        const auto [c, r] = QuarterCell(q);
        // A right-hand quarter past the last column is outside the grid, not in the next row.
        if (BlockSlot* slot = SlotAt(c, r)) {
            slot->Block = this;
        }
    }
}

void TxTBlock::SetInfo() {
    // The board registered the bottom-left cell; the other three are taken over here.
    EnterCells();
}

void TxTBlock::Init(float camSize, int index, int x_, int height_) {
    CBlock::Init(camSize, index, x_, height_);
    for (auto& overlay : damageSpriteRenderer) {
        if (overlay) {
            overlay->SetActive(false);
        }
    }
}

// Accepts any integer and wraps it, so callers can pass curIndex + 1: after quarter 3 comes 4,
// which wraps to 0. The quarter that becomes active gets the coloured sprite and the others the
// disabled one.
void TxTBlock::ChangeInfoPerTurn(int info) {
    curIndex = ((info % kQuarters) + kQuarters) % kQuarters;
    GameImageResource* images = Images();
    for (int q = 0; q < kQuarters && q < static_cast<int>(spriteRenderers.size()); ++q) {
        if (auto& body = spriteRenderers[static_cast<std::size_t>(q)]) {
            body->setSprite(q == curIndex ? ActiveSprite() : (images ? images->BlockDisableSprite : nullptr));
        }
        UpdateSortOrder();
    }
}

// Recolours only the active quarter. The index is kept so that ChangeInfoPerTurn can give the same
// colour to the next one.
void TxTBlock::SetSprite(int index) {
    spriteIndex = index;
    if (textLife) {
        textLife->setOutlineColor(BoxBlock::OutlineFor(ActiveSprite()));
    }
    if (curIndex < static_cast<int>(spriteRenderers.size())) {
        if (auto& body = spriteRenderers[static_cast<std::size_t>(curIndex)]) {
            body->setSprite(ActiveSprite());
        }
    }
    UpdateSortOrder();
}

void TxTBlock::UpdateSortOrder() {
    CBlock::UpdateSortOrder();
    for (int q = 0; q < kQuarters && q < static_cast<int>(spriteRenderers.size()); ++q) {
        if (auto& body = spriteRenderers[static_cast<std::size_t>(q)]) {
            // Quarters 1 and 2 lie one row up, so they sort one lower: at height 3 the bottom pair
            // gets -13 and the top pair -14.
            const bool upper = q == 1 || q == 2;
            body->setSortingOrder(-height - (upper ? 11 : 10));
        }
    }
}

void TxTBlock::OnCollision(const engine::Collision2D& collision) {
    // Contacts with the three inactive quarters end here and never reach the base class, so they
    // cause no damage.
    if (curIndex < static_cast<int>(collider2Ds.size()) &&
        collision.collider == collider2Ds[static_cast<std::size_t>(curIndex)].get()) {
        CBlock::OnCollision(collision);
    }
}

void TxTBlock::HitBlock(int damage) {
    // A false result ends the hit here; the score, the effects and the removal belong to the hit
    // that finishes the brick.
    if (!TakeHit(damage)) {
        return;
    }
    isRemove = true;
    UpdateScoreHere();
    for (int q = 1; q < kQuarters && q < static_cast<int>(spriteRenderers.size()); ++q) {
        if (auto& body = spriteRenderers[static_cast<std::size_t>(q)]) {
            CrashEffectAt(body->transform()->position());
        }
    }
    if (BoardManager* board = BoardManager::Instance()) {
        board->RemoveBlock(this);
    }
}

void TxTBlock::CoShowDamageEffect() {
    // The flash list holds four normal overlays followed by four for the armed state. Quarter 2
    // uses entry 2 normally and entry 6 when armed; a shorter list means no flash.
    const std::size_t which = static_cast<std::size_t>(curIndex + (PowerArmed() ? kQuarters : 0));
    if (which < damageSpriteRenderer.size() && isActiveAndEnabled()) {
        StartCoroutine(Flash(damageSpriteRenderer, which), "TxTBlock.Flash");
    }
}

// Colliders are switched off along with the images, so a hidden brick cannot be touched. Show
// turns all four back on, and OnCollision does the filtering by quarter.
void TxTBlock::Hide() {
    for (auto& c : collider2Ds) {
        if (c) {
            c->setEnabled(false);
        }
    }
    for (auto& body : spriteRenderers) {
        if (body) {
            body->setColor(body->color().WithAlpha(0.f));
            body->setEnabled(false);
        }
    }
    if (textBg) {
        textBg->setColor(textBg->color().WithAlpha(0.f));
    }
    SetLabelColor(lifeTextHideColor);
    if (textLife) {
        textLife->setEnabled(false);
    }
}

void TxTBlock::Show() {
    for (auto& c : collider2Ds) {
        if (c) {
            c->setEnabled(true);
        }
    }
    for (auto& body : spriteRenderers) {
        FadeIn(body.get());
    }
    if (textBg) {
        textBg->setColor(textBg->color().WithAlpha(1.f));
    }
    FadeInLabel();
    if (moveRange != 0) {
        MoveSide();
    }
    if (rotDir != 0) {
        RotateBlock();
    }
}

void TxTBlock::ChangeOrderInLayer(int layer) {
    // A brick whose bottom row is at or above the board height keeps its current order.
    if (height >= GameConstants::BlockBoardHeight) {
        return;
    }
    for (auto& body : spriteRenderers) {
        if (body) {
            body->setSortingOrder(layer);
        }
    }
    if (textLife) {
        textLife->setSortingOrder(layer);
    }
    if (textBg) {
        textBg->setSortingOrder(layer);
    }
}

void TxTBlock::MoveDown() {
    if (HasMoveRange()) {
        engine::Tweens::Pause(MOVESIDEID());
    }
    BoardManager* board = BoardManager::Instance();
    // Both columns below must be free, since the brick is two cells wide. One taken cell holds the
    // whole brick in place.
    const bool free =
        !board || (!board->IsCellTaken(x, height - 1, this) && !board->IsCellTaken(x + 1, height - 1, this));
    if (free) {
        LeaveCells();
        height -= 1;
        EnterCells();
        TweenToRow(false);
        UpdateSortOrder();
        // After a step that leaves it still above the board, the brick keeps its active quarter;
        // the rotation begins once it has come into the board.
        if (height >= GameConstants::BlockBoardHeight) {
            return;
        }
    }
    // A brick held up by another still advances its active quarter.
    ChangeInfoPerTurn(curIndex + 1);
}

void TxTBlock::MoveUp(int count) {
    if (HasMoveRange()) {
        engine::Tweens::Pause(MOVESIDEID());
    }
    LeaveCells();
    height += count;
    EnterCells();
    TweenToRow(true);
    ChangeInfoPerTurn(curIndex + 1);
}

}  // namespace game
