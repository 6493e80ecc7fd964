/*
 * Turns a touched extra-ball item into ball items. SetInfo gives it one life and the sprite for
 * its tile type. OnTrigger lets the first touch through, creates the balls at the item's position
 * and then takes the item off the board.
 */
#include "game/level/bricks/BallAddBlock.h"

#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/level/board/BoardAudio.h"
#include "game/level/board/BoardManager.h"
#include "game/level/ui/LevelManager.h"
#include "game/shell/resources/GameImageResource.h"

namespace game {

int BallAddBlock::BallCount() const {
    switch (tileType) {
        case TileType::BALLADD2:
            return 2;
        case TileType::BALLADD3:
            return 3;
        default:
            return 1;
    }
}

void BallAddBlock::SetInfo() {
    life = 1;
    std::size_t sprite = 0;
    if (tileType == TileType::BALLADD2) {
        sprite = 1;
    } else if (tileType == TileType::BALLADD3) {
        sprite = 2;
    } else if (tileType != TileType::BALLADD) {
        // The check is on the tile type; an unexpected one is logged, keeps the first sprite and
        // gives one ball.
        LogManager::Error(LogTags::BOARD, "BallAddBlock has wrong life.");
    }
    LevelManager* level = LevelManager::Instance();
    GameImageResource* images = level ? level->CurrentGameImageResource.get() : nullptr;
    if (spriteRenderer && images && sprite < images->BallAddSprites.size()) {
        spriteRenderer->setSprite(images->BallAddSprites[sprite]);
    }
}

void BallAddBlock::OnTrigger(engine::Collider2D*) {
    // Several balls can touch the item before it is gone; only the first may pay out.
    if (isRemove) {
        return;
    }
    life = 0;
    isRemove = true;
    PlayBoardSound(AudioTag::AddBall, PlayMode::Frame);
    BoardManager* board = BoardManager::Instance();
    const engine::Vector3 position = transform()->position();
    for (int i = 0; i < BallCount() && board; ++i) {
        board->CreateBallItem(position);
    }
    SpawnEffect("BallAddGet");
    if (board) {
        // Comes last, after the balls and the effect have been made while the item is still on the
        // board.
        board->RemoveBlock(this);
    }
}

void BallAddBlock::MoveDown() {
    MoveDownOrLeave();
}

}  // namespace game
