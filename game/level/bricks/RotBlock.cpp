/*
 * Extends the box brick with the look and label handling of a spinning brick. Each override adds
 * its step to the base behaviour, except that SetSprite bypasses the box version when a spin
 * direction and its image are both present.
 */
#include "game/level/bricks/RotBlock.h"

#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/level/ui/LevelManager.h"
#include "game/shell/resources/GameImageResource.h"

namespace game {

const std::string& RotBlock::SpritePrefix() const {
    return GameImageResource::BlockRotSpriteNamePrefix;
}

void RotBlock::SetSprite(int index) {
    LevelManager* level = LevelManager::Instance();
    GameImageResource* images = level ? level->CurrentGameImageResource.get() : nullptr;
    // Without the spin image the brick falls back to its numbered sprite. The early return skips
    // the base call, so the sorting order is refreshed here.
    if (HasRotationDir() && images && images->RotSprite && spriteRenderer) {
        spriteRenderer->setSprite(images->RotSprite);
        UpdateSortOrder();
        return;
    }
    BoxBlock::SetSprite(index);
}

// The mark goes and comes with the body, so a brick waiting above the top row shows nothing.
void RotBlock::Hide() {
    BoxBlock::Hide();
    if (spinMark) {
        spinMark->setEnabled(false);
    }
}

void RotBlock::Show() {
    BoxBlock::Show();
    if (spinMark) {
        spinMark->setEnabled(true);
    }
}

void RotBlock::ChangeOrderInLayer(int layer) {
    CBlock::ChangeOrderInLayer(layer);
    if (textLife) {
        textLife->setSortingOrder(layer);
    }
}

void RotBlock::SpinStep(float degrees) {
    CBlock::SpinStep(degrees);
    if (textLife) {
        // Turning the label back by the same angle cancels the body's turn and keeps the number
        // upright.
        textLife->transform()->Rotate(-degrees);
    }
}

}  // namespace game
