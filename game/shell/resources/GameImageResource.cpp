/*
 * Picks a sprite by item type, avatar name or ball name from the component's public lists and its
 * ball registry. List lookups share one bounds check, so a short or empty list gives a null
 * sprite. Avatar and ball lookups fall back to a default when the name finds nothing, and that
 * default can itself be null.
 */
#include "game/shell/resources/GameImageResource.h"

namespace game {

namespace {

engine::SpritePtr At(const std::vector<engine::SpritePtr>& list, std::size_t index) {
    return index < list.size() ? list[index] : nullptr;
}

}  // namespace

// The numbers are positions in InventorySprites, so the list's order must match this switch: Timer
// reads entry 5 and needs at least six sprites. A type without a case shares entry 0.
engine::SpritePtr GameImageResource::GetInventorySpriteByType(InventoryItemType type) const {
    std::size_t entry = 0;
    switch (type) {
        case InventoryItemType::Life:
            entry = 1;
            break;
        case InventoryItemType::UnlimitedLives:
            entry = 2;
            break;
        case InventoryItemType::Tnt:
            entry = 3;
            break;
        case InventoryItemType::Puzzle:
            entry = 4;
            break;
        case InventoryItemType::Timer:
            entry = 5;
            break;
        case InventoryItemType::Hammer:
            entry = 6;
            break;
        case InventoryItemType::DoubleBall:
            entry = 7;
            break;
        case InventoryItemType::LaserBall:
            entry = 8;
            break;
        case InventoryItemType::Thunder:
            entry = 9;
            break;
        case InventoryItemType::RandomChest:
            entry = 10;
            break;
        case InventoryItemType::SelectChest:
            entry = 11;
            break;
        case InventoryItemType::IronBlocks:
            entry = 12;
            break;
        default:
            entry = 0;
            break;
    }
    return At(InventorySprites, entry);
}

engine::SpritePtr GameImageResource::GetUserAvatarSpriteByName(const std::string& name) const {
    if (!name.empty()) {
        for (const auto& sprite : UserAvatarSprites) {
            // Null entries are skipped, and the first of two equal names wins.
            if (sprite && sprite->name() == name) {
                return sprite;
            }
        }
    }
    return At(UserAvatarSprites, 0);
}

engine::SpritePtr GameImageResource::GetDiamondSprite(int) const {
    // Needs at least three sprites; a shorter list gives null.
    return At(DiamondSprite, 2);
}

engine::SpritePtr GameImageResource::GetBallSprite(const std::string& name) const {
    if (!BallSpriteManager) {
        return nullptr;
    }
    if (!name.empty()) {
        if (auto sprite = BallSpriteManager->GetSprite(name)) {
            return sprite;
        }
    }
    return BallSpriteManager->GetSprite(BallDefaulBallSpriteName);
}

}  // namespace game
