/*
 * Runs a brick's life on the board, from setup through hits and row moves to removal.
 * SetInfo(tileData) loads the values, then Init places the brick and shows or hides it. A
 * collision goes through OnCollision to HitBlock, TakeHit and, at zero life, CrashAndRemove; an
 * armed power or laser then passes the hit on to other cells. The board's slots mirror x and
 * height: a resting brick is its slot's Block, a side mover its MoveBlock. Row moves therefore
 * leave the old cell before changing height and enter the new one after.
 */
#include "game/level/bricks/CBlock.h"

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/routine/Yield.h"
#include "engine/tween/Tweens.h"
#include "game/framework/utils/ResetLayer.h"
#include "game/level/board/BoardAudio.h"
#include "game/level/board/BoardLayers.h"
#include "game/level/board/BoardManager.h"
#include "game/level/board/BoosterHandler.h"
#include "game/level/boosters/LaserBallHandler.h"
#include "game/level/boosters/StopBallHandler.h"
#include "game/level/bricks/TxTBlock.h"
#include "game/level/ui/LevelManager.h"
#include "game/level/ui/ScoreHandler.h"
#include "game/services/data/GameConstants.h"
#include "game/services/pool/ObjectPoolDicManager.h"

namespace game {

namespace {

constexpr float kRowMoveTime = 0.5f;
constexpr float kFadeTime = 0.5f;
constexpr float kSideStepTime = 0.7f;
// Multiplied by the fixed time step to give the degrees turned per update.
constexpr float kSpinPerStep = 150.f;

bool LaserOn() {
    BoardManager* board = BoardManager::Instance();
    return board && board->Boosters().LaserOn();
}

// Off, on for one frame, off again. Starting with off gives a fresh blink when the overlay is
// still lit from an earlier hit. The reference is tested again after each wait because the overlay
// may be gone by then.
engine::Routine FlashOverlay(engine::Ref<engine::GameObject> overlay) {
    if (!overlay) {
        co_return;
    }
    overlay->SetActive(false);
    co_yield engine::WaitForEndOfFrame{};
    if (overlay) {
        overlay->SetActive(true);
    }
    co_yield engine::WaitForEndOfFrame{};
    if (overlay) {
        overlay->SetActive(false);
    }
}

const bool registered = engine::StaticReset::Keep(ResetLayer::Level, "CBlock rows", CBlock::GAMEOVER_HEIGHT,
                                                  CBlock::WARNING_HEIGHT);

}  // namespace

bool CBlock::PowerArmed() {
    BoardManager* board = BoardManager::Instance();
    return board && board->boosterHandler && board->boosterHandler->useBooster;
}

// Slots are stored row by row, starting at GAMEOVER_HEIGHT. With width 11 and GAMEOVER_HEIGHT -5,
// column 3 of row -4 is cell 3 + 11 * 1 = 14. There is no explicit upper row limit; the size test
// catches rows past the end.
BlockSlot* CBlock::SlotAt(int column, int row) {
    BoardManager* board = BoardManager::Instance();
    if (!board || column < 0 || column >= board->Width() || row < GAMEOVER_HEIGHT) {
        return nullptr;
    }
    const std::size_t cell = static_cast<std::size_t>(column + board->Width() * (row - GAMEOVER_HEIGHT));
    return cell < board->Slots().size() ? &board->Slots()[cell] : nullptr;
}

CBlock* CBlock::OccupantAt(int column, int row) {
    BlockSlot* slot = SlotAt(column, row);
    return slot ? slot->Occupant() : nullptr;
}

bool CBlock::ReachesAt(const CBlock* occupant, int column, int row) {
    if (!occupant) {
        return false;
    }
    if (occupant->TT() == TileType::TXT) {
        const auto* four = dynamic_cast<const TxTBlock*>(occupant);
        return four && four->IsHit(column, row);
    }
    return true;
}

engine::GameObject* CBlock::SpawnEffect(const char* name, float angleZ) {
    BoardManager* board = BoardManager::Instance();
    ObjectPoolDicManager* effects = board ? board->EffectPool() : nullptr;
    engine::GameObject* effect = effects && effects->HasObject(name) ? effects->GetObject(name) : nullptr;
    if (effect) {
        effect->transform()->setPosition(transform()->position());
        effect->transform()->setEulerAngles({0.f, 0.f, angleZ});
    }
    return effect;
}

// The ids contain the instance id, so pausing or killing by id touches this brick's tweens and no
// other brick's.
void CBlock::Awake() {
    moveSideId_ = std::to_string(gameObject()->instanceId()) + "_side";
    rotationId_ = std::to_string(gameObject()->instanceId()) + "_rot";
}

engine::Vector3 CBlock::GetSize() {
    return GameConstants::NormalBlockSize * GameConstants::BlockScale;
}

void CBlock::ChangeInfoPerTurn(int) {}
void CBlock::SetSprite(int) {}
void CBlock::SetInfo() {}

void CBlock::SetLayer() {
    gameObject()->setLayer(BoardLayers::block);
}

void CBlock::SetInfo(const TileData& tileData) {
    baseLife = life = tileData.life;
    tileType = static_cast<TileType>(tileData.type);
    moveRange = tileData.moveRange;
    rotDir = tileData.rotDir;
    ShowLife();
    isRemove = false;
    // Until SetUndoData stores a real value, an Undo would take this -1 as the life and mark the
    // brick removed.
    prevLife_ = -1;
}

void CBlock::ChangeOrderInLayer(int layer) {
    if (spriteRenderer) {
        spriteRenderer->setSortingOrder(layer);
    }
}

// Takes the brick off whatever life it has left, so life is zeroed here. Unlike CrashAndRemove it
// shows no crash effect.
void CBlock::RemoveBlock() {
    life = 0;
    isRemove = true;
    BoardManager* board = BoardManager::Instance();
    if (board && board->scoreHandler) {
        board->scoreHandler->UpdateScore(transform()->position());
    }
    if (board) {
        board->RemoveBlock(this);
    }
}

bool CBlock::TakeHit(int damage) {
    // A brick already at zero ignores further hits, so true comes back once and the removal in
    // HitBlock is not repeated.
    if (life <= 0) {
        return false;
    }
    PlayBoardSound(PowerArmed() ? AudioTag::PowerBall : AudioTag::Ball, PlayMode::Single);
    // Damage may exceed the life: 1 less 3 leaves -2, which is why the tests use <= 0 rather than
    // == 0.
    life -= damage;
    BoardManager* board = BoardManager::Instance();
    if (board && board->stopBallHandler) {
        board->stopBallHandler->Reset();
    }
    ShowLife();
    ShowDamageEffect();
    if (board) {
        board->SetBlockBG(false);
    }
    return life <= 0;
}

void CBlock::UpdateScoreHere() {
    BoardManager* board = BoardManager::Instance();
    if (board && board->scoreHandler) {
        board->scoreHandler->UpdateScore(transform()->position());
    }
}

void CBlock::CrashEffectAt(engine::Vector3 position) {
    if (LevelManager* level = LevelManager::Instance()) {
        if (engine::GameObject* crash = level->GetBlockCrashByBallName()) {
            crash->transform()->setPosition(position);
        }
    }
}

void CBlock::CrashAndRemove() {
    // Raised before the score and board calls, so that 3x3 and cross hits reached from them
    // already skip this brick.
    isRemove = true;
    UpdateScoreHere();
    CrashEffectAt(transform()->position());
    if (BoardManager* board = BoardManager::Instance()) {
        board->RemoveBlock(this);
    }
}

void CBlock::HitBlock(int damage) {
    if (TakeHit(damage)) {
        CrashAndRemove();
    }
}

void CBlock::ShowDamageEffect() {
    if (!damageSpriteRenderer.empty()) {
        CoShowDamageEffect();
    }
}

void CBlock::CoShowDamageEffect() {
    // A brick with a single overlay flashes on plain hits only: a power hit asks for index 1,
    // which fails the size test.
    const std::size_t which = PowerArmed() ? 1 : 0;
    if (which < damageSpriteRenderer.size() && isActiveAndEnabled()) {
        StartCoroutine(FlashOverlay(damageSpriteRenderer[which]), "CBlock.Flash");
    }
}

void CBlock::OnCollisionEnter2D(const engine::Collision2D& collision) {
    OnCollision(collision);
}
void CBlock::OnTriggerEnter2D(engine::Collider2D* other) {
    OnTrigger(other);
}

// The touched brick takes its own hit first, then the hit spreads. Power wins over the laser when
// both are on. The spread happens even if the first hit removed this brick, and it is centred on
// its x and height.
void CBlock::OnCollision(const engine::Collision2D&) {
    HitBlock(1);
    if (PowerArmed()) {
        BoosterHit();
    } else if (LaserOn()) {
        Crosslaser();
    }
}

void CBlock::OnTrigger(engine::Collider2D*) {}

void CBlock::HitNeighbour(CBlock* occupant, int column, int row) {
    if (ReachesAt(occupant, column, row)) {
        occupant->HitBlock(1);
    }
}

// Neighbours get HitBlock rather than OnCollision, so a struck neighbour does not start a 3x3 of
// its own. This brick is left out because OnCollision has already hit it.
void CBlock::BoosterHit() {
    BoardManager* board = BoardManager::Instance();
    if (!board) {
        return;
    }
    const int w = board->Width();
    for (int i = -1; i <= 1; ++i) {
        // Asked again for each column, since a hit in the previous column may have changed the
        // board's state.
        if (board->State() == STATE::UNDO) {
            return;
        }
        const int c = x + i;
        // Without this test column -1 would wrap into the row below: with width 11, -1 + 11 * 2 =
        // 21 is the last cell of row index 1.
        if (c < 0 || c >= w) {
            continue;
        }
        for (int j = -1; j <= 1; ++j) {
            const int r = height + j;
            if (r < GAMEOVER_HEIGHT || r >= board->Height()) {
                continue;
            }
            const std::size_t cell = static_cast<std::size_t>(c + w * (r - GAMEOVER_HEIGHT));
            if (cell >= board->Slots().size()) {
                continue;
            }
            CBlock* occupant = board->Slots()[cell].Occupant();
            if (!occupant || occupant->isRemove || occupant == this) {
                continue;
            }
            HitNeighbour(occupant, c, r);
        }
    }
}

// Hits the brick's row from left to right, then its column from the bottom up, and finally lays
// two line effects across it.
void CBlock::Crosslaser() {
    BoardManager* board = BoardManager::Instance();
    if (!board) {
        return;
    }
    const int w = board->Width();
    auto& slots = board->Slots();
    const int rowCell = height - GAMEOVER_HEIGHT;
    // rowCell is tested before the cast below, because a negative value would turn into a huge
    // unsigned index.
    for (int c = 0; c < w && rowCell >= 0; ++c) {
        const std::size_t cell = static_cast<std::size_t>(c + w * rowCell);
        if (cell >= slots.size()) {
            break;
        }
        CBlock* occupant = slots[cell].Occupant();
        if (occupant && occupant != this && !occupant->isRemove) {
            HitNeighbour(occupant, c, height);
        }
    }
    // Adding the width climbs one row within the same column: x 3 on a board 11 wide visits cells
    // 3, 14, 25 and so on.
    for (std::size_t cell = static_cast<std::size_t>(x); cell < slots.size();
         cell += static_cast<std::size_t>(w)) {
        CBlock* occupant = slots[cell].Occupant();
        if (!occupant) {
            continue;
        }
        // Cells come in rising row order, so the first occupant above the visible rows ends the
        // walk and hidden bricks are not hit.
        if (occupant->height > GameConstants::BlockBoardHeight) {
            break;
        }
        if (occupant != this && !occupant->isRemove) {
            HitNeighbour(occupant, x, occupant->height);
        }
    }
    if (ObjectPoolDicManager* effects = board->EffectPool()) {
        for (float angle : {0.f, 90.f}) {
            if (engine::GameObject* line = effects->GetObject("ItemLine")) {
                line->transform()->setPosition(transform()->position());
                line->transform()->setEulerAngles({0.f, 0.f, angle});
            }
        }
    }
}

// Clears the turn and the flash left by earlier use, since the object may be a reused one. Show
// reads moveRange and rotDir, so SetInfo(tileData) must come first for the side move or spin to
// start here.
void CBlock::Init(float, int index, int x_, int height_) {
    scaleRatio = GameConstants::BlockScale;
    transform()->setLocalScale({scaleRatio, scaleRatio, scaleRatio});
    transform()->setLocalEulerAngles({});
    if (textLife) {
        textLife->transform()->setLocalEulerAngles({});
        textLife->setSortingOrder(0);
    }
    index_ = index;
    // baseX stays fixed as the anchor of the side move, while x follows the column the brick is
    // currently over.
    baseX = x = x_;
    baseHeight = height = height_;
    for (auto& overlay : damageSpriteRenderer) {
        if (overlay) {
            overlay->SetActive(false);
        }
    }
    if (height > GameConstants::BlockBoardHeight) {
        Hide();
    } else {
        Show();
    }
}

void CBlock::SetCollider(bool isOn) {
    if (collider2D) {
        collider2D->setEnabled(isOn);
    }
}

void CBlock::RotateBlock() {
    if (rotDir != 1 && rotDir != -1) {
        return;
    }
    // A brick that stays on the top row is shown again every turn: one spin is enough.
    if (engine::Tweens::IsTweening(rotationId_)) {
        return;
    }
    // A rotDir of 1 turns by negative degrees, -1 by positive ones. With a fixed step of 0.02 s
    // this is 150 * 0.02 = 3 degrees per update.
    const float step =
        kSpinPerStep * engine::Engine::Get().time().fixedDeltaTime() * (rotDir == 1 ? -1.f : 1.f);
    engine::Ref<CBlock> self = this;
    auto seq = engine::Tweens::NewSequence();
    // The interval moves nothing; it keeps an endless sequence alive whose update callback does
    // the turning. The id is what PlayAnimation and PauseAnimation use to reach it.
    seq.AppendInterval(1.f).SetLoops(-1).SetId(rotationId_).SetTarget(gameObject()).OnUpdate([self, step] {
        if (self) {
            self->SpinStep(step);
        }
    });
}

void CBlock::SpinStep(float degrees) {
    transform()->Rotate(degrees);
}

void CBlock::LeaveSlot(BlockSlot& slot) {
    if (slot.HasBlock()) {
        slot.Block->SetCollider(true);
    }
    // Only what is this brick's own: another brick may already rest here.
    if (slot.Block == this) {
        slot.Block = nullptr;
    }
    if (slot.MoveBlock == this) {
        slot.MoveBlock = nullptr;
    }
}

void CBlock::LeaveCell() {
    if (BlockSlot* slot = SlotAt(x, height)) {
        LeaveSlot(*slot);
    }
}

// A side mover is entered as MoveBlock by the update in MoveSide instead. Writing it to Block
// would overwrite the brick resting under it.
void CBlock::EnterCell() {
    if (HasMoveRange()) {
        return;
    }
    if (BlockSlot* slot = SlotAt(x, height)) {
        slot->Block = this;
    }
}

// Slides to the row's y, keeping the x held at this moment. Callers pause the side move first, as
// both tweens write the position, and it resumes on completion. With resumeSideWhenVisible, a
// brick that ended above the visible rows stays paused.
void CBlock::TweenToRow(bool resumeSideWhenVisible) {
    engine::Vector3 target = transform()->localPosition();
    target.y = GetSize().y * static_cast<float>(height);
    engine::Ref<CBlock> self = this;
    engine::Tweens::LocalMove(transform(), target, kRowMoveTime).OnComplete([self, resumeSideWhenVisible] {
        if (!self || !self->HasMoveRange()) {
            return;
        }
        if (!resumeSideWhenVisible || self->height <= GameConstants::BlockBoardHeight) {
            engine::Tweens::Play(self->moveSideId_);
        }
    });
}

void CBlock::ForceToMoveDown() {
    if (HasMoveRange()) {
        engine::Tweens::Pause(moveSideId_);
    }
    BoardManager* board = BoardManager::Instance();
    // A resting brick stays put when the cell below is taken. A side mover goes down regardless,
    // because it shares cells with resting bricks.
    if (!HasMoveRange() && board && board->IsCellTaken(x, height - 1, this)) {
        return;
    }
    // LeaveCell finds the slot through x and height, so it must run before height changes, and
    // EnterCell after.
    LeaveCell();
    height -= 1;
    EnterCell();
    TweenToRow(false);
}

// Climbs count rows without asking whether the target cell is taken.
void CBlock::MoveUp(int count) {
    if (HasMoveRange()) {
        engine::Tweens::Pause(moveSideId_);
    }
    LeaveCell();
    height += count;
    EnterCell();
    TweenToRow(true);
    UpdateSortOrder();
}

void CBlock::MoveDown() {
    ForceToMoveDown();
    UpdateSortOrder();
}

void CBlock::UpdateSortOrder() {
    if (spriteRenderer) {
        // Lower rows are drawn in front: row 2 gets -12 and row -3 gets -7.
        spriteRenderer->setSortingOrder(-height - 10);
    }
}

void CBlock::SetUndoData() {
    // An item taken in an earlier turn leaves the board with its life: no undo brings it back.
    prevLife_ = isRemove ? 0 : life;
}

// Restores the life and the removed flag only; cell and position are left as they are. A stored
// life of 0 keeps the brick removed.
void CBlock::Undo() {
    life = prevLife_;
    ShowLife();
    isRemove = life <= 0;
}

void CBlock::SetBodyAlpha(float alpha) {
    if (spriteRenderer) {
        spriteRenderer->setColor(spriteRenderer->color().WithAlpha(alpha));
    }
}

void CBlock::SetLabelColor(engine::Color color) {
    if (textLife) {
        textLife->setColor(color);
    }
}

void CBlock::Hide() {
    SetCollider(false);
    // Alpha goes to zero as well as the renderer being disabled, so that the next FadeIn starts
    // from transparent.
    SetBodyAlpha(0.f);
    if (spriteRenderer) {
        spriteRenderer->setEnabled(false);
    }
    SetLabelColor(lifeTextHideColor);
    if (textLife) {
        textLife->setEnabled(false);
    }
}

// The tween starts from the current alpha, so a brick that is already opaque goes from 1 to 1 and
// does not flicker when Show runs again. The reference guards against the renderer vanishing
// during the fade.
void CBlock::FadeIn(engine::SpriteRenderer* renderer) {
    if (!renderer) {
        return;
    }
    renderer->setEnabled(true);
    engine::Ref<engine::SpriteRenderer> body = renderer;
    engine::Tweens::To<float>(
        gameObject(), [body] { return body ? body->color().a : 1.f; },
        [body](const float& a) {
            if (body) {
                body->setColor(body->color().WithAlpha(a));
            }
        },
        1.f, kFadeTime);
}

void CBlock::FadeInLabel() {
    if (!textLife) {
        return;
    }
    textLife->setEnabled(true);
    engine::Ref<engine::TextMesh> label = textLife;
    // Blends the whole colour, not just alpha, towards lifeTextShowColor.
    engine::Tweens::To<engine::Color>(
        gameObject(), [label] { return label ? label->color() : engine::Color::white(); },
        [label](const engine::Color& c) {
            if (label) {
                label->setColor(c);
            }
        },
        lifeTextShowColor, kFadeTime);
}

void CBlock::Show() {
    SetCollider(true);
    FadeIn(spriteRenderer.get());
    FadeInLabel();
    if (moveRange != 0) {
        MoveSide();
    }
    if (rotDir != 0) {
        RotateBlock();
    }
}

void CBlock::PlayAnimation() {
    if (moveRange != 0) {
        engine::Tweens::Play(moveSideId_);
    }
    if (rotDir != 0) {
        engine::Tweens::Play(rotationId_);
    }
}

void CBlock::PauseAnimation() {
    if (moveRange != 0) {
        engine::Tweens::Pause(moveSideId_);
    }
    if (rotDir != 0) {
        engine::Tweens::Pause(rotationId_);
    }
}

// Several keys are needed because the tweens are started under different ones: the side move and
// spin by id, the fades on the game object, the row slide on the transform.
void CBlock::KillAnimation() {
    engine::Tweens::Kill(moveSideId_);
    engine::Tweens::Kill(rotationId_);
    engine::Tweens::Kill(gameObject());
    engine::Tweens::Kill(transform());
}

// Starts an endless glide between the starting column and the one moveRange columns away. Each
// update finds the nearest column and moves the brick's MoveBlock entry there, so hits and row
// moves see where it really is.
void CBlock::MoveSide() {
    BoardManager* board = BoardManager::Instance();
    // A brick that stays on the top row is shown again every turn: one side move is enough.
    if (!board || engine::Tweens::IsTweening(moveSideId_)) {
        return;
    }
    const int factor = moveRange < 0 ? -1 : 1;
    const int span = std::abs(moveRange);
    float screenFactor = 1.f;
    if (auto* renderer = engine::Engine::Get().FindSystem<engine::Renderer>()) {
        const float ratio = static_cast<float>(renderer->width()) / static_cast<float>(renderer->height());
        // Screens narrower than this ratio shrink the travel in proportion: a ratio of 0.5 gives a
        // factor of about 0.89.
        if (ratio < 0.5633803f) {
            screenFactor = ratio / 0.5633803f;
        }
    }
    const float cellW = GetSize().x;
    const float gap = board->WidthGap();
    // The span is measured from where the brick started, whatever column it is over now.
    const float far = screenFactor * (cellW * static_cast<float>(baseX + moveRange) - gap);
    const float near = screenFactor * (cellW * static_cast<float>(baseX) - gap);
    engine::Ref<CBlock> self = this;
    auto onUpdate = [self, factor, span, cellW, gap] {
        if (!self || self->isRemove) {
            return;
        }
        BoardManager* b = BoardManager::Instance();
        if (!b) {
            return;
        }
        const float lx = std::fabs(self->transform()->localPosition().x + gap);
        int nearest = 0;
        float best = 99.f;
        // Picks the closest column of the span. With a cell width of 1, baseX 2 and moveRange 3,
        // the candidates are 2, 3, 4 and 5; at 3.4 the smallest distance is 0.4, so nearest is 1.
        // On a tie the earlier k stays, because the comparison is strict.
        for (int k = 0; k <= span; ++k) {
            const float candidate = std::fabs(cellW * static_cast<float>(self->baseX + k * factor));
            const float d = std::fabs(candidate - lx);
            if (d < best) {
                best = d;
                nearest = k;
            }
        }
        auto& slots = b->Slots();
        const int rowBase = b->Width() * (self->height - GAMEOVER_HEIGHT);
        auto slotAt = [&](int column) -> BlockSlot* {
            const int cell = column + rowBase;
            if (column < 0 || column >= b->Width() || cell < 0 || cell >= static_cast<int>(slots.size())) {
                return nullptr;
            }
            return &slots[static_cast<std::size_t>(cell)];
        };
        // The whole span is cleared before the new cell is claimed, so the brick leaves no second
        // MoveBlock entry behind and bricks it has passed can be touched again.
        for (int k = 0; k <= span; ++k) {
            if (BlockSlot* slot = slotAt(self->baseX + factor * k)) {
                if (slot->HasBlock()) {
                    slot->Block->SetCollider(true);
                }
                if (slot->MoveBlock == self.get()) {
                    slot->MoveBlock = nullptr;
                }
            }
        }
        if (BlockSlot* slot = slotAt(self->baseX + factor * nearest)) {
            if (slot->HasBlock()) {
                // The resting brick underneath cannot be touched while the mover covers it;
                // LeaveSlot or a later update turns its collider back on.
                slot->Block->SetCollider(false);
            }
            slot->MoveBlock = self.get();
        }
        // LeaveCell, BoosterHit and Crosslaser all read x, so it has to follow the glide.
        self->x = self->baseX + factor * nearest;
    };
    auto seq = engine::Tweens::NewSequence();
    // Time grows with the span, which keeps the speed per column equal: three columns take 3 * 0.7
    // = 2.1 s each way.
    seq.Append(engine::Tweens::MoveX(transform(), far, static_cast<float>(span) * kSideStepTime)
                   .SetEase(engine::Ease::Linear))
        .Append(engine::Tweens::MoveX(transform(), near, static_cast<float>(span) * kSideStepTime)
                    .SetEase(engine::Ease::Linear))
        .SetLoops(-1)
        .SetEase(engine::Ease::Linear)
        .SetId(moveSideId_)
        .OnUpdate(onUpdate);
}

void CBlock::ShowLife() {
    if (textLife) {
        textLife->setText(std::to_string(life));
    }
}

}  // namespace game
