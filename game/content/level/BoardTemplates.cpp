/*
 * Builds the board's game objects in code and registers one builder per template name with the
 * engine. Each builder takes a parent transform, creates a root under it, adds the components and
 * fills in their public pointers, such as the renderer, collider or label, by hand. Nothing is
 * built during registration: the engine keeps the builders, and the name tables tell callers which
 * names exist. Sprites are referred to by name, so a name used here has to match one in the sprite
 * registry when a builder runs.
 */
#include "game/content/level/BoardTemplates.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/content/level/BoardPhysics.h"
#include "game/content/level/BoardSprites.h"
#include "game/content/level/TemplateParts.h"
#include "game/content/shell/ShellLook.h"
#include "game/content/windows/WindowLook.h"
#include "game/level/board/Ball.h"
#include "game/level/board/BallItem.h"
#include "game/level/board/BlockCrash.h"
#include "game/level/board/BoardLayers.h"
#include "game/level/board/BoosterGuide.h"
#include "game/level/board/BoosterItem.h"
#include "game/level/board/Guide.h"
#include "game/level/bricks/BoxBlock.h"
#include "game/level/bricks/EmptyBlock.h"
#include "game/level/bricks/ItemLine.h"
#include "game/level/bricks/LDBlock.h"
#include "game/level/bricks/LUBlock.h"
#include "game/level/bricks/RDBlock.h"
#include "game/level/bricks/RUBlock.h"
#include "game/level/ui/PraisePhrase.h"
#include "game/level/ui/ScoreEffect.h"
#include "game/services/data/GameConstants.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector2;

using Parts = TemplateParts;

engine::SpriteRenderer* AddSprite(GameObject* object, const std::string& sprite, int order) {
    return Parts::AddSprite(object, sprite, order);
}

engine::TextMesh* AddLabel(GameObject* object, float size, int order) {
    return Parts::AddLabel(object, size, order);
}

// Kind is the brick component's class. A caller that wants another shape than the box must set
// collider2D itself, as CornerBrick does.
template <typename Kind>
Kind* BrickBody(GameObject* root, const std::string& bodySprite) {
    return Parts::BrickBody<Kind>(root, bodySprite);
}

template <typename Kind>
GameObject* BoxBrick(Transform* parent, const char* name) {
    return Parts::BoxBrick<Kind>(parent, name)->gameObject();
}

// The corner shapes: the right angle at the named corner (y up, half extents of the brick's body).
template <typename Kind>
GameObject* CornerBrick(Transform* parent, const char* name, bool left, bool down, bool mirrored) {
    GameObject* root = GameObject::Create(name, parent);
    root->setLayer(BoardLayers::block);
    // Two pictures serve four corners: down picks the picture and mirrored flips it left to right,
    // so LDBlock and RDBlock share "nei-kuai3-1".
    auto* brick = BrickBody<Kind>(root, down ? "nei-kuai3-1" : "nei-kuai2-1");
    brick->spriteRenderer->setFlipX(mirrored);
    // The damage overlays are flipped along with the body, otherwise the cracks would lie over the
    // empty half of a mirrored triangle.
    for (auto& o : brick->damageSpriteRenderer) {
        o->template GetComponent<engine::SpriteRenderer>()->setFlipX(mirrored);
    }
    // The first point is the right angle and the other two are its neighbours along x and along y.
    // With left and down set, the corner is (-h.x, -h.y) and the others are (h.x, -h.y) and (-h.x,
    // h.y); the hypotenuse runs through the body's centre.
    const Vector2 h = BoardPhysics::kBrickColliderSize * 0.5f;
    const float sx = left ? -h.x : h.x;
    const float sy = down ? -h.y : h.y;
    auto* poly = root->AddComponent<engine::PolygonCollider2D>();
    std::vector<Vector2> points{{sx, sy}, {-sx, sy}, {sx, -sy}};
    // The sign of the cross product gives the winding. For left and down it is 2h.x * 2h.y,
    // positive, so the order stays; for left and up it is 2h.x * -2h.y, negative, so the last two
    // points are swapped. The right-hand corners come out the other way round: down swaps, up does
    // not.
    const float cross = (points[1].x - points[0].x) * (points[2].y - points[0].y) -
                        (points[1].y - points[0].y) * (points[2].x - points[0].x);
    if (cross < 0.f) {
        std::swap(points[1], points[2]);  // counter-clockwise
    }
    poly->setPoints(points);
    poly->setSharedMaterial(BoardPhysics::Bouncy());
    brick->collider2D = poly;
    // The number sits in the triangle's thick corner.
    brick->textLife->transform()->setLocalPosition({sx * 0.38f, sy * 0.38f, 0.f});
    // The triangle has half the area of the box, so the number is set at four fifths of the usual
    // size to fit beside the hypotenuse.
    brick->textLife->setFontSize(BoardPhysics::kBrickNumberSize * 0.8f);
    return root;
}

