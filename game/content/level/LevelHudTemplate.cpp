/*
 * Paints the sprites for the power gauge, the speed overlay and the lesson panels, then builds
 * those pieces as object trees and hands them to the board's handlers. Register stores the sprites
 * and the crown effect's template by name; Build looks the sprites up by those names, so Register
 * has to run first. Build makes one overlay canvas and fills it in turn with the speed overlay,
 * the gauge and the lesson text and hand, while the lesson panels hang under the board on canvases
 * of their own. The code here only creates and wires: the handlers receive pointers to the pieces,
 * and what has to wait for its moment is left inactive.
 */
#include "game/content/level/LevelHudTemplate.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ShapePainter.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/RenderTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/level/BoardPhysics.h"
#include "game/content/shell/ShellLook.h"
#include "game/content/windows/DialogParts.h"
#include "game/content/windows/WindowLook.h"
#include "game/level/board/BoardManager.h"
#include "game/level/board/BoosterHandler.h"
#include "game/level/board/CrownItemParticles.h"
#include "game/level/boosters/FastForwardHandler.h"
#include "game/level/ui/TutorialHandler.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Rect;
using engine::ShapePainter;
using engine::SpritePtr;
using engine::Vector2;

constexpr Color kWhite{1.f, 1.f, 1.f, 1.f};
constexpr Color kGold = WindowLook::Gold;
constexpr Color kOrange = ShellLook::Orange;
// The same yellow as the #F8D619 tags in the lesson texts below; change them together so the
// highlighted words match the panel's border.
constexpr Color kLessonYellow{0xF8 / 255.f, 0xD6 / 255.f, 0x19 / 255.f, 1.f};
// The dim and the panel's canvas are sorted far apart: a renderer in the same sorting layer with
// an order between 1 and 240 shows over the dim yet under the panel.
constexpr int kDimOrder = 1;
constexpr int kPanelOrder = 240;
constexpr float kGaugeSize = 112.f;
// Applied to the gauge's outer area, so the pieces inside keep their unscaled sizes: 112 units
// come out as about 81 on the canvas.
constexpr float kGaugeScale = 0.72f;
constexpr float kGaugeX = 70.f;
constexpr float kGaugeY = -110.f;

engine::SpriteRegistry& Sprites() {
    return engine::Engine::Get().GetSystem<engine::SpriteRegistry>();
}

engine::RectTransform* Rect(GameObject* o) {
    return static_cast<engine::RectTransform*>(o->transform());
}

GameObject* Place(const char* name, engine::Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size) {
    GameObject* o = GameObject::CreateUI(name, parent);
    Rect(o)->setAnchors(anchor, anchor);
    Rect(o)->setAnchoredPosition(pos);
    Rect(o)->setSizeDelta(size);
    return o;
}

// Anchors on opposite corners with a zero size delta make the rect follow its parent's size
// exactly, whatever the screen's shape.
GameObject* Stretch(const char* name, engine::Transform* parent) {
    GameObject* o = GameObject::CreateUI(name, parent);
    Rect(o)->setAnchors({0.f, 0.f}, {1.f, 1.f});
    Rect(o)->setSizeDelta({0.f, 0.f});
    return o;
}

// Raycasts are switched off, so this suits decoration only. A button's face adds its Image
// directly instead, because it has to receive the click.
engine::Image* Picture(GameObject* o, const char* sprite) {
    auto* image = o->AddComponent<engine::Image>();
    image->setSprite(Sprites().Get(sprite));
    image->setRaycastTarget(false);
    return image;
}

engine::Text* Label(const char* name, engine::Transform* parent, int size, Vector2 pos, Vector2 box,
                    Color color, Vector2 anchor = {0.5f, 0.5f}) {
    auto* text = Place(name, parent, anchor, pos, box)->AddComponent<engine::Text>();
    text->setFontSize(size);
    text->setFontStyle(engine::FontStyle::Bold);
    text->setAlignment(engine::TextAnchor::MiddleCenter);
    text->setColor(color);
    text->setRaycastTarget(false);
    return text;
}

