/*
 * Turns template names into factories for brick, item and effect objects. A factory creates the
 * root under the given parent, adds the kind's component, then builds sprites, colliders and
 * labels and stores them in that component's fields, which is how the brick reaches its own parts.
 * Sprites are asked for by name, many of them names that BrickSprites::Fill registers, so a rename
 * has to be made in both places. Animator controllers are built once and shared by the objects
 * that use them. The two name lists must match what Register registers.
 */
#include "game/content/level/BrickTemplates.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/content/level/BoardPhysics.h"
#include "game/content/level/TemplateParts.h"
#include "game/level/board/BoardLayers.h"
#include "game/level/bricks/BallAddBlock.h"
#include "game/level/bricks/BombBlock.h"
#include "game/level/bricks/BoosterBlock.h"
#include "game/level/bricks/BrickEffect.h"
#include "game/level/bricks/ChainBlock.h"
#include "game/level/bricks/CoinAddBlock.h"
#include "game/level/bricks/ColumnHitBlock.h"
#include "game/level/bricks/FixedBlock.h"
#include "game/level/bricks/FixedChangeBlock.h"
#include "game/level/bricks/GhostBlock.h"
#include "game/level/bricks/InfinityFixedBlock.h"
#include "game/level/bricks/KeyBlock.h"
#include "game/level/bricks/LockBlock.h"
#include "game/level/bricks/MoveUpBlock.h"
#include "game/level/bricks/RotBlock.h"
#include "game/level/bricks/RowHitBlock.h"
#include "game/level/bricks/TxTBlock.h"
#include "game/services/data/GameConstants.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using Parts = TemplateParts;

// Shared by the five item kinds, so that a ball picks each of them up at the same distance.
constexpr float kItemRadius = 0.26f;
// The same 0.78 that SpinningBody draws at. If the two differ, balls bounce off empty space beside
// the tile or sink into its edge.
constexpr float kSpinScale = 0.78f;

// An item balls pass through: its own layer and a trigger circle.
template <typename Kind>
GameObject* ItemTemplate(Transform* parent, const char* name, const char* sprite) {
    GameObject* root = GameObject::Create(name, parent);
    root->setLayer(BoardLayers::item);
    // Kind has to offer the spriteRenderer and collider2D fields that are set below.
    auto* item = root->AddComponent<Kind>();
    item->spriteRenderer = Parts::AddSprite(root, sprite, -10);
    auto* circle = root->AddComponent<engine::CircleCollider2D>();
    circle->setRadius(kItemRadius);
    // A trigger reports the overlap without pushing back, so the ball keeps its course. For the
    // same reason the circle gets no bouncy material.
    circle->setIsTrigger(true);
    item->collider2D = circle;
    return root;
}

// A sprite's alpha as an animated property.
engine::AnimationClip::Apply Alpha() {
    // Takes the current colour and replaces its alpha alone, so a tint set by other code survives
    // the animation. An object without a sprite renderer is left as it is.
    return [](GameObject& object, float value) {
        if (auto* r = object.GetComponent<engine::SpriteRenderer>()) {
            r->setColor(r->color().WithAlpha(value));
        }
    };
}

// An ordinary box brick plus the pins, which are a child of their own so that the component can
// handle them apart from the body.
GameObject* Fixed(Transform* parent) {
    auto* brick = Parts::BoxBrick<FixedBlock>(parent, "FixedBlock");
    brick->pinSpriteRenderer = Parts::ChildSprite(brick->gameObject(), "Pin", "pins", -10);
    return brick->gameObject();
}

// Put together by hand, unlike the box bricks, because it gets no life label. The collider has to
// repeat the brick size and the bouncy material itself.
GameObject* Wall(Transform* parent) {
    GameObject* root = GameObject::Create("InfinityFixedBlock", parent);
    root->setLayer(BoardLayers::block);
    auto* wall = root->AddComponent<InfinityFixedBlock>();
    wall->spriteRenderer = Parts::AddSprite(root, "wall-brick", -10);
    auto* box = root->AddComponent<engine::BoxCollider2D>();
    box->setSize(BoardPhysics::kBrickColliderSize);
    box->setSharedMaterial(BoardPhysics::Bouncy());
    wall->collider2D = box;
    return root;
}

