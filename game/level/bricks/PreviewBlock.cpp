/*
 * Shows one brick of the level miniature: a body sprite and at most one overlay chosen from Type,
 * plus a hit count label. SetInfo copies the cell's life, moveRange and rotDir, Init places the
 * brick and calls Show, and SetSprite then picks the images. SetSprite has to follow Init, because
 * it reads the body's enabled state and the row that Init stored. The side move is a looping tween
 * found by its id, while the spin is a flag that Update acts on, so pausing and killing treat the
 * two separately.
 */
#include "game/level/bricks/PreviewBlock.h"

#include <cmath>
#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/RenderTweens.h"
#include "engine/tween/Tweens.h"
#include "game/level/ui/LevelManager.h"
#include "game/services/data/GameConstants.h"
#include "game/shell/resources/GameImageResource.h"

namespace game {

namespace {

GameImageResource* Images() {
    LevelManager* manager = LevelManager::Instance();
    return manager ? manager->CurrentGameImageResource.get() : nullptr;
}

// An index past the end gives a null sprite, so a short image list leaves the brick blank instead
// of reading out of bounds.
engine::SpritePtr At(const std::vector<engine::SpritePtr>& list, std::size_t i) {
    return i < list.size() ? list[i] : nullptr;
}

}  // namespace

// The tween id carries the instance id, so killing or pausing one brick's side move leaves its
// neighbours moving. MoveSide needs this id, so Awake has to run before Init.
void PreviewBlock::Awake() {
    myTransform = transform();
    moveSideId_ = std::to_string(gameObject()->instanceId()) + "_side";
    rotationId_ = std::to_string(gameObject()->instanceId()) + "_rot";
}

void PreviewBlock::Update() {
    if (!spinning_ || paused_) {
        return;
    }
    // A rotDir of 1 turns by a negative angle and -1 by a positive one; RotateBlock starts the
    // spin for those two values only.
    const float step =
        kSpinPerStep * engine::Engine::Get().time().fixedDeltaTime() * (rotDir == 1 ? -1.f : 1.f);
    if (auto* body = spriteRenderer.get()) {
        body->transform()->Rotate(step);
    }
    KeepLabelUpright();
}

// Resets the label's Euler angles rather than its local ones, so the number stays level whatever
// angle the body has reached. Update repeats this after each turn of the body.
void PreviewBlock::KeepLabelUpright() {
    if (auto* label = textLife.get()) {
        label->transform()->setEulerAngles({});
    }
}

void PreviewBlock::ShowLife() {
    engine::TextMesh* label = textLife.get();
    if (!label) {
        return;
    }
    // Bricks the player must break show their hit count; items, walls and empty cells do not, and a
    // lock keeps it under its padlock as on the board.
    const engine::SpriteRenderer* body = spriteRenderer.get();
    // KEY and LOCK are ruled out by name on top of the must-clear test, and a brick whose body is
    // disabled shows no number either.
    const bool shown = body && body->enabled() && life > 0 && IsMustClearTileType(static_cast<int>(Type)) &&
                       Type != TileType::KEY && Type != TileType::LOCK;
    label->setEnabled(shown);
    const std::string count = std::to_string(life);
    label->setText(count);
    // Three digits and more shrink to stay inside the brick.
    if (lifeFontSize_ <= 0.f) {
        // The size is read from the label once and kept. Reading it again after a shrink would
        // take the reduced size as the template's and make the text smaller on each call.
        lifeFontSize_ = label->fontSize();
    }
    const std::size_t digits = count.size();
    // With a template size of 30, "45" stays at 30, "120" gets 30 * 2.2 / 3 = 22 and "1000" gets
    // 16.5.
    label->setFontSize(digits <= 2 ? lifeFontSize_ : lifeFontSize_ * 2.2f / static_cast<float>(digits));
    // Above every overlay (the bomb's mark included), as the board draws its numbers.
    label->setSortingOrder(kLabelOrder);
    // A mirrored corner brick must not mirror its number.
    const bool mirrored = Type == TileType::RD || Type == TileType::RU;
    // Init gives these two kinds a negative x scale, and the label's own -1 cancels it.
    label->transform()->setLocalScale({mirrored ? -1.f : 1.f, 1.f, 1.f});
    KeepLabelUpright();
}

engine::Vector3 PreviewBlock::GetSize() {
    return GameConstants::NormalBlockSize * GameConstants::BlockScale;
}

// Stores the tile's kind in tileType and leaves Type alone. Sprites, mirroring and the label go by
// Type, while IsMustClear reads tileType.
void PreviewBlock::SetInfo(const TileData& tileData) {
    baseLife = life = tileData.life;
    tileType = static_cast<TileType>(tileData.type);
    moveRange = tileData.moveRange;
    rotDir = tileData.rotDir;
    isRemove = false;
    prevLife_ = -1;
}

// The first parameter is unused. SetInfo must have run before, since the closing Show reads life,
// moveRange and rotDir, and MoveSide computes its end points from the x stored here.
void PreviewBlock::Init(float, int index, int column, int row) {
    scaleRatio = GameConstants::BlockScale;
    const float s = GameConstants::BlockScale;
    const bool mirrored = Type == TileType::RD || Type == TileType::RU;
    // The negative x scale turns the LD and LU images into RD and RU, which is why SetA gives both
    // corners of a pair the same sprite name.
    transform()->setLocalScale({mirrored ? -s : s, s, s});
    transform()->setLocalEulerAngles({});
    if (auto* body = spriteRenderer.get()) {
        body->transform()->setLocalEulerAngles({});
    }
    index_ = index;
    baseX = x = column;
    baseHeight = height = row;
    for (auto& flash : damageSpriteRenderer) {
        if (flash) {
            flash->SetActive(false);
        }
    }
    Show();
}

// A cell with no life left keeps its body disabled, which also keeps its overlay and number off
// later in SetA and ShowLife. The side move and the spin depend only on moveRange and rotDir.
void PreviewBlock::Show() {
    if (auto* body = spriteRenderer.get()) {
        body->setEnabled(life > 0);
        engine::RenderTweens::Fade(body, 1.f, 0.5f).SetTarget(body);
    }
    if (moveRange != 0) {
        MoveSide();
    }
    if (rotDir != 0) {
        RotateBlock();
    }
}

// The alpha drops to zero as well as the renderer going off, so the next Show fades in from
// transparent. The side move and the spin are not stopped here; KillAnimation or PauseAnimation
// does that.
void PreviewBlock::Hide() {
    if (auto* body = spriteRenderer.get()) {
        body->setColor(body->color().WithAlpha(0.f));
        body->setEnabled(false);
    }
    // Its marks and number go with it: a row above the view shows nothing.
    AllOverlaysOff();
    if (auto* label = textLife.get()) {
        label->setEnabled(false);
    }
}

void PreviewBlock::AllOverlaysOff() {
    for (auto* overlay :
         {&FixedState, &FCO, &FCC, &CoinAddState, &LockState, &GhostState, &GhostOpen, &Bomb, &TxT, &Chain}) {
        if (auto* o = overlay->get()) {
            o->SetActive(false);
        }
    }
}

// The string is ignored, since the kind comes from Type. Overlays are cleared first because SetA
// only ever switches one on, and the mark of an earlier kind would otherwise stay.
void PreviewBlock::SetSprite(int index, const std::string&) {
    AllOverlaysOff();
    SetA(index);
}

// Works in layers: the switch picks a sprite name, an overlay and a base order, then the ball,
// bomb and spin cases replace images where a name is not enough. The index becomes the suffix of
// the name, so index 3 asks for the prefix followed by "3".
void PreviewBlock::SetA(int index) {
    const std::string n = std::to_string(index);
    std::string name = GameImageResource::BlockBoxSpriteNamePrefix + n;
    engine::GameObject* overlay = nullptr;
    // Kinds that lower this to -11 are drawn just beneath an ordinary brick of the same row.
    int baseOrder = -10;
    switch (Type) {
        case TileType::NONE:
            name = "None";
            break;
        case TileType::LD:
        case TileType::RD:
            name = GameImageResource::BlockLDSpriteNamePrefix + n;
            break;
        case TileType::LU:
        case TileType::RU:
            name = GameImageResource::BlockLUSpriteNamePrefix + n;
            break;
        case TileType::ROWHIT:
            name = "nei-zhangaikuai2-1";
            baseOrder = -11;
            break;
        case TileType::COLUMNHIT:
            name = "nei-zhangaikuai2-2";
            baseOrder = -11;
            break;
        case TileType::MOVEUP:
            name = "item_change";
            break;
        // Cases that set only an overlay keep the box name from above, so the mark lies over an
        // ordinary coloured brick.
        case TileType::FIXED:
            overlay = FixedState.get();
            break;
        case TileType::INFINITYFIXED:
            name = "nei-zhangaikuai6";
            break;
        case TileType::FCO:
            overlay = FCO.get();
            break;
        case TileType::FCC:
            overlay = FCC.get();
            break;
        // The four bomb kinds share one overlay object; its mark is chosen further down, once the
        // images are known to exist.
        case TileType::BOMB:
        case TileType::COLUMNBOMB:
        case TileType::CROSSBOMB:
        case TileType::AROUNDBOMB:
            overlay = Bomb.get();
            break;
        case TileType::BALLADD:
            name = "nei-zhangaikuai1-1";
            baseOrder = -11;
            break;
        case TileType::BOOSTER:
            name = "nei-zhangaikuai3";
            baseOrder = -11;
            break;
        case TileType::COINADD:
            name = "brick_coin";
            overlay = CoinAddState.get();
            break;
        case TileType::KEY:
            name = "nei-zhangaikuai7-1";
            break;
        case TileType::LOCK:
            overlay = LockState.get();
            break;
        case TileType::GO:
            overlay = GhostState.get();
            break;
        case TileType::GC:
            overlay = GhostOpen.get();
            break;
        case TileType::CHAIN:
            overlay = Chain.get();
            break;
        case TileType::TXT:
            overlay = TxT.get();
            break;
        case TileType::BALLADD2:
            name = "nei-zhangaikuai1-2";
            baseOrder = -11;
            break;
        case TileType::BALLADD3:
            name = "nei-zhangaikuai1-3";
            baseOrder = -11;
            break;
        case TileType::ROT:
            name = GameImageResource::BlockRotSpriteNamePrefix + n;
            break;
        default:
            break;
    }
    engine::SpriteRenderer* body = spriteRenderer.get();
    if (!body) {
        return;
    }
    // A hidden brick (a row above the view, an empty cell) keeps its marks off.
    if (overlay && body->enabled()) {
        overlay->SetActive(true);
    }
    GameImageResource* images = Images();
    SpriteResourceManager* blocks = images ? images->BlockSpriteManager.get() : nullptr;
    body->setSprite(blocks ? blocks->GetSprite(name) : nullptr);
    if (images) {
        // These kinds take their image from a separate list, which overrides the sprite just
        // looked up by name.
        if (Type == TileType::BALLADD || Type == TileType::BALLADD2 || Type == TileType::BALLADD3) {
            body->setSprite(
                At(images->BallAddSprites, static_cast<std::size_t>(Type == TileType::BALLADD    ? 0
                                                                    : Type == TileType::BALLADD2 ? 1
                                                                                                 : 2)));
        }
        // The mark's renderer sits on the overlay's first child, so the child count is checked
        // before GetChild(0).
        if (overlay && overlay == Bomb.get() && overlay->transform()->childCount() > 0) {
            const std::size_t bomb = Type == TileType::BOMB         ? 0
                                     : Type == TileType::COLUMNBOMB ? 1
                                     : Type == TileType::CROSSBOMB  ? 2
                                                                    : 3;
            if (auto* mark =
                    overlay->transform()->GetChild(0)->gameObject()->GetComponent<engine::SpriteRenderer>()) {
                mark->setSprite(At(images->BlockBombSprites, bomb));
            }
        }
    }
    // A spin direction wins over the kind's own image, so this has to come after all the other
    // sprite choices.
    if (rotDir != 0) {
        RotateBlock();
        if (images) {
            body->setSprite(images->RotSprite);
        }
    }
    // Higher rows get lower orders, so a brick is drawn over the one above it: an ordinary brick
    // in row 2 gets -12 and one in row 3 gets -13.
    body->setSortingOrder(baseOrder - height);
    ShowLife();
}

// Clears the spin flag too, so PlayAnimation cannot bring the spin back afterwards; RotateBlock
// has to set it again.
void PreviewBlock::KillAnimation() {
    if (moveRange != 0) {
        engine::Tweens::Kill(moveSideId_);
    }
    spinning_ = false;
    paused_ = false;
}

void PreviewBlock::PlayAnimation() {
    if (moveRange != 0) {
        engine::Tweens::Play(moveSideId_);
    }
    paused_ = false;
}

// Leaves spinning_ set, so PlayAnimation resumes the turn from the angle where it stopped.
void PreviewBlock::PauseAnimation() {
    if (moveRange != 0) {
        engine::Tweens::Pause(moveSideId_);
    }
    paused_ = true;
}

void PreviewBlock::MoveSide() {
    // Show can run again while the loop is alive, and a second sequence would pull the same
    // transform to different places.
    if (engine::Tweens::IsTweening(moveSideId_)) {
        return;
    }
    float screenFactor = 1.f;
    if (auto* renderer = engine::Engine::Get().FindSystem<engine::Renderer>()) {
        const float ratio = static_cast<float>(renderer->width()) / static_cast<float>(renderer->height());
        // Only screens narrower than this ratio shrink the path. A 1080 by 2400 screen has a ratio
        // of 0.45, which gives a factor of about 0.8.
        if (ratio < 0.5633803f) {
            screenFactor = ratio / 0.5633803f;
        }
    }
    const float cellW = GetSize().x;
    // For x = 2 and moveRange = 3 the brick runs between columns 2 and 5, and each leg lasts 3 *
    // 0.7 = 2.1 seconds. A negative range goes left, and abs keeps its duration positive.
    const float far = screenFactor * (cellW * static_cast<float>(x + moveRange) - widthGap);
    const float near = screenFactor * (cellW * static_cast<float>(x) - widthGap);
    const float leg = static_cast<float>(std::abs(moveRange)) * kSideLegSeconds;
    auto seq = engine::Tweens::NewSequence();
    seq.Append(engine::Tweens::LocalMoveX(transform(), far, leg).SetEase(engine::Ease::Linear))
        .Append(engine::Tweens::LocalMoveX(transform(), near, leg).SetEase(engine::Ease::Linear))
        .SetLoops(-1)
        .SetId(moveSideId_)
        .SetTarget(gameObject());
}

// One spin however often the sprite is set again: a second start would double the rate.
void PreviewBlock::RotateBlock() {
    if (rotDir == 1 || rotDir == -1) {
        spinning_ = true;
    }
}

}  // namespace game