// A canvas scaled from the 720 x 1280 reference, over the screen or in the board camera's sorting.
engine::Canvas* ReferenceCanvas(GameObject* o, engine::Camera* camera, int order) {
    auto* canvas = o->AddComponent<engine::Canvas>();
    if (camera) {
        canvas->setRenderMode(engine::Canvas::RenderMode::ScreenSpaceCamera);
        canvas->setWorldCamera(camera);
        canvas->setPlaneDistance(5.f);
    } else {
        canvas->setRenderMode(engine::Canvas::RenderMode::ScreenSpaceOverlay);
    }
    canvas->setSortingOrder(order);
    auto* scaler = o->AddComponent<engine::CanvasScaler>();
    scaler->setUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->setReferenceResolution({720.f, 1280.f});
    // Zero matches the width alone: the canvas stays 720 units wide and its height varies. A 1080
    // x 2400 screen gives a scale of 1.5 and a canvas of 720 x 1600, which is why pieces are
    // anchored to edges rather than placed by absolute height.
    scaler->setMatchWidthOrHeight(0.f);
    o->AddComponent<engine::GraphicRaycaster>();
    return canvas;
}

// ---------------------------------------------------------------- sprites

SpritePtr Ring(int size, float width, Color c) {
    ShapePainter p(size, size);
    // The radius is that of the stroke's middle line, so half the width and one pixel of margin
    // come off. For size 112 and width 10 it is 56 - 5 - 1 = 50, and the outer edge lies at 55 of
    // the 56 available.
    p.StrokeCircle({size / 2.f, size / 2.f}, size / 2.f - width / 2.f - 1.f, width, c);
    return p.MakeSprite();
}

SpritePtr GaugeFace() {
    ShapePainter p(112, 112);
    // The darker disc lies lower, down to 109, while the face above it ends at 104. That leaves a
    // five-pixel rim at the bottom, and at the top the face covers the disc completely.
    p.FillCircle({56.f, 59.f}, 50.f, ShellLook::NightBottom);
    p.FillCircle({56.f, 55.f}, 49.f, ShellLook::NightTop);
    p.StrokeCircle({56.f, 55.f}, 38.f, 2.f, kGold.WithAlpha(0.35f));
    return p.MakeSprite();
}

SpritePtr PowerIcon() {
    ShapePainter p(96, 96);
    p.FillCircle({48.f, 48.f}, 30.f, kGold);
    p.FillCircle({40.f, 40.f}, 9.f, kWhite.WithAlpha(0.7f));
    // A lightning bolt across the ball.
    p.FillPolygon({{54.f, 20.f}, {34.f, 52.f}, {48.f, 52.f}, {42.f, 76.f}, {64.f, 42.f}, {50.f, 42.f}},
                  ShellLook::Darker(kOrange, 0.8f));
    return p.MakeSprite();
}

// A soft falloff made from ten discs of the same faint colour, each smaller than the last. The
// outermost band is covered once, at alpha 0.09; the centre is covered ten times, which with
// ordinary blending adds up to about 1 - 0.91^10 = 0.61.
SpritePtr Glow(int size, Color c) {
    ShapePainter p(size, size);
    const float half = size / 2.f;
    for (int i = 10; i >= 1; --i) {
        p.FillCircle({half, half}, half * static_cast<float>(i) / 10.f, c.WithAlpha(0.09f));
    }
    return p.MakeSprite();
}

SpritePtr Burst() {
    ShapePainter p(128, 128);
    // Eight rays, 45 degrees apart. Each is a triangle with its base at radius 20, spread 0.16
    // radians to both sides, and its tip at radius 62, just inside the 64-pixel half. The first
    // has its tip at (126, 64) and its base corners near (83.7, 60.8) and (83.7, 67.2).
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * std::numbers::pi_v<float> / 4.f;
        const float b = a + 0.16f;
        const float c = a - 0.16f;
        p.FillPolygon({{64.f + 20.f * std::cos(c), 64.f + 20.f * std::sin(c)},
                       {64.f + 62.f * std::cos(a), 64.f + 62.f * std::sin(a)},
                       {64.f + 20.f * std::cos(b), 64.f + 20.f * std::sin(b)}},
                      kGold.WithAlpha(0.9f));
    }
    return p.MakeSprite();
}

// Painted white so that users can tint it: the crown's rays and the gauge's sparks both set their
// own colour on this one sprite.
SpritePtr Sparkle() {
    ShapePainter p(32, 32);
    p.FillPolygon({{16.f, 0.f},
                   {20.f, 12.f},
                   {32.f, 16.f},
                   {20.f, 20.f},
                   {16.f, 32.f},
                   {12.f, 20.f},
                   {0.f, 16.f},
                   {12.f, 12.f}},
                  kWhite);
    return p.MakeSprite();
}

