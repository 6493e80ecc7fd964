/*
 * Switches a brick between solid and passable. ChangeInfoPerTurn sets isOpen, tileType, body
 * alpha, collider, label and ghost sprite together; Toggle passes it the opposite state and
 * ApplyKind the one recorded in tileType. Hits and ball contacts reach CBlock only while isOpen
 * holds.
 */
#include "game/level/bricks/GhostBlock.h"

#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/level/ui/LevelManager.h"
#include "game/services/data/GameConstants.h"
#include "game/shell/resources/GameImageResource.h"

namespace game {

void GhostBlock::ChangeInfoPerTurn(int info) {
    isOpen = info == 1;
    tileType = isOpen ? TileType::GO : TileType::GC;
    if (spriteRenderer) {
        spriteRenderer->setColor({1.f, 1.f, 1.f, isOpen ? 1.f : 0.5f});
    }
    if (collider2D) {
        collider2D->setEnabled(isOpen);
    }
    if (textLife) {
        textLife->setEnabled(isOpen);
    }
    LevelManager* level = LevelManager::Instance();
    GameImageResource* images = level ? level->CurrentGameImageResource.get() : nullptr;
    const std::size_t look = isOpen ? 0 : 1;
    // Index 0 is the open look and 1 the closed one; if the list is too short the old sprite
    // stays.
    if (ghost && images && look < images->BlockGhostSprites.size()) {
        ghost->setSprite(images->BlockGhostSprites[look]);
    }
}

void GhostBlock::ApplyKind() {
    // A kind other than GC counts as open.
    ChangeInfoPerTurn(tileType == TileType::GC ? 0 : 1);
}

void GhostBlock::Toggle() {
    ChangeInfoPerTurn(isOpen ? 0 : 1);
}

void GhostBlock::SetInfo() {
    ApplyKind();
    // Must follow ApplyKind, which enables the collider and label of an open ghost even above the
    // top row.
    if (height > GameConstants::BlockBoardHeight) {
        if (spriteRenderer) {
            spriteRenderer->setEnabled(false);
        }
        if (ghost) {
            ghost->setEnabled(false);
        }
        if (collider2D) {
            collider2D->setEnabled(false);
        }
        if (textLife) {
            textLife->setEnabled(false);
        }
    }
}

void GhostBlock::Show() {
    if (spriteRenderer) {
        spriteRenderer->setEnabled(true);
    }
    SetLabelColor(lifeTextShowColor);
    if (ghost) {
        ghost->setEnabled(true);
    }
    // Comes after the renderers are enabled, so a closed ghost ends up with half alpha and with
    // its label and collider off.
    ApplyKind();
}

void GhostBlock::ChangeOrderInLayer(int layer) {
    CBlock::ChangeOrderInLayer(layer);
    if (ghost) {
        ghost->setSortingOrder(layer);
    }
    if (textLife) {
        textLife->setSortingOrder(layer);
    }
}

void GhostBlock::UpdateSortOrder() {
    CBlock::UpdateSortOrder();
    if (ghost) {
        ghost->setSortingOrder(-height - 10);
    }
}

void GhostBlock::SetCollider(bool isOn) {
    // A request to turn the collider on while closed is passed on as off.
    CBlock::SetCollider(isOpen && isOn);
}

void GhostBlock::MoveDown() {
    ForceToMoveDown();
    UpdateSortOrder();
    // Height is read after the move: a ghost arriving in the top row keeps its state and first
    // toggles on the step to the row below.
    if (height < GameConstants::BlockBoardHeight) {
        Toggle();
    }
}

void GhostBlock::MoveUp(int count) {
    CBlock::MoveUp(count);
    // Toggles once whatever the count, and without the row check MoveDown has.
    Toggle();
}

void GhostBlock::OnCollision(const engine::Collision2D& collision) {
    if (isOpen) {
        CBlock::OnCollision(collision);
    }
}

void GhostBlock::HitBlock(int damage) {
    if (isOpen) {
        CBlock::HitBlock(damage);
    }
}

}  // namespace game