// The metal plate fades in on "close" and out on "open".
engine::AnimatorControllerPtr MetalController() {
    // A function-local static: built on the first call and then shared. Changing its states or
    // clips changes them for each brick that uses it.
    static const engine::AnimatorControllerPtr controller = [] {
        auto fade = [](const char* name, float from, float to) {
            auto clip = std::make_shared<engine::AnimationClip>(name);
            // The curve finds its target by the name "Metal", so the plate child that FixedChange
            // creates must keep that name. The fade takes a quarter of a second.
            clip->AddCurve("Metal", engine::AnimationCurve({{0.f, from}, {0.25f, to}}), Alpha());
            return clip;
        };
        auto c = std::make_shared<engine::AnimatorController>();
        // Idle has no clip, so this state does not touch the plate's alpha.
        c->AddState("Idle");
        c->AddState("Open", fade("Open", 1.f, 0.f));
        c->AddState("Closed", fade("Closed", 0.f, 1.f));
        c->OnTrigger("", "open", "Open");
        c->OnTrigger("", "close", "Closed");
        return c;
    }();
    return controller;
}

// The animator sits on the root and drives the plate below it. The component gets the plate, the
// pins and the animator, and the triggers the controller knows are "open" and "close".
GameObject* FixedChange(Transform* parent) {
    auto* brick = Parts::BoxBrick<FixedChangeBlock>(parent, "FixedChangeBlock");
    GameObject* root = brick->gameObject();
    brick->metalBody = Parts::ChildSprite(root, "Metal", "metal-plate", -10);
    brick->pinSpriteRenderer = Parts::ChildSprite(root, "Pin", "pins", -10);
    auto* animator = root->AddComponent<engine::Animator>();
    animator->setController(MetalController());
    brick->animator = animator;
    return root;
}

// Begins with the open look; the closed one is the second entry of BlockGhostSprites.
GameObject* Ghost(Transform* parent) {
    auto* brick = Parts::BoxBrick<GhostBlock>(parent, "GhostBlock");
    brick->ghost = Parts::ChildSprite(brick->gameObject(), "Ghost", "ghost-open", -10);
    return brick->gameObject();
}

GameObject* Bomb(Transform* parent) {
    auto* brick = Parts::BoxBrick<BombBlock>(parent, "BombBlock");
    GameObject* root = brick->gameObject();
    // Begins with the row mark. The marks of the other kinds are in BlockBombSprites, indexed by
    // kind.
    brick->bombTypeSpriteRenderer = Parts::ChildSprite(root, "BombType", "bomb-mark-0", -10);
    // Two sparks near the upper corners, left first. The 90-pixel burn disc at scale 0.2 comes out
    // 18 pixels wide.
    for (float side : {-1.f, 1.f}) {
        auto* spark = Parts::ChildSprite(root, "Spark", "effect-burn", 41);
        spark->transform()->setLocalPosition({side * 0.3f, 0.3f, 0.f});
        spark->transform()->setLocalScale({0.2f, 0.2f, 1.f});
        // Switched off here and kept in the component's list, so they stay unseen until something
        // turns them on.
        spark->gameObject()->SetActive(false);
        brick->sparks.push_back(spark->gameObject());
    }
    return root;
}

GameObject* Key(Transform* parent) {
    auto* brick = Parts::BoxBrick<KeyBlock>(parent, "KeyBlock", "key-brick");
    // The same blue as the key engraved by KeyBody, so the number stays legible where it crosses
    // the key.
    brick->textLife->setOutlineColor(engine::Color::FromBytes(0x2A, 0x4A, 0x86));
    return brick->gameObject();
}

// The ring that bursts from a lock when it opens; played from its start each time it is switched on.
engine::AnimatorControllerPtr LockOpenController() {
    static const engine::AnimatorControllerPtr controller = [] {
        auto clip = std::make_shared<engine::AnimationClip>("LockOpen");
        // In half a second the ring grows from 0.5 to 1.6 of its size while its alpha falls from 1
        // to 0, so it has faded out by the time it is largest.
        clip->AddCurve("", engine::AnimationCurve({{0.f, 0.5f}, {0.5f, 1.6f}}),
                       engine::AnimationClip::UniformScale());
        clip->AddCurve("", engine::AnimationCurve({{0.f, 1.f}, {0.5f, 0.f}}), Alpha());
        auto c = std::make_shared<engine::AnimatorController>();
        c->AddState("LockOpen", clip);
        return c;
    }();
    return controller;
}