SpritePtr VideoBadge() {
    ShapePainter p(48, 48);
    p.FillCircle({24.f, 26.f}, 21.f, ShellLook::Darker(ShellLook::Secondary, 0.7f));
    p.FillCircle({24.f, 24.f}, 20.f, ShellLook::Secondary);
    p.FillPolygon({{19.f, 14.f}, {34.f, 24.f}, {19.f, 34.f}}, kWhite);
    return p.MakeSprite();
}

// The speed overlay: the screen's edges glow, clear in the middle.
SpritePtr SpeedFrame() {
    ShapePainter p(180, 320);
    // Twelve outlines step inwards by their own width of 2, so they leave no gap. Alpha falls from
    // 0.5 at the border to about 0.04 at inset 22, and nothing is painted further in. The sprite
    // is a quarter of the reference size, so on a 720 x 1280 canvas each pixel covers four units.
    for (int i = 0; i < 12; ++i) {
        const float inset = static_cast<float>(i) * 2.f;
        p.StrokeRoundedRect({inset, inset, 180.f - 2.f * inset, 320.f - 2.f * inset}, 14.f, 2.f,
                            kOrange.WithAlpha(0.5f * (1.f - static_cast<float>(i) / 12.f)));
    }
    return p.MakeSprite();
}

SpritePtr Pill(Color fill) {
    // A corner radius of 28 is half the height of 56, which makes the ends full half circles.
    return ShapePainter::RoundedRectSprite(120, 56, 28.f, fill, 3.f, kWhite.WithAlpha(0.8f));
}

SpritePtr LessonPanelSprite() {
    ShapePainter p(640, 300);
    p.FillRoundedRect({0.f, 4.f, 640.f, 296.f}, 28.f, ShellLook::Shadow);
    p.FillRoundedRectGradient({0.f, 0.f, 640.f, 292.f}, 28.f, ShellLook::NightTop, ShellLook::NightBottom);
    // The inset of 1.5 is half the stroke's width, so the border's outer edge falls on the panel's
    // edge. The body is 292 high in a 300-pixel sprite, which leaves the shadow showing below it.
    p.StrokeRoundedRect({1.5f, 1.5f, 637.f, 289.f}, 27.f, 3.f, kLessonYellow.WithAlpha(0.8f));
    return p.MakeSprite();
}

SpritePtr LessonButton(Color face, Color edge) {
    ShapePainter p(240, 88);
    // The edge shape reaches down to 88 and the face only to 80, so eight pixels of the darker
    // colour remain visible as the button's lower side.
    p.FillRoundedRect({0.f, 6.f, 240.f, 82.f}, 30.f, edge);
    p.FillRoundedRect({0.f, 0.f, 240.f, 80.f}, 30.f, face);
    return p.MakeSprite();
}

// A pointing hand: the palm, the bent fingers and the index finger up.
SpritePtr Hand() {
    ShapePainter p(96, 120);
    const Color skin = kWhite;
    const Color line = ShellLook::NightBottom;
    // Paints the whole silhouette, grown on all sides by the given amount. It runs once in full
    // for the outline and once for the fill; outlining and filling part by part would leave dark
    // lines where the fingers meet the palm. The growth of 3 still fits: the lowest part ends at
    // 96 + 20 + 3 = 119 of 120 pixels.
    const auto shape = [&](float grow, Color c) {
        p.FillRoundedRect({38.f - grow, 6.f - grow, 20.f + 2 * grow, 62.f + 2 * grow}, 10.f + grow, c);
        p.FillRoundedRect({22.f - grow, 50.f - grow, 58.f + 2 * grow, 52.f + 2 * grow}, 18.f + grow, c);
        p.FillRoundedRect({10.f - grow, 60.f - grow, 22.f + 2 * grow, 30.f + 2 * grow}, 10.f + grow, c);
        p.FillRoundedRect({28.f - grow, 96.f - grow, 44.f + 2 * grow, 20.f + 2 * grow}, 6.f + grow, c);
    };
    shape(3.f, line);
    shape(0.f, skin);
    // Repaints the lowest part as a coloured cuff, so it has to come after the fill pass and use
    // the same rectangle.
    p.FillRoundedRect({28.f, 96.f, 44.f, 20.f}, 6.f, ShellLook::Secondary);
    return p.MakeSprite();
}

