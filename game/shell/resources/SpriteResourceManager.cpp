/*
 * Fills a name-to-sprite map from the public list at wake-up and answers lookups from it; before
 * Awake, only sprites passed to Add are found.
 */
#include "game/shell/resources/SpriteResourceManager.h"

namespace game {

void SpriteResourceManager::Awake() {
    for (const auto& sprite : sprites) {
        Add(sprite);
    }
}

void SpriteResourceManager::Add(const engine::SpritePtr& sprite) {
    if (sprite) {
        dicSprites[sprite->name()] = sprite;
    }
}

engine::SpritePtr SpriteResourceManager::GetSprite(const std::string& name) const {
    auto it = dicSprites.find(name);
    return it == dicSprites.end() ? nullptr : it->second;
}

}  // namespace game
