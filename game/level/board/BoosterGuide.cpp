/*
 * Chooses the guide picture for a tile type: five types have their own entry in the level's sprite
 * list, and all others share entry 0. The list comes from the current LevelManager, so without
 * one, or without its image resource, the sprite stays as it was.
 */
#include "game/level/board/BoosterGuide.h"

#include "engine/render/SpriteRenderer.h"
#include "game/level/ui/LevelManager.h"
#include "game/shell/resources/GameImageResource.h"

namespace game {

void BoosterGuide::SetImage(TileType type) {
    std::size_t entry = 0;
    switch (type) {
        case TileType::LD:
            entry = 1;
            break;
        case TileType::LU:
            entry = 2;
            break;
        case TileType::RD:
            entry = 3;
            break;
        case TileType::RU:
            entry = 4;
            break;
        case TileType::ROT:
            entry = 5;
            break;
        default:
            entry = 0;
            break;
    }
    LevelManager* level = LevelManager::Instance();
    GameImageResource* images = level ? level->CurrentGameImageResource.get() : nullptr;
    if (spriteRenderer && images) {
        const auto& list = images->GuidBoosterSprites;
        // A list too short for the entry clears the sprite instead of reading past the end: with 4
        // sprites, RU asks for entry 4 and gets none.
        spriteRenderer->setSprite(entry < list.size() ? list[entry] : nullptr);
    }
}

}  // namespace game