// One flat colour needs no detail, so a tiny sprite is enough; BuildPanel scales it up to cover
// the board.
SpritePtr Dim() {
    ShapePainter p(8, 8);
    p.Clear(Color(0.f, 0.f, 0.f, 0.72f));
    return p.MakeSprite(8.f);
}

// A pulse of the scale, forever (the effects of the gauge).
void Pulse(engine::Transform* t, float to, float seconds) {
    engine::Tweens::Scale(t, to, seconds)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

// The factory behind the crown effect's template. It looks the sparkle up by name when it runs, so
// the sprite must be registered by then. Even rays are gold and odd ones white, four of each.
GameObject* BuildCrown(engine::Transform* parent) {
    GameObject* root = GameObject::Create(CrownItemParticles::kName, parent);
    for (int i = 0; i < 8; ++i) {
        GameObject* ray = GameObject::Create("Ray", root->transform());
        auto* sprite = ray->AddComponent<engine::SpriteRenderer>();
        sprite->setSprite(Sprites().Get("crown-sparkle"));
        sprite->setSortingOrder(60);
        sprite->setColor(i % 2 == 0 ? kGold : kWhite);
    }
    root->AddComponent<CrownItemParticles>();
    return root;
}

// ---------------------------------------------------------------- pieces

void BuildSpeedOverlay(BoardManager* board, engine::Transform* hud) {
    // Without a fast-forward handler there is nothing to drive the overlay, so none is built. The
    // handler therefore has to be on the board before Build is called.
    auto* handler = board->fastForwardHandler.get();
    if (!handler) {
        return;
    }
    GameObject* overlay = Stretch("SpeedOverlay", hud);
    auto* image = Picture(overlay, "speed-frame");
    // Starts fully transparent as well as inactive, so activating the object alone does not make
    // the glow appear. The alpha belongs to this image only; the speed label below it is a child
    // with its own colours and shows as soon as the overlay is active.
    image->setColor(kWhite.WithAlpha(0.f));
    handler->image = image;
    GameObject* pill = Place("SpeedLabel", overlay->transform(), {1.f, 1.f}, {-92.f, -178.f}, {120.f, 56.f});
    Picture(pill, "speed-pill");
    auto* label = Label("Text", pill->transform(), 36, {0.f, 2.f}, {120.f, 56.f}, kWhite);
    label->setOutlineWidth(2.f);
    label->setOutlineColor(ShellLook::Darker(kOrange, 0.5f));
    label->setText("x2");
    handler->infoText = label;
    overlay->SetActive(false);
}

// Builds the gauge from back to front, since UI siblings draw in child order: glow, face, ring,
// icon, sparks and video badge, with the burst moved to the back at the end. Each piece the
// handler has to drive is stored in one of its fields. The returned handler is what Build stores
// on the board.
BoosterHandler* BuildGauge(BoardManager* board, engine::Transform* hud) {
    // At the top left, under the level title: the bottom bar is the boosters'.
    GameObject* area = Place("PowerArea", hud, {0.f, 1.f}, {kGaugeX, kGaugeY}, {kGaugeSize, kGaugeSize});
    area->transform()->setLocalScale({kGaugeScale, kGaugeScale, 1.f});
    GameObject* root =
        Place("PowerGauge", area->transform(), {0.5f, 0.5f}, {0.f, 0.f}, {kGaugeSize, kGaugeSize});
    auto* gauge = root->AddComponent<BoosterHandler>();
    engine::Transform* t = root->transform();

    GameObject* idle = Place("IdleParticle", t, {0.5f, 0.5f}, {0.f, 0.f}, {170.f, 170.f});
    Picture(idle, "gauge-glow");
    Pulse(idle->transform(), 1.12f, 0.7f);
    gauge->boosterIdleParticle = idle;

    GameObject* face = Place("Button", t, {0.5f, 0.5f}, {0.f, 0.f}, {kGaugeSize, kGaugeSize});
    auto* faceImage = face->AddComponent<engine::Image>();
    faceImage->setSprite(Sprites().Get("gauge-face"));
    auto* button = face->AddComponent<engine::Button>();
    button->setTargetGraphic(faceImage);
    DialogParts::Bind(button, gauge, &BoosterHandler::OnClickBooster);

    // The same ring sprite is used twice in the same place: a faint full circle as the track, and
    // the gold one above it that is uncovered as the power grows.
    Picture(Place("GaugeBack", t, {0.5f, 0.5f}, {0.f, 0.f}, {kGaugeSize, kGaugeSize}), "gauge-ring")
        ->setColor(kWhite.WithAlpha(0.18f));
    auto* fill = Picture(Place("Gauge", t, {0.5f, 0.5f}, {0.f, 0.f}, {kGaugeSize, kGaugeSize}), "gauge-ring");
    fill->setColor(kGold);
    fill->setType(engine::Image::Type::Filled);
    fill->setFillMethod(engine::Image::FillMethod::Radial360);
    fill->setFillOrigin(2);
    // Empty at the start. With a radial fill the amount runs from 0 to 1, so 0.25 would show a
    // quarter of the ring.
    fill->setFillAmount(0.f);
    gauge->boosterGauge = fill;
    Picture(Place("Icon", t, {0.5f, 0.5f}, {0.f, 2.f}, {76.f, 76.f}), "gauge-icon");

    GameObject* get = Place("GetParticle", t, {0.5f, 0.5f}, {0.f, 0.f}, {kGaugeSize, kGaugeSize});
    for (int i = 0; i < 4; ++i) {
        // Four sparks a quarter turn apart, at radius 50 so they sit on the middle of the ring's
        // stroke. The offset of 0.6 radians keeps them off the axes: the first lands near (41.3,
        // 28.2). Turning their shared parent carries all four around the ring.
        const float a = static_cast<float>(i) * std::numbers::pi_v<float> / 2.f + 0.6f;
        GameObject* spark = Place("Spark", get->transform(), {0.5f, 0.5f},
                                  {50.f * std::cos(a), 50.f * std::sin(a)}, {26.f, 26.f});
        Picture(spark, "crown-sparkle")->setColor(kGold);
    }
    // A full turn ends at the angle it began with, so the mode that allows 360 degrees is needed
    // for any movement at all. Linear easing with a restart joins the loops without a visible jump
    // or slowdown.
    engine::Tweens::Rotate(get->transform(), 360.f, 1.2f, engine::RotateMode::FastBeyond360)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Restart);
    gauge->boosterGetParticle = get;

    GameObject* complete = Place("CompleteParticle", t, {0.5f, 0.5f}, {0.f, 0.f}, {180.f, 180.f});
    Picture(complete, "gauge-burst");
    engine::Tweens::Rotate(complete->transform(), 360.f, 4.f, engine::RotateMode::FastBeyond360)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Restart);
    gauge->boosterCompleteParticle = complete;
    // The burst stands behind the button.
    complete->transform()->SetSiblingIndex(0);

    GameObject* video = Place("BtnVideo", t, {0.5f, 0.5f}, {40.f, 40.f}, {44.f, 44.f});
    Picture(video, "gauge-video");
    gauge->btnVideo = video;

    // The ball effect stands on the board, at the first ball.
    GameObject* ballEffect = GameObject::Create("PowerBallParticle", board->transform());
    auto* ring = ballEffect->AddComponent<engine::SpriteRenderer>();
    ring->setSprite(Sprites().Get("power-ball-glow"));
    // One above the balls' order, so the ring is drawn over the ball it marks.
    ring->setSortingOrder(BoardPhysics::kBallOrder + 1);
    // Set before the pulse, which then swings between 0.5 and 0.65.
    ballEffect->transform()->setLocalScale({0.5f, 0.5f, 1.f});
    Pulse(ballEffect->transform(), 0.65f, 0.4f);
    gauge->boosterBallParticle = ballEffect;

    // These five wait for the handler to show them; the face, both rings and the icon stay visible
    // from the start.
    for (GameObject* effect : {idle, get, complete, video, ballEffect}) {
        effect->SetActive(false);
    }
    return gauge;
}

