/*
 * Assembles bricks and labels in code, with their draw orders, tints and collider settings fixed
 * in one place. BoxBrick is the outermost step: it creates the root, lets BrickBody add the brick
 * component with its sprite, overlays and number, then attaches the collider. The component
 * receives a pointer to each part as it is made, so a Kind must offer spriteRenderer,
 * damageSpriteRenderer, textLife and collider2D. Sprites come from the running engine's registry
 * by name, so the names need registering before a brick is built.
 */
#pragma once

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/content/level/BoardPhysics.h"
#include "game/level/board/BoardLayers.h"

namespace game {

// The pieces every board template is built from: sprites by registry name, world labels, and a
// brick's body with its two flash overlays and its number.
struct TemplateParts {
    static engine::SpritePtr Sprite(const std::string& name) {
        return engine::Engine::Get().GetSystem<engine::SpriteRegistry>().Get(name);
    }

    static engine::SpriteRenderer* AddSprite(engine::GameObject* object, const std::string& sprite,
                                             int order) {
        auto* r = object->AddComponent<engine::SpriteRenderer>();
        r->setSprite(Sprite(sprite));
        r->setSortingOrder(order);
        return r;
    }

    // A child holding one sprite.
    static engine::SpriteRenderer* ChildSprite(engine::GameObject* parent, const char* name,
                                               const std::string& sprite, int order) {
        return AddSprite(engine::GameObject::Create(name, parent->transform()), sprite, order);
    }

    static engine::TextMesh* AddLabel(engine::GameObject* object, float size, int order) {
        auto* t = object->AddComponent<engine::TextMesh>();
        t->setFontStyle(engine::FontStyle::Bold);
        t->setFontSize(size);
        t->setAnchor(engine::TextAnchor::MiddleCenter);
        t->setSortingOrder(order);
        return t;
    }

    static engine::GameObject* FlashOverlay(engine::GameObject* parent, const char* name,
                                            const std::string& sprite) {
        engine::GameObject* overlay = engine::GameObject::Create(name, parent->transform());
        // Order 40 puts the flash over both the body at -10 and the number at 0.
        auto* flash = AddSprite(overlay, sprite, 40);
        // The overlay's name picks its tint: "PowerDamage" starts with "Power" and gets gold at
        // 0.65 alpha, while "Damage" gets white at 0.55. Renaming an overlay can therefore change
        // its colour.
        flash->setColor(std::string(name).starts_with("Power") ? engine::Color(1.f, 0.85f, 0.3f, 0.65f)
                                                               : engine::Color(1.f, 1.f, 1.f, 0.55f));
        // Inactive from the start, so a new brick shows no flash.
        overlay->SetActive(false);
        return overlay;
    }

    // Body, two flash overlays and the number; the collider is the caller's.
    template <typename Kind>
    static Kind* BrickBody(engine::GameObject* root, const std::string& bodySprite) {
        auto* brick = root->AddComponent<Kind>();
        brick->spriteRenderer = AddSprite(root, bodySprite, -10);
        // This order fixes the indices in damageSpriteRenderer: 0 is the white flash, 1 the gold
        // one.
        for (const char* name : {"Damage", "PowerDamage"}) {
            brick->damageSpriteRenderer.push_back(FlashOverlay(root, name, bodySprite));
        }
        brick->textLife = AddLabel(engine::GameObject::Create("Life", root->transform()),
                                   BoardPhysics::kBrickNumberSize, 0);
        brick->textLife->setOutlineWidth(0.035f);
        return brick;
    }

    // A brick on the "block" layer with a box collider a little smaller than its cell.
    template <typename Kind>
    static Kind* BoxBrick(engine::Transform* parent, const char* name,
                          const std::string& bodySprite = "nei-kuai1-1") {
        engine::GameObject* root = engine::GameObject::Create(name, parent);
        root->setLayer(BoardLayers::block);
        // BrickBody does not touch collider2D; it is set below, once the box exists.
        auto* brick = BrickBody<Kind>(root, bodySprite);
        auto* box = root->AddComponent<engine::BoxCollider2D>();
        box->setSize(BoardPhysics::kBrickColliderSize);
        box->setSharedMaterial(BoardPhysics::Bouncy());
        brick->collider2D = box;
        return brick;
    }
};

}  // namespace game
