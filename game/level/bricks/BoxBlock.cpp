/*
 * Picks the body sprite by index within the family named by SpritePrefix, which a derived kind can
 * override, and matches the label's outline to it.
 */
#include "game/level/bricks/BoxBlock.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/level/ui/LevelManager.h"
#include "game/shell/resources/GameImageResource.h"

namespace game {

engine::Color BoxBlock::OutlineFor(const engine::SpritePtr& sprite) {
    if (!sprite || !sprite->texture()) {
        return engine::Color::black();
    }
    const auto& r = sprite->rect();
    // The sample is the middle of the sprite's rectangle within its texture: x 10 with width 64
    // reads column 42.
    const engine::Color c = sprite->texture()->GetPixel(static_cast<int>(r.x + r.width / 2),
                                                        static_cast<int>(r.y + r.height / 2));
    return {c.r * 0.55f, c.g * 0.55f, c.b * 0.55f, 1.f};
}

const std::string& BoxBlock::SpritePrefix() const {
    return GameImageResource::BlockBoxSpriteNamePrefix;
}

void BoxBlock::SetSprite(int index) {
    LevelManager* level = LevelManager::Instance();
    GameImageResource* images = level ? level->CurrentGameImageResource.get() : nullptr;
    if (spriteRenderer && images && images->BlockSpriteManager) {
        auto sprite = images->BlockSpriteManager->GetSprite(SpritePrefix() + std::to_string(index));
        spriteRenderer->setSprite(sprite);
        if (textLife) {
            textLife->setOutlineColor(OutlineFor(sprite));
        }
    }
    // The drawing order is refreshed even when no sprite could be set.
    UpdateSortOrder();
}

}  // namespace game