// A lesson panel: the board's dim under it, and a panel in the board camera's sorting with a text and
// one button.
struct LessonPanel {
    GameObject* root = nullptr;
    engine::Text* text = nullptr;
    engine::Button* button = nullptr;
    GameObject* buttonObject = nullptr;
};

// Builds one panel and returns it inactive, leaving the text and the click to the caller. The dim
// is a sprite in the world while the page is a canvas in the camera's sorting, so both can be
// ordered against the board's own sprites; with a null camera the page would become a screen
// overlay on top of them. Deactivating the root hides both at once.
LessonPanel BuildPanel(const char* name, engine::Transform* parent, engine::Camera* camera,
                       const char* caption, bool primary) {
    LessonPanel panel;
    panel.root = GameObject::Create(name, parent);
    GameObject* dim = GameObject::Create("Dim", panel.root->transform());
    auto* dark = dim->AddComponent<engine::SpriteRenderer>();
    dark->setSprite(Sprites().Get("lesson-dim"));
    dark->setSortingOrder(kDimOrder);
    dim->transform()->setLocalScale({14.f, 14.f, 1.f});

    GameObject* page = GameObject::CreateUI("Page", panel.root->transform());
    ReferenceCanvas(page, camera, kPanelOrder);
    GameObject* box = Place("Panel", page->transform(), {0.5f, 0.f}, {0.f, 420.f}, {640.f, 300.f});
    Picture(box, "lesson-panel");
    panel.text = Label("Text", box->transform(), 30, {0.f, 40.f}, {590.f, 170.f}, kWhite);
    // Needed for the colour tags in the lesson texts; without it they would be shown as plain
    // characters.
    panel.text->setSupportRichText(true);
    panel.text->setOutlineWidth(2.f);
    panel.text->setOutlineColor(ShellLook::NightBottom);
    panel.buttonObject = Place("Button", box->transform(), {0.5f, 0.5f}, {0.f, -92.f}, {240.f, 88.f});
    auto* face = panel.buttonObject->AddComponent<engine::Image>();
    face->setSprite(Sprites().Get(primary ? "lesson-ok" : "lesson-fire"));
    panel.button = panel.buttonObject->AddComponent<engine::Button>();
    panel.button->setTargetGraphic(face);
    // Raised by 3 because the visible face is centred above the middle of the button: its 80
    // pixels sit at the top of the 88.
    Label("Caption", panel.buttonObject->transform(), 36, {0.f, 3.f}, {220.f, 70.f}, kWhite)
        ->setText(caption);
    panel.root->SetActive(false);
    return panel;
}

