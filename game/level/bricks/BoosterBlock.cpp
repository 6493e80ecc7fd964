/*
 * Ties a pick-up brick to the board's colour theme and its gauge. A touch marks it removed,
 * updates the gauge, plays an effect and takes it off the board. The theme subscription follows
 * the object's life: SetInfo and OnEnable open it, while a touch, leaving the board, disabling and
 * destruction close it.
 */
#include "game/level/bricks/BoosterBlock.h"

#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/board/BoardAudio.h"
#include "game/level/board/BoardManager.h"
#include "game/level/board/BoosterHandler.h"
#include "game/level/board/BoosterItem.h"
#include "game/services/pool/ObjectPoolDicManager.h"

namespace game {

void BoosterBlock::SetInfo() {
    life = 1;
    Subscribe();
}

void BoosterBlock::Subscribe() {
    // SetInfo and OnEnable both come here, so the old handler goes first and one brick holds one
    // subscription.
    Unsubscribe();
    engine::Ref<BoosterBlock> self = this;
    themeSubscription_ = ColorThemeHandler::AddController([self](COLORTHEME theme) {
        if (self) {
            self->ChangeColorTheme(theme);
        }
    });
}

void BoosterBlock::Unsubscribe() {
    // Zero means no subscription, which makes repeated calls harmless.
    if (themeSubscription_ != 0) {
        ColorThemeHandler::RemoveController(themeSubscription_);
        themeSubscription_ = 0;
    }
}

// A brick back in the pool (removed or released with its board) no longer follows the theme; one an
// undo brings back follows it again.
void BoosterBlock::OnEnable() {
    Subscribe();
}
void BoosterBlock::OnDisable() {
    Unsubscribe();
}
void BoosterBlock::OnDestroy() {
    Unsubscribe();
}

void BoosterBlock::ChangeColorTheme(COLORTHEME colortheme) {
    if (spriteRenderer) {
        spriteRenderer->setColor(colortheme == COLORTHEME::DAY
                                     ? engine::Color(1.f, 0.76862746f, 0.3529412f, 1.f)
                                     : engine::Color(1.f, 1.f, 1.f, 1.f));
    }
}

void BoosterBlock::OnTrigger(engine::Collider2D*) {
    // isRemove goes up before the gauge and board are called, so a second touch cannot count
    // twice.
    if (isRemove) {
        return;
    }
    life = 0;
    isRemove = true;
    PlayBoardSound(AudioTag::PowerGet, PlayMode::Frame);
    BoardManager* board = BoardManager::Instance();
    if (board && board->boosterHandler) {
        board->boosterHandler->UpdateGauge();
    }
    ObjectPoolDicManager* effects = board ? board->EffectPool() : nullptr;
    if (BoosterItem* item = effects ? effects->GetObject<BoosterItem>("BoosterItemGet") : nullptr) {
        item->Init(transform()->position());
    }
    Unsubscribe();
    if (board) {
        board->RemoveBlock(this);
    }
}

void BoosterBlock::MoveDown() {
    if (MoveDownOrLeave()) {
        Unsubscribe();
    }
}

}  // namespace game