GameObject* Lock(Transform* parent) {
    auto* brick = Parts::BoxBrick<LockBlock>(parent, "LockBlock");
    GameObject* root = brick->gameObject();
    brick->img_lock = Parts::ChildSprite(root, "Lock", "padlock", -10);
    auto* ring = Parts::ChildSprite(root, "LockAnimation", "effect-key-open", 41);
    // The animator belongs to the ring and not to the root, so switching the ring's object on and
    // off controls the animation without touching the brick.
    ring->gameObject()->AddComponent<engine::Animator>()->setController(LockOpenController());
    ring->gameObject()->SetActive(false);
    brick->lockAnimation = ring->gameObject();
    return root;
}

GameObject* Chain(Transform* parent) {
    auto* brick = Parts::BoxBrick<ChainBlock>(parent, "ChainBlock");
    brick->chain = Parts::ChildSprite(brick->gameObject(), "Chain", "chain-links", -10);
    return brick->gameObject();
}

engine::AnimatorControllerPtr ShineController() {
    static const engine::AnimatorControllerPtr controller = [] {
        auto clip = std::make_shared<engine::AnimationClip>("Shine", true);
        // The bar crosses from -0.28 to 0.28 in 1.4 seconds and then rests until 2, which leaves a
        // pause of 0.6 seconds after each sweep.
        clip->AddCurve("", engine::AnimationCurve({{0.f, -0.28f}, {1.4f, 0.28f}, {2.f, 0.28f}}),
                       engine::AnimationClip::LocalPositionX());
        // Full alpha at 0.7 seconds falls in the middle of the crossing, at x 0. Alpha is 0 at
        // both ends, so the jump back to the left is not seen.
        clip->AddCurve("", engine::AnimationCurve({{0.f, 0.f}, {0.7f, 1.f}, {1.4f, 0.f}, {2.f, 0.f}}),
                       Alpha());
        auto c = std::make_shared<engine::AnimatorController>();
        c->AddState("Shine", clip);
        return c;
    }();
    return controller;
}

GameObject* Coin(Transform* parent) {
    auto* brick = Parts::BoxBrick<CoinAddBlock>(parent, "CoinAddBlock", "coin-brick");
    brick->textLife->setOutlineColor(engine::Color::FromBytes(0x8A, 0x5A, 0x08));
    // One step above the body's -10, so the shine passes over the gold while staying below the
    // number.
    auto* shine = Parts::ChildSprite(brick->gameObject(), "Shine", "coin-shine", -9);
    shine->gameObject()->AddComponent<engine::Animator>()->setController(ShineController());
    brick->goEffect = shine->gameObject();
    return brick->gameObject();
}

// The spinning brick's sprite is smaller than its cell, so its corners clear the neighbours as it turns.
GameObject* Rot(Transform* parent, const char* name, bool spinning) {
    // Both kinds use the RotBlock component; they differ in the body sprite, the spin mark and the
    // collider size.
    auto* brick = Parts::BoxBrick<RotBlock>(parent, name, spinning ? "rot-spinning" : "nei-kuai4-1");
    GameObject* root = brick->gameObject();
    if (spinning) {
        brick->spinMark = Parts::ChildSprite(root, "Spin", "spin-mark", -10);
        // Shrinks the box that BoxBrick has already added. With the full size, the turning corners
        // would reach into the neighbouring cells although the picture does not.
        root->GetComponent<engine::BoxCollider2D>()->setSize(BoardPhysics::kBrickColliderSize * kSpinScale);
    }
    return root;
}