// Creates the tutorial handler under the board and gives it what its lessons use: the camera, the
// ball count, the launcher's sprites, the step text, the hand and three panels. Both the ball
// count and the shooter may be null; then the order field keeps its default or the sprite list
// stays empty.
void BuildLessons(BoardManager* board, engine::Transform* hud, engine::Camera* camera,
                  engine::TextMesh* ballCount, GameObject* shooter) {
    GameObject* root = GameObject::Create("TutorialHandler", board->transform());
    auto* lessons = root->AddComponent<TutorialHandler>();
    board->tutorialHandler = lessons;
    lessons->camera = camera;
    lessons->ballTextSortingGroup = ballCount;
    if (ballCount) {
        // The sorting orders are read here, while the board is being built, so the handler holds
        // the values the objects have before any lesson runs.
        lessons->ballTextOrder = ballCount->sortingOrder();
    }
    lessons->ballOrder = BoardPhysics::kBallOrder;
    if (shooter) {
        // Only direct children with a sprite renderer are collected; deeper ones are not searched.
        // A single order is stored for the whole list, taken from the last renderer found.
        for (int i = 0; i < shooter->transform()->childCount(); ++i) {
            if (auto* r =
                    shooter->transform()->GetChild(i)->gameObject()->GetComponent<engine::SpriteRenderer>()) {
                lessons->shooters.push_back(r);
                lessons->shooterOrder = r->sortingOrder();
            }
        }
    }

    // Level 1: the step text over the board and the hand above the launcher.
    auto* step = Label("TutorialText", hud, 44, {0.f, -120.f}, {660.f, 160.f}, kWhite);
    step->setOutlineWidth(3.f);
    step->setOutlineColor(ShellLook::NightBottom);
    step->gameObject()->SetActive(false);
    lessons->text = step;
    // High enough that the hand at rest leaves the ball count under it readable.
    GameObject* handSpace = Place("HandSpace", hud, {0.5f, 0.f}, {-100.f, 240.f}, {0.f, 0.f});
    GameObject* hand = Place("Hand", handSpace->transform(), {0.5f, 0.5f}, {0.f, 95.f}, {96.f, 120.f});
    Picture(hand, "lesson-hand");
    hand->SetActive(false);
    lessons->hand = hand->transform();

    LessonPanel power = BuildPanel("BoosterTutorial", root->transform(), camera, "OK", true);
    power.text->setText(
        "Break the <color=#F8D619>power bricks</color> to fill the <color=#F8D619>Power</color> "
        "gauge!\nA full gauge gives a power ball.");
    DialogParts::Bind(power.button, lessons, &TutorialHandler::OnClickOK);
    lessons->boosterTutorial = power.root;

    LessonPanel ball = BuildPanel("BoosterTutorial2", root->transform(), camera, "FIRE!", false);
    ball.text->setText(
        "The gauge is full!\nTap to arm the <color=#F8D619>power ball</color>: every hit breaks "
        "the bricks around it.");
    DialogParts::Bind(ball.button, lessons, &TutorialHandler::OnClickBooster);
    lessons->boosterTutorial2 = ball.root;

    // This panel gets no text here. The handler receives the text and the button object besides
    // the root, so it can set them for the brick kind at hand. Its button calls the same OnClickOK
    // as the power lesson's.
    LessonPanel device = BuildPanel("DeviceTutorial", root->transform(), camera, "OK", true);
    DialogParts::Bind(device.button, lessons, &TutorialHandler::OnClickOK);
    lessons->deviceTutorial = device.root;
    lessons->textDeviceTutorial = device.text;
    lessons->deviceBtnOK = device.buttonObject;
    // Spans the inside of the board, from wall to wall and from floor to ceiling. As a trigger it
    // gives no physical push, and sitting on the panel's root it is active only while the panel
    // is.
    auto* blocker = device.root->AddComponent<engine::BoxCollider2D>();
    blocker->setIsTrigger(true);
    blocker->setSize(
        {2.f * BoardPhysics::kWallInner, BoardPhysics::kCeilingLower - BoardPhysics::kFloorUpper});
    lessons->deviceBoxCollider2D = blocker;
}

}  // namespace

