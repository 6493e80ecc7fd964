/*
 * Assembles the play scene of a level in code and wires its components to each other through their
 * public fields. Register sets the physics and registers the templates; Build then fills the
 * sprite sets and pools, creates the camera, board, walls, boosters, top bar and HUD, and returns
 * the few objects a caller needs. The order inside Build matters: pictures are looked up by name
 * in the shared SpriteRegistry, so they are painted before any renderer asks for them. Two
 * callbacks stay behind after Build, one for the ball count and one for the colour theme.
 */
#include "game/content/level/BoardScene.h"
#include "game/content/shell/ProfileDialogTemplates.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/level/BoardPhysics.h"
#include "game/content/level/BoardSprites.h"
#include "game/content/level/BoardTemplates.h"
#include "game/content/level/BoosterTemplates.h"
#include "game/content/level/BrickSprites.h"
#include "game/content/level/BrickTemplates.h"
#include "game/content/level/LevelHudTemplate.h"
#include "game/content/shell/ShellLook.h"
#include "game/level/board/BgBottomCollider.h"
#include "game/level/board/BgHandler.h"
#include "game/level/board/BoardLayers.h"
#include "game/level/board/BoardManager.h"
#include "game/level/board/GuideLine.h"
#include "game/level/board/ShooterHandler.h"
#include "game/level/boosters/BoardBoosters.h"
#include "game/level/boosters/DoubleBallHandler.h"
#include "game/level/boosters/FastForwardHandler.h"
#include "game/level/boosters/HammerHandler.h"
#include "game/level/boosters/LaserBallHandler.h"
#include "game/level/boosters/StopBallHandler.h"
#include "game/level/boosters/ThunderHandler.h"
#include "game/level/bricks/ColorThemeHandler.h"
#include "game/level/bricks/GameWarningHandler.h"
#include "game/level/ui/LevelManager.h"
#include "game/level/ui/ScoreHandler.h"
#include "game/services/data/GameConstants.h"
#include "game/services/pool/ObjectPoolDicManager.h"
#include "game/shell/resources/GameImageResource.h"
#include "game/shell/resources/SpriteResourceManager.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// An unchecked cast: it holds only for objects made with CreateUI. The world objects that Child
// makes must not be passed here.
engine::RectTransform* Rect(GameObject* o) {
    return static_cast<engine::RectTransform*>(o->transform());
}

// The name must already be in the registry; nothing here reports a missing picture. A higher order
// draws over a lower one.
engine::SpriteRenderer* Sprite(GameObject* o, const std::string& name, int order) {
    auto* r = o->AddComponent<engine::SpriteRenderer>();
    r->setSprite(engine::Engine::Get().GetSystem<engine::SpriteRegistry>().Get(name));
    r->setSortingOrder(order);
    return r;
}

// A null parent puts the object at the scene root, where the local position is also the world
// position.
GameObject* Child(const char* name, engine::Transform* parent, Vector3 local = {}) {
    GameObject* o = GameObject::Create(name, parent);
    o->transform()->setLocalPosition(local);
    return o;
}

// Gives the collider a place, layer and material but no size; BgHandler sizes it later. The BG
// layer is essential: BoardPhysics lets balls collide only with BG, block and item, so on another
// layer they would fly through the wall.
engine::BoxCollider2D* Wall(const char* name, engine::Transform* parent, Vector3 center) {
    GameObject* o = Child(name, parent, center);
    o->setLayer(BoardLayers::BG);
    auto* box = o->AddComponent<engine::BoxCollider2D>();
    box->setSharedMaterial(BoardPhysics::Bouncy());
    return box;
}

// Both anchors share one point, so the box is the label's real size and pos is its offset from
// that point. Raycasts are off so that the label does not take pointer hits meant for what lies
// under it.
engine::Text* UiText(const char* name, engine::Transform* parent, int size, Vector2 anchor, Vector2 pos,
                     Vector2 box) {
    GameObject* o = GameObject::CreateUI(name, parent);
    Rect(o)->setAnchors(anchor, anchor);
    Rect(o)->setAnchoredPosition(pos);
    Rect(o)->setSizeDelta(box);
    auto* t = o->AddComponent<engine::Text>();
    t->setFontSize(size);
    t->setFontStyle(engine::FontStyle::Bold);
    t->setAlignment(engine::TextAnchor::MiddleCenter);
    t->setColor(engine::Color::white());
    t->setRaycastTarget(false);
    return t;
}