// An empty cell has no sprite, collider or layer of its own; it carries just the component, so it
// can be handed out by name like a brick.
GameObject* EmptyCell(Transform* parent) {
    GameObject* root = GameObject::Create("EmptyBlock", parent);
    root->AddComponent<EmptyBlock>();
    return root;
}

GameObject* BallTemplate(Transform* parent) {
    GameObject* root = GameObject::Create("Ball", parent);
    root->setLayer(BoardLayers::ball);
    auto* ball = root->AddComponent<Ball>();
    ball->spriteRenderer = AddSprite(root, "nei-qiu1", BoardPhysics::kBallOrder);
    auto* body = root->AddComponent<engine::Rigidbody2D>();
    body->setBodyType(engine::BodyType::Dynamic);
    // Without gravity a ball keeps a straight course between bounces, which aiming relies on.
    body->setGravityScale(0.f);
    auto* circle = root->AddComponent<engine::CircleCollider2D>();
    // The radius comes from Ball itself, so code that reasons about the ball's size and the
    // physics shape stay in step.
    circle->setRadius(Ball::kRadius);
    circle->setSharedMaterial(BoardPhysics::Bouncy());
    return root;
}

GameObject* BallItemTemplate(Transform* parent) {
    GameObject* root = GameObject::Create("BallItem", parent);
    auto* item = root->AddComponent<BallItem>();
    item->spriteRenderer = AddSprite(root, "ball-add-1", BoardPhysics::kBallOrder);
    return root;
}

GameObject* GuideTemplate(Transform* parent) {
    GameObject* root = GameObject::Create("Guide", parent);
    auto* guide = root->AddComponent<Guide>();
    guide->spriteRenderer = AddSprite(root, "guide-dot", 224);
    return root;
}

GameObject* BoosterGuideTemplate(Transform* parent) {
    GameObject* root = GameObject::Create("BoosterGuide", parent);
    auto* mark = root->AddComponent<BoosterGuide>();
    mark->spriteRenderer = AddSprite(root, "guide-mark-0", 223);
    return root;
}

GameObject* CrashTemplate(Transform* parent, const std::string& name, engine::Color tint) {
    GameObject* root = GameObject::Create(name, parent);
    // Even shards are white and odd ones take the tint, four of each.
    for (int i = 0; i < 8; ++i) {
        GameObject* shard = GameObject::Create("Shard", root->transform());
        auto* s = AddSprite(shard, "crash-shard", 30);
        s->setColor(i % 2 == 0 ? engine::Color(1.f, 1.f, 1.f, 1.f) : tint);
    }
    // Attached after the loop, so the eight shards are already children of the root when the
    // component arrives.
    root->AddComponent<BlockCrash>();
    return root;
}

// Both ends are included, which makes 26 skins. SkinCrashTemplates and Register loop over this
// same range, so every name listed there has a builder.
constexpr int kFirstCrashSkin = 2;
constexpr int kLastCrashSkin = 27;

GameObject* LineTemplate(Transform* parent, const char* name) {
    GameObject* root = GameObject::Create(name, parent);
    auto* line = AddSprite(root, "warning-line", 35);
    line->setColor(engine::Color::white().WithAlpha(0.8f));
    root->AddComponent<ItemLine>();
    return root;
}

GameObject* GoodTextTemplate(Transform* parent) {
    GameObject* root = GameObject::Create("GoodText", parent);
    auto* praise = root->AddComponent<PraisePhrase>();
    GameObject* back = GameObject::Create("Back", root->transform());
    praise->spriteBack = AddSprite(back, "bar-back", 4);
    back->transform()->setLocalScale({1.4f, 3.f, 1.f});
    // This renderer sits on the root, so its zero scale also shrinks the back and the words to
    // nothing. The whole phrase stays invisible until the root is scaled up.
    praise->spriteRenderer = AddSprite(root, "star-full", 4);
    praise->spriteRenderer->transform()->setLocalScale({0.f, 0.f, 0.f});
    GameObject* words = GameObject::Create("Words", root->transform());
    // Order 5 puts the words above the back and the star, which share order 4.
    praise->phraseText = AddLabel(words, 0.5f, 5);
    praise->phraseText->setColor(WindowLook::Gold);
    praise->phraseText->setOutlineWidth(0.03f);
    praise->phraseText->setOutlineColor(ShellLook::Violet);
    praise->phrases = {"Good!", "Great!", "Excellent!", "Amazing!"};
    return root;
}