// The four-cell brick: quarter bodies, colliders and flashes in quarter order (0 bottom left, 1 top
// left, 2 top right, 3 bottom right), plain flashes 0-3 then power flashes 4-7, and the number in the
// middle of the square on its own round backing.
GameObject* FourCell(Transform* parent) {
    GameObject* root = GameObject::Create("TxTBlock", parent);
    root->setLayer(BoardLayers::block);
    auto* brick = root->AddComponent<TxTBlock>();
    const engine::Vector3 cell = GameConstants::NormalBlockSize;
    // The root's origin is the centre of the bottom left quarter and not of the whole square, so
    // the other quarters lie one cell up, one to the right, or both.
    const Vector2 offsets[4] = {{0.f, 0.f}, {0.f, cell.y}, {cell.x, cell.y}, {cell.x, 0.f}};
    for (int q = 0; q < 4; ++q) {
        auto* body = Parts::ChildSprite(root, "Quarter", "nei-kuai1-1", -10);
        body->transform()->setLocalPosition({offsets[q].x, offsets[q].y, 0.f});
        brick->spriteRenderers.push_back(body);
        // The bodies are children, but the four colliders stay on the root with offsets, so a hit
        // on any quarter arrives at the one object that carries the brick.
        auto* box = root->AddComponent<engine::BoxCollider2D>();
        box->setSize(BoardPhysics::kBrickColliderSize);
        box->setOffset(offsets[q]);
        box->setSharedMaterial(BoardPhysics::Bouncy());
        // A collider's place in this list is its quarter number, the same as in spriteRenderers.
        // Adding them in another order would break that match.
        brick->collider2Ds.push_back(box);
    }
    for (const char* kind : {"Damage", "PowerDamage"}) {
        for (int q = 0; q < 4; ++q) {
            GameObject* flash = Parts::FlashOverlay(root, kind, "nei-kuai1-1");
            flash->transform()->setLocalPosition({offsets[q].x, offsets[q].y, 0.f});
            // A quarter's power flash is its plain flash plus 4: quarter 2 has flashes 2 and 6.
            // This holds because the outer loop goes over the kinds and the inner one over the
            // quarters.
            brick->damageSpriteRenderer.push_back(flash);
        }
    }
    // Half a cell up and right of the origin, the point where the four quarters meet.
    const engine::Vector3 middle{cell.x * 0.5f, cell.y * 0.5f, 0.f};
    // -8 puts the backing above the quarters at -10 and below the number at 0.
    brick->textBg = Parts::ChildSprite(root, "TextBg", "four-cell-label-back", -8);
    brick->textBg->transform()->setLocalPosition(middle);
    GameObject* label = GameObject::Create("Life", root->transform());
    label->transform()->setLocalPosition(middle);
    // A quarter larger than an ordinary brick's number, as this one stands for four cells.
    brick->textLife = Parts::AddLabel(label, BoardPhysics::kBrickNumberSize * 1.25f, 0);
    brick->textLife->setOutlineWidth(0.04f);
    return root;
}

// Builds a short-lived effect as one sprite on the root or as a ring of pieces. Lifetime, grow and
// spread go straight to BrickEffect. The callers below give a spread only to effects made of
// several pieces.
GameObject* Effect(Transform* parent, const char* name, float lifetime, float grow, float spread,
                   const char* sprite, int pieces, float scale = 1.f) {
    GameObject* root = GameObject::Create(name, parent);
    // The scale sits on the root, so it would also scale the pieces' distance from the centre.
    root->transform()->setLocalScale({scale, scale, 1.f});
    if (pieces <= 1) {
        Parts::AddSprite(root, sprite, 45);
    } else {
        for (int i = 0; i < pieces; ++i) {
            // 6.2831853 is a full turn in radians. Five pieces start at 0, 72, 144, 216 and 288
            // degrees, 0.12 from the centre.
            const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(pieces);
            auto* piece = Parts::ChildSprite(root, "Piece", sprite, 45);
            piece->transform()->setLocalPosition({0.12f * std::cos(a), 0.12f * std::sin(a), 0.f});
            // Turns the piece to point outwards along its own direction; 57.29578 converts radians
            // to degrees.
            piece->transform()->setLocalEulerAngles({0.f, 0.f, a * 57.29578f});
        }
    }
    root->AddComponent<BrickEffect>(lifetime, grow, spread);
    return root;
}

}  // namespace

// Ends with a null pointer, so a reader can walk the list without knowing its length. A name added
// here needs a registration in Register as well.
const char* const BrickTemplates::kBlockTemplates[] = {
    "RowHitBlock", "ColumnHitBlock", "MoveUpBlock",  "FixedBlock",   "InfinityFixedBlock", "FixedChangeBlock",
    "BombBlock",   "BallAddBlock",   "BoosterBlock", "CoinAddBlock", "KeyBlock",           "LockBlock",
    "GhostBlock",  "ChainBlock",     "TxTBlock",     "RotBlock",     "RotBlockNew",        nullptr};