// Anchored like UiText, at a single point, so size is the drawn size whatever the sprite's own
// pixel size: the 300 x 24 bar pictures are shown at 420 x 26.
engine::Image* UiImage(const char* name, engine::Transform* parent, const std::string& sprite, Vector2 anchor,
                       Vector2 pos, Vector2 size) {
    GameObject* o = GameObject::CreateUI(name, parent);
    Rect(o)->setAnchors(anchor, anchor);
    Rect(o)->setAnchoredPosition(pos);
    Rect(o)->setSizeDelta(size);
    auto* image = o->AddComponent<engine::Image>();
    image->setSprite(engine::Engine::Get().GetSystem<engine::SpriteRegistry>().Get(sprite));
    image->setRaycastTarget(false);
    return image;
}

// Puts the ScoreHandler on the owner, but its widgets on a separate overlay canvas, joined to it
// through the handler's fields. It also fills the rig's levelText and banner, so the rig is
// complete only after this call.
ScoreHandler* BuildTopBar(GameObject* owner, BoardScene::Rig& rig) {
    GameObject* canvasObject = GameObject::CreateUI("TopBar");
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->setRenderMode(engine::Canvas::RenderMode::ScreenSpaceOverlay);
    canvas->setSortingOrder(10);
    auto* scaler = canvasObject->AddComponent<engine::CanvasScaler>();
    scaler->setUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->setReferenceResolution({720.f, 1280.f});
    scaler->setMatchWidthOrHeight(0.f);
    engine::Transform* t = canvasObject->transform();
    // Offsets from this anchor start at the middle of the screen's top edge, so a negative y goes
    // down and x = 0 is the centre.
    const Vector2 top{0.5f, 1.f};

    auto* score = owner->AddComponent<ScoreHandler>();
    rig.levelText = UiText("Level", t, 30, {0.f, 1.f}, {110.f, -46.f}, {200.f, 50.f});
    score->score = UiText("Score", t, 48, top, {0.f, -48.f}, {300.f, 64.f});
    UiImage("BarBack", t, "bar-back", top, {0.f, -104.f}, {420.f, 26.f});
    auto* fill = UiImage("BarFill", t, "bar-fill", top, {0.f, -104.f}, {420.f, 26.f});
    // A filled image shows only a share of its width, set by the fill amount. It starts at 0, an
    // empty bar, and the handler reaches it through progress.
    fill->setType(engine::Image::Type::Filled);
    fill->setFillMethod(engine::Image::FillMethod::Horizontal);
    fill->setFillAmount(0.f);
    score->progress = fill;
    // The stars sit where their thresholds lie on the bar (20%, 80% and the end).
    const float at[3] = {0.2f, 0.8f, 1.f};
    // The bar is 420 wide and centred, so it starts at x = -210. A threshold of 0.2 gives -210 +
    // 84 = -126, 0.8 gives 126 and 1 gives 210. If the bar's width changes, both numbers here must
    // follow.
    for (int i = 0; i < 3; ++i) {
        const Vector2 pos{-210.f + 420.f * at[i], -104.f};
        UiImage("StarSlot", t, "star-empty", top, pos, {44.f, 44.f});
        auto* star = UiImage("Star", t, "star-full", top, pos, {44.f, 44.f});
        // The full star starts hidden at the same place as its empty slot, so earning it only
        // takes activating it. The index ties each star to its threshold in rising order.
        star->gameObject()->SetActive(false);
        score->stars[static_cast<std::size_t>(i)] = star->gameObject();
        score->starImages[static_cast<std::size_t>(i)] = star;
    }
    rig.banner = UiText("Banner", t, 48, {0.5f, 0.5f}, {0.f, 0.f}, {640.f, 200.f});
    rig.banner->setOutlineWidth(3.f);
    rig.banner->setOutlineColor(ShellLook::NightBottom);
    // The banner starts hidden and without text; whoever shows it through the rig has to set the
    // text and activate it.
    rig.banner->gameObject()->SetActive(false);
    return score;
}

}  // namespace