GameObject* ScoreEffectTemplate(Transform* parent) {
    GameObject* root = GameObject::Create("ScoreEffect", parent);
    auto* effect = root->AddComponent<ScoreEffect>();
    effect->scoreText = AddLabel(root, 0.24f, 60);
    return root;
}

GameObject* BoosterItemGetTemplate(Transform* parent) {
    GameObject* root = GameObject::Create("BoosterItemGet", parent);
    AddSprite(root, "ball-power", 50);
    root->AddComponent<BoosterItem>();
    return root;
}

}  // namespace

// The null entry marks the end, so a reader can walk the list without knowing its length; new
// names go before it.
const char* const BoardTemplates::kBlockTemplates[] = {"EmptyBlock", "BoxBlock", "LDBlock", "LUBlock",
                                                       "RDBlock",    "RUBlock",  nullptr};
const char* const BoardTemplates::kEffectTemplates[] = {
    "Ball",     "BallItem", "Guide",       "BoosterGuide",   "BlockCrash",
    "ItemLine", "GoodText", "ScoreEffect", "BoosterItemGet", nullptr};

// The names must be spelled exactly as Register spells them, for example "BlockCrash_ball-skin2"
// for the first one.
std::vector<std::string> BoardTemplates::SkinCrashTemplates() {
    std::vector<std::string> names;
    for (int skin = kFirstCrashSkin; skin <= kLastCrashSkin; ++skin) {
        names.push_back("BlockCrash_ball-skin" + std::to_string(skin));
    }
    return names;
}

void BoardTemplates::Register(engine::Engine& engine) {
    engine.RegisterTemplate("EmptyBlock", EmptyCell);
    engine.RegisterTemplate("BoxBlock", [](Transform* p) { return BoxBrick<BoxBlock>(p, "BoxBlock"); });
    // The flags are left, down and mirrored. In all four corner shapes mirrored is the opposite of
    // left, because the pictures are drawn with the right angle on the left.
    engine.RegisterTemplate(
        "LDBlock", [](Transform* p) { return CornerBrick<LDBlock>(p, "LDBlock", true, true, false); });
    engine.RegisterTemplate(
        "LUBlock", [](Transform* p) { return CornerBrick<LUBlock>(p, "LUBlock", true, false, false); });
    engine.RegisterTemplate(
        "RDBlock", [](Transform* p) { return CornerBrick<RDBlock>(p, "RDBlock", false, true, true); });
    engine.RegisterTemplate(
        "RUBlock", [](Transform* p) { return CornerBrick<RUBlock>(p, "RUBlock", false, false, true); });
    engine.RegisterTemplate("Ball", BallTemplate);
    engine.RegisterTemplate("BallItem", BallItemTemplate);
    engine.RegisterTemplate("Guide", GuideTemplate);
    engine.RegisterTemplate("BoosterGuide", BoosterGuideTemplate);
    engine.RegisterTemplate("BlockCrash",
                            [](Transform* p) { return CrashTemplate(p, "BlockCrash", ShellLook::Green); });
    for (int skin = kFirstCrashSkin; skin <= kLastCrashSkin; ++skin) {
        const std::string name = "BlockCrash_ball-skin" + std::to_string(skin);
        const engine::Color tint = BoardSprites::SkinColor(skin);
        // Name and tint are captured by value because the builder runs long after this pass of the
        // loop has ended.
        engine.RegisterTemplate(name, [name, tint](Transform* p) { return CrashTemplate(p, name, tint); });
    }
    engine.RegisterTemplate("ItemLine", [](Transform* p) { return LineTemplate(p, "ItemLine"); });
    engine.RegisterTemplate("GoodText", GoodTextTemplate);
    engine.RegisterTemplate("ScoreEffect", ScoreEffectTemplate);
    engine.RegisterTemplate("BoosterItemGet", BoosterItemGetTemplate);
}

}  // namespace game