// Null-terminated in the same way, and kept apart from the blocks so that effects can be handled
// separately.
const char* const BrickTemplates::kEffectTemplates[] = {"BallAddGet",     "BombLine", "BombCircle",
                                                        "BlockCrashBurn", "KeyOpen",  "ChainCrash",
                                                        "CoinBrickCrash", nullptr};

// The factories share one signature, a parent in and the new root out, so kinds that need more
// arguments are wrapped in a lambda. The name appears twice there, as the key and as the object's
// name, and the two should stay equal.
void BrickTemplates::Register(engine::Engine& engine) {
    engine.RegisterTemplate("RowHitBlock", [](Transform* p) {
        return ItemTemplate<RowHitBlock>(p, "RowHitBlock", "row-hit-item");
    });
    engine.RegisterTemplate("ColumnHitBlock", [](Transform* p) {
        return ItemTemplate<ColumnHitBlock>(p, "ColumnHitBlock", "column-hit-item");
    });
    engine.RegisterTemplate("MoveUpBlock", [](Transform* p) {
        return ItemTemplate<MoveUpBlock>(p, "MoveUpBlock", "bounce-item");
    });
    engine.RegisterTemplate("BallAddBlock", [](Transform* p) {
        return ItemTemplate<BallAddBlock>(p, "BallAddBlock", "ball-add-item-1");
    });
    engine.RegisterTemplate("BoosterBlock", [](Transform* p) {
        return ItemTemplate<BoosterBlock>(p, "BoosterBlock", "power-item");
    });
    engine.RegisterTemplate("FixedBlock", Fixed);
    engine.RegisterTemplate("InfinityFixedBlock", Wall);
    engine.RegisterTemplate("FixedChangeBlock", FixedChange);
    engine.RegisterTemplate("GhostBlock", Ghost);
    engine.RegisterTemplate("BombBlock", Bomb);
    engine.RegisterTemplate("KeyBlock", Key);
    engine.RegisterTemplate("LockBlock", Lock);
    engine.RegisterTemplate("ChainBlock", Chain);
    engine.RegisterTemplate("CoinAddBlock", Coin);
    // Two names for one component: "RotBlock" stands still at full size, "RotBlockNew" has the
    // smaller body and the spin mark.
    engine.RegisterTemplate("RotBlock", [](Transform* p) { return Rot(p, "RotBlock", false); });
    engine.RegisterTemplate("RotBlockNew", [](Transform* p) { return Rot(p, "RotBlockNew", true); });
    engine.RegisterTemplate("TxTBlock", FourCell);
    engine.RegisterTemplate("BallAddGet", [](Transform* p) {
        return Effect(p, "BallAddGet", 0.35f, 2.2f, 0.f, "effect-ball-ring", 1);
    });
    // Scale 2.2 stretches the 560-pixel band to 1232 pixels, nearly thirteen brick canvases long.
    engine.RegisterTemplate("BombLine", [](Transform* p) {
        return Effect(p, "BombLine", 0.4f, 1.f, 0.f, "effect-bomb-line", 1, 2.2f);
    });
    engine.RegisterTemplate("BombCircle", [](Transform* p) {
        return Effect(p, "BombCircle", 0.45f, 1.5f, 0.f, "effect-bomb-circle", 1);
    });
    engine.RegisterTemplate("BlockCrashBurn", [](Transform* p) {
        return Effect(p, "BlockCrashBurn", 0.35f, 1.5f, 0.f, "effect-burn", 1, 0.6f);
    });
    engine.RegisterTemplate(
        "KeyOpen", [](Transform* p) { return Effect(p, "KeyOpen", 0.5f, 2.f, 0.f, "effect-key-open", 1); });
    // Six links start 60 degrees apart. Growth stays at 1 and the spread is 0.35, so the effect is
    // in how the pieces move and not in their size.
    engine.RegisterTemplate("ChainCrash", [](Transform* p) {
        return Effect(p, "ChainCrash", 0.45f, 1.f, 0.35f, "effect-chain-bit", 6);
    });
    engine.RegisterTemplate("CoinBrickCrash", [](Transform* p) {
        return Effect(p, "CoinBrickCrash", 0.6f, 1.f, 0.5f, "effect-diamond", 5);
    });
}

}  // namespace game