// The pools that Build fills hold template names only, so the templates behind those names have to
// be registered here first.
void BoardScene::Register(engine::Engine& engine) {
    BoardPhysics::Apply(engine);
    BoardTemplates::Register(engine);
    BrickTemplates::Register(engine);
    BoosterTemplates::Register(engine);
    LevelHudTemplate::Register(engine);
}

BoardScene::Rig BoardScene::Build(engine::Engine& engine) {
    Rig rig;
    // Apply sets fixed values and adds nothing up, so running it again after Register is harmless
    // and undoes changes made to these settings in between.
    BoardPhysics::Apply(engine);

    // Level controller: pools and sprite sets.
    GameObject* levelObject = GameObject::Create("LevelManager");
    auto* images = levelObject->AddComponent<GameImageResource>();
    auto* blockSprites =
        Child("BlockSprites", levelObject->transform())->AddComponent<SpriteResourceManager>();
    auto* ballSprites = Child("BallSprites", levelObject->transform())->AddComponent<SpriteResourceManager>();
    // These fills must come before the first Sprite or UiImage call below, because names such as
    // "board-background", "launch-arrow" and "bar-fill" enter the registry here. The images object
    // also keeps the addresses of both sprite managers, which live on children of the same level
    // object.
    BoardSprites::Fill(engine.GetSystem<engine::SpriteRegistry>(), *images, *blockSprites, *ballSprites);
    BrickSprites::Fill(engine.GetSystem<engine::SpriteRegistry>(), *images);
    BrickSprites::NameForPreview(engine.GetSystem<engine::SpriteRegistry>(), *blockSprites);
    ProfileDialogTemplates::FillAvatarSprites(*images);
    auto* blockPool = Child("BlockPool", levelObject->transform())->AddComponent<ObjectPoolDicManager>();
    // Each list is an array of C strings that ends with a null pointer, which is what stops the
    // inner loop. A list without that end mark would be read past its last name.
    for (const char* const* list : {BoardTemplates::kBlockTemplates, BrickTemplates::kBlockTemplates}) {
        for (const char* const* n = list; *n; ++n) {
            blockPool->objects.push_back(*n);
        }
    }
    auto* effectPool = Child("EffectPool", levelObject->transform())->AddComponent<ObjectPoolDicManager>();
    for (const char* const* list : {BoardTemplates::kEffectTemplates, BrickTemplates::kEffectTemplates,
                                    BoosterTemplates::kEffectTemplates, LevelHudTemplate::kEffectTemplates}) {
        for (const char* const* n = list; *n; ++n) {
            effectPool->objects.push_back(*n);
        }
    }
    // These names come as strings in a container rather than a null-ended array, so they need a
    // loop of their own.
    for (const std::string& name : BoardTemplates::SkinCrashTemplates()) {
        effectPool->objects.push_back(name);
    }
    auto* level = levelObject->AddComponent<LevelManager>();
    level->BlockPoolDicManager = blockPool;
    level->EffectPoolDicManager = effectPool;
    level->CurrentGameImageResource = images;

    GameObject* cameraObject = Child("Main Camera", nullptr, {0.f, 0.f, -10.f});
    cameraObject->setTag("MainCamera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->setOrthographicSize(BoardPhysics::kCameraSize);
    camera->setBackgroundColor(ShellLook::NightTop);

    // The sorting orders stack the scene from back to front: background -1000, panel -900, wall
    // edges and floor line -800, warning lines -50, launch arrows 5, ball count 20.
    // BoardPhysics::kBallOrder, 10, falls between the arrows and the count.
    GameObject* background = Child("Background", nullptr, {0.f, 0.f, 50.f});
    auto* backgroundSprite = Sprite(background, "board-background", -1000);
    GameObject* panel =
        Child("Panel", nullptr, {0.f, (BoardPhysics::kCeilingLower + BoardPhysics::kFloorUpper) / 2.f, 40.f});
    Sprite(panel, "board-panel", -900);

    GameObject* boardObject = GameObject::Create("Board");
    auto* board = boardObject->AddComponent<BoardManager>();
    rig.board = board;
    board->camera = camera;
    board->ballParent =
        Child("BallParent", boardObject->transform(), {0.f, BoardPhysics::kBallParentY, 0.f})->transform();
    board->blockParent =
        Child("BlockParent", boardObject->transform(), GameConstants::NormalBlockParentPosition)->transform();

    GameObject* guideObject = Child("GuideLine", boardObject->transform());
    auto* guide = guideObject->AddComponent<GuideLine>();
    guide->camera = camera;
    board->guideLine = guide;

    GameObject* shooterObject = Child("Shooter", boardObject->transform());
    auto* shooter = shooterObject->AddComponent<ShooterHandler>();
    GameObject* arrow = Child("Arrow", shooterObject->transform());
    Sprite(arrow, "launch-arrow", 5)->setColor(engine::Color::white().WithAlpha(0.75f));
    shooter->imgShooter = arrow->transform();
    // The second arrow uses the same picture and starts hidden; the shooter handler reaches it
    // through imgDoubleShooter.
    GameObject* twin = Child("DoubleArrow", shooterObject->transform());
    Sprite(twin, "launch-arrow", 5)->setColor(engine::Color::white().WithAlpha(0.75f));
    twin->SetActive(false);
    shooter->imgDoubleShooter = twin->transform();
    board->shooterHandler = shooter;

    GameObject* ballText = Child("BallCount", boardObject->transform());
    auto* ballLabel = ballText->AddComponent<engine::TextMesh>();
    ballLabel->setFontStyle(engine::FontStyle::Bold);
    ballLabel->setFontSize(0.22f);
    ballLabel->setAnchor(engine::TextAnchor::LowerCenter);
    ballLabel->setSortingOrder(20);
    board->ballTextTrans = ballText->transform();
    rig.ballCount = ballLabel;
    engine::Ref<engine::TextMesh> labelRef = ballLabel;
    // Writes "x12" for 12 balls with no bonus and "x12 +3" when the bonus is 3. The label is held
    // as a Ref and tested on each call, since the callback stays subscribed after Build returns.
    board->OnUpdateBallCount.Subscribe([labelRef](int count, int bonus) {
        if (labelRef) {
            labelRef->setText("x" + std::to_string(count) + (bonus > 0 ? " +" + std::to_string(bonus) : ""));
        }
    });

    // With the ceiling at 3.8 and the floor at -3.62, the middle is y = 0.09 and the height 7.42.
    // The pointer area and the wall edges both use these values, so they follow if the limits
    // move.
    const float boardMidY = (BoardPhysics::kCeilingLower + BoardPhysics::kFloorUpper) / 2.f;
    const float boardH = BoardPhysics::kCeilingLower - BoardPhysics::kFloorUpper;
    GameObject* touch = Child("TouchArea", boardObject->transform(), {0.f, boardMidY, 0.f});
    touch->setLayer(BoardLayers::touch);
    auto* touchBox = touch->AddComponent<engine::BoxCollider2D>();
    touchBox->setSize({2.f * BoardPhysics::kWallInner, boardH});
    // The box spans the whole field, 5.5 x 7.42 units. It is a trigger on the touch layer, which
    // BoardPhysics sets to ignore every layer, so it can cover the board without disturbing a
    // ball.
    touchBox->setIsTrigger(true);
    board->boxCollider2D = touchBox;

    GameObject* warningObject = Child("Warning", boardObject->transform());
    auto* warning = warningObject->AddComponent<GameWarningHandler>();
    // Places a line half a cell short of warningHeight cells above the block parent: a height of 2
    // puts it 1.5 cells up. The cell height is scaled by the geometry, so the 9-wide and 17-wide
    // boards each need a line of their own.
    const auto lineAt = [&](const char* name, const BoardGeometry& g) {
        const float cellH = GameConstants::NormalBlockSize.y * g.scale;
        GameObject* line =
            Child(name, warningObject->transform(),
                  {0.f, g.parentPosition.y + cellH * (static_cast<float>(g.warningHeight) - 0.5f), 0.f});
        Sprite(line, "warning-line", -50);
        return line;
    };
    warning->NormalLine = lineAt("NormalLine", GameConstants::GeometryForWidth(9));
    warning->SmallLine = lineAt("SmallLine", GameConstants::GeometryForWidth(17));
    board->warningHandler = warning;

    // The frame the balls fly in; BgHandler sizes it to the view when it starts.
    GameObject* bgObject = Child("Bg", boardObject->transform());
    auto* bg = bgObject->AddComponent<BgHandler>();
    bg->camera = camera;
    // The positions below are collider centres, so each wall is pushed outward by half its
    // thickness. That leaves the inner faces exactly on the limits: the floor's centre at -3.62 -
    // t puts its upper face at -3.62.
    const float t = BgHandler::kThickness / 2.f;
    auto* floor = Wall("down", bgObject->transform(), {0.f, BoardPhysics::kFloorUpper - t, 0.f});
    // Only the floor gets this component, which sets it apart from the other three walls.
    floor->gameObject()->AddComponent<BgBottomCollider>();
    // The colliders go in as down, up, left, right. Keep that order, since the array carries no
    // other mark of which wall is which.
    bg->collider2Ds = {floor, Wall("up", bgObject->transform(), {0.f, BoardPhysics::kCeilingLower + t, 0.f}),
                       Wall("left", bgObject->transform(), {-BoardPhysics::kWallInner - t, 0.f, 0.f}),
                       Wall("right", bgObject->transform(), {BoardPhysics::kWallInner + t, 0.f, 0.f})};
    bg->SetColliders();
    for (float side : {-1.f, 1.f}) {
        GameObject* edge = Child("Edge", bgObject->transform(),
                                 {side * (BoardPhysics::kWallInner + 0.02f), boardMidY, 30.f});
        Sprite(edge, "board-wall", -800);
        // Stretches a sprite 0.64 units tall to the height of the field: 7.42 / 0.64 is about
        // 11.6. The picture is painted 64 pixels tall, so the divisor must follow if that height
        // or its pixels per unit change.
        edge->transform()->setLocalScale({1.f, boardH / 0.64f, 1.f});
    }
    GameObject* floorLine = Child("FloorLine", bgObject->transform(), {0.f, BoardPhysics::kFloorUpper, 30.f});
    Sprite(floorLine, "warning-line", -800)->setColor(engine::Color(1.f, 1.f, 1.f, 0.25f));

    board->stopBallHandler = boardObject->AddComponent<StopBallHandler>();
    board->fastForwardHandler = boardObject->AddComponent<FastForwardHandler>();
    auto* boosters = boardObject->AddComponent<BoardBoosters>();
    // The four components are created as arguments of one call, and C++ leaves their order of
    // evaluation open. Code that needs one attached before another cannot rely on this line.
    boosters->Bind(boardObject->AddComponent<DoubleBallHandler>(), boardObject->AddComponent<HammerHandler>(),
                   boardObject->AddComponent<ThunderHandler>(),
                   boardObject->AddComponent<LaserBallHandler>());
    BoosterTemplates::BuildBoardParts(board);
    board->scoreHandler = BuildTopBar(boardObject, rig);
    // Takes the board, camera, count label and shooter made above, so it has to stay after all of
    // them.
    LevelHudTemplate::Build(board, camera, ballLabel, shooterObject);

    // The two colour themes: night (the default) and day.
    engine::Ref<engine::SpriteRenderer> backgroundRef = backgroundSprite;
    engine::Ref<engine::Camera> cameraRef = camera;
    engine::Ref<ScoreHandler> scoreRef = board->scoreHandler;
    engine::Ref<engine::Text> levelRef = rig.levelText;
    // Repaints the parts that depend on the theme: backdrop, camera colour, score and level text.
    // Each target is tested separately, so a missing one is skipped and the others still change.
    // The registry is fetched on each call instead of being captured.
    auto applyTheme = [backgroundRef, cameraRef, scoreRef, levelRef](COLORTHEME theme) {
        const bool day = theme == COLORTHEME::DAY;
        auto& registry = engine::Engine::Get().GetSystem<engine::SpriteRegistry>();
        if (backgroundRef) {
            backgroundRef->setSprite(registry.Get(day ? "board-background-day" : "board-background"));
        }
        if (cameraRef) {
            cameraRef->setBackgroundColor(day ? engine::Color::FromBytes(0xDC, 0xEB, 0xFA)
                                              : ShellLook::NightTop);
        }
        const engine::Color text = day ? ShellLook::TextDark : engine::Color::white();
        if (scoreRef && scoreRef->score) {
            scoreRef->score->setColor(text);
        }
        if (levelRef) {
            levelRef->setColor(text);
        }
    };
    // Applied once directly so that the scene starts in the current theme, then handed to the
    // theme handler, which keeps its own copy.
    applyTheme(ColorThemeHandler::GetColorTheme());
    ColorThemeHandler::AddController(applyTheme);
    return rig;
}

}  // namespace game