// Ends with a null pointer, so a reader can walk the list without knowing its length.
const char* const LevelHudTemplate::kEffectTemplates[] = {CrownItemParticles::kName, nullptr};

// Must run before Build and before the crown template is first created, since both fetch their
// sprites by these names. The ring and the sparkle are stored in white because their users tint
// them.
void LevelHudTemplate::Register(engine::Engine& engine) {
    auto& sprites = engine.GetSystem<engine::SpriteRegistry>();
    sprites.Register("gauge-face", GaugeFace());
    sprites.Register("gauge-ring", Ring(112, 10.f, kWhite));
    sprites.Register("gauge-icon", PowerIcon());
    sprites.Register("gauge-glow", Glow(128, kGold));
    sprites.Register("gauge-burst", Burst());
    sprites.Register("gauge-video", VideoBadge());
    sprites.Register("power-ball-glow", Glow(64, kGold));
    sprites.Register("crown-sparkle", Sparkle());
    sprites.Register("speed-frame", SpeedFrame());
    sprites.Register("speed-pill", Pill(kOrange));
    sprites.Register("lesson-panel", LessonPanelSprite());
    sprites.Register("lesson-ok", LessonButton(ShellLook::Primary, ShellLook::PrimaryEdge));
    sprites.Register("lesson-fire", LessonButton(kOrange, ShellLook::Darker(kOrange, 0.7f)));
    sprites.Register("lesson-hand", Hand());
    sprites.Register("lesson-dim", Dim());
    engine.RegisterTemplate(CrownItemParticles::kName, &BuildCrown);
}

// The board must already have its fast-forward handler if the speed overlay is wanted. Building
// order is drawing order on this canvas: the overlay lies lowest, then the gauge, then the lesson
// text and hand.
void LevelHudTemplate::Build(BoardManager* board, engine::Camera* camera, engine::TextMesh* ballCount,
                             GameObject* shooter) {
    GameObject* canvasObject = GameObject::CreateUI(kCanvasName);
    // Below the play page's canvas, which sorts at 20, so that page's buttons and counters are
    // drawn over these pieces.
    ReferenceCanvas(canvasObject, nullptr, 15);
    engine::Transform* hud = canvasObject->transform();
    BuildSpeedOverlay(board, hud);
    board->boosterHandler = BuildGauge(board, hud);
    BuildLessons(board, hud, camera, ballCount, shooter);
}

}  // namespace game
