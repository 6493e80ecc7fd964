/*
 * Paints the booster pictures from plain shapes, registers them together with three effect
 * templates, and puts together the booster bar on the level screen. Register has to run before the
 * rest, since the effects, the marks and the bar fetch these sprites by name. BuildBoardParts
 * hangs two hidden marks on the board for their handlers to show. BuildBar makes five buttons,
 * then the unlock hints, then the aim slider, and stores the finished objects in the fields of the
 * handlers, the board and the joystick, which drive them from then on.
 */
#include "game/content/level/BoosterTemplates.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/ShapePainter.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/content/level/BoardSprites.h"
#include "game/content/level/HudParts.h"
#include "game/content/level/TemplateParts.h"
#include "game/content/shell/ShellLook.h"
#include "game/content/windows/WindowLook.h"
#include "game/level/board/BallAdder.h"
#include "game/level/board/BoardManager.h"
#include "game/level/board/ShooterJoystickHandler.h"
#include "game/level/boosters/DoubleBallHandler.h"
#include "game/level/boosters/HammerHandler.h"
#include "game/level/boosters/LaserBallHandler.h"
#include "game/level/boosters/ThunderEffect.h"
#include "game/level/boosters/ThunderHandler.h"
#include "game/level/bricks/FireLine.h"
#include "game/level/ui/PlayPage.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::ShapePainter;
using engine::SpritePtr;
using engine::Transform;
using engine::Vector2;

// World sprites are made at this scale: the 600-pixel fire line is 6 units wide and the 760-pixel
// bolt 7.6 units tall. The UI sprites call MakeSprite without it.
constexpr float kPpu = BoardSprites::kPixelsPerUnit;
constexpr Color kWhite{1.f, 1.f, 1.f, 1.f};
constexpr Color kFlame = ShellLook::Orange;
constexpr Color kGold = WindowLook::Gold;
constexpr Color kLaser = ShellLook::Magenta;
constexpr Color kTeal = ShellLook::Teal;
constexpr Color kBadgeRed = ShellLook::Red;
constexpr Color kSecondary = ShellLook::Secondary;
constexpr Color kPill = ShellLook::NightBottom.WithAlpha(0.9f);
constexpr float kArrowBob = 14.f;
// The "booster-tip" sprite is painted 300 pixels wide to match, so the two numbers have to change
// together.
constexpr float kTipWidth = 300.f;

// ---- world sprites (100 pixels a unit) ----

// A blaze across a whole row: a hot core in a flame band, tongues licking upward.
SpritePtr FireLineSprite() {
    ShapePainter p(600, 90);
    // Fifteen tongues stand 40 pixels apart with centres from 20 to 580, so with 18 pixels to each
    // side they span 2 to 598 of the 600. Y grows downward here: a tall tongue peaks at 50 - 34 -
    // 6 = 10, a short one at 22.
    for (int i = 0; i < 15; ++i) {
        const float x = 20.f + 40.f * static_cast<float>(i);
        const float h = i % 2 == 0 ? 34.f : 22.f;
        p.FillPolygon({{x - 18.f, 50.f}, {x, 50.f - h - 6.f}, {x + 18.f, 50.f}}, kFlame.WithAlpha(0.9f));
    }
    // Painted after the tongues to cover their flat bases at y = 50. The three bars share the
    // centre line y = 60 and get thinner, so each later one leaves a rim of the one before.
    p.FillRoundedRect({0.f, 40.f, 600.f, 40.f}, 20.f, kFlame.WithAlpha(0.9f));
    p.FillRoundedRect({10.f, 48.f, 580.f, 24.f}, 12.f, kGold);
    p.FillRoundedRect({30.f, 56.f, 540.f, 8.f}, 4.f, kWhite);
    return p.MakeSprite(kPpu);
}

// One jagged bolt from the top of the board down, white-hot inside a pale blue halo.
SpritePtr BoltSprite() {
    // The outline goes down one side to the tip at (34, 760) and back up the other, so it closes
    // into a single shape.
    const std::vector<Vector2> bolt = {{70.f, 0.f},    {30.f, 240.f}, {62.f, 240.f},  {20.f, 500.f},
                                       {56.f, 500.f},  {34.f, 760.f}, {104.f, 440.f}, {72.f, 440.f},
                                       {112.f, 190.f}, {80.f, 190.f}, {100.f, 0.f}};
    ShapePainter p(130, 760);
    // The wide translucent stroke comes first; painted later, the halo would tint the bright fill
    // and the white edge.
    p.StrokePolygon(bolt, 14.f, Color(0.6f, 0.8f, 1.f, 0.45f));
    p.FillPolygon(bolt, Color(1.f, 0.95f, 0.6f, 1.f));
    p.StrokePolygon(bolt, 3.f, kWhite);
    return p.MakeSprite(kPpu);
}

// A burst of balls in a ring round a green plus: balls join at the launch point.
SpritePtr BallAdderSprite() {
    ShapePainter p(130, 130);
    p.StrokeCircle({65.f, 65.f}, 50.f, 3.f, ShellLook::Coin.WithAlpha(0.8f));
    // Ten balls sit 36 degrees apart on the ring. The ring's radius of 50 plus a ball's 8 gives
    // 58, which stays inside the 65 pixels from centre to edge.
    for (int i = 0; i < 10; ++i) {
        const float a = static_cast<float>(i) * 2.f * std::numbers::pi_v<float> / 10.f;
        p.FillCircle({65.f + 50.f * std::cos(a), 65.f + 50.f * std::sin(a)}, 8.f, kWhite);
    }
    p.FillCircle({65.f, 65.f}, 24.f, ShellLook::Primary);
    p.FillRoundedRect({52.f, 61.f, 26.f, 8.f}, 4.f, kWhite);
    p.FillRoundedRect({61.f, 52.f, 8.f, 26.f}, 4.f, kWhite);
    return p.MakeSprite(kPpu);
}

// The laser mark round the launch point: a glowing ring crossed by a row and a column beam.
SpritePtr LaserAuraSprite() {
    ShapePainter p(96, 96);
    // Both beams are 6 pixels thick and start at 45, so they cross exactly at the centre, 48,
    // where the rings are drawn.
    p.FillRect({0.f, 45.f, 96.f, 6.f}, kLaser.WithAlpha(0.85f));
    p.FillRect({45.f, 0.f, 6.f, 96.f}, kLaser.WithAlpha(0.85f));
    p.StrokeCircle({48.f, 48.f}, 26.f, 6.f, kLaser);
    p.StrokeCircle({48.f, 48.f}, 32.f, 2.f, kLaser.WithAlpha(0.4f));
    return p.MakeSprite(kPpu);
}

// The double-ball mark: two linked rings, one ball becomes two.
SpritePtr DoubleAuraSprite() {
    ShapePainter p(110, 80);
    // The centres are 34 pixels apart and the radii are 26, so the rings overlap and look linked.
    p.StrokeCircle({38.f, 40.f}, 26.f, 5.f, kTeal);
    p.StrokeCircle({72.f, 40.f}, 26.f, 5.f, kTeal.WithAlpha(0.8f));
    return p.MakeSprite(kPpu);
}

// ---- UI sprites (reference pixels) ----

SpritePtr ArrowSprite() {
    ShapePainter p(56, 64);
    const std::vector<Vector2> arrow = {{18.f, 4.f},  {38.f, 4.f}, {38.f, 30.f}, {52.f, 30.f},
                                        {28.f, 60.f}, {4.f, 30.f}, {18.f, 30.f}};
    // The dark outline goes under the gold fill, so the fill keeps its full shape and just the
    // outer part of the stroke shows.
    p.StrokePolygon(arrow, 5.f, ShellLook::NightBottom);
    p.FillPolygon(arrow, kGold);
    return p.MakeSprite();
}

SpritePtr VideoBallSprite() {
    ShapePainter p(128, 128);
    // The edge disc is larger and sits 6 pixels lower than the face. It shows 10 pixels at the
    // bottom (128 against 118) but 2 at the top, which reads as a raised button.
    p.FillCircle({64.f, 68.f}, 60.f, ShellLook::SecondaryEdge);
    p.FillCircle({64.f, 62.f}, 56.f, ShellLook::Secondary);
    p.FillCircle({54.f, 62.f}, 22.f, kWhite);
    // The plus of the added balls and the play mark of the video.
    p.FillRoundedRect({78.f, 36.f, 30.f, 9.f}, 4.f, kWhite);
    p.FillRoundedRect({88.f, 26.f, 9.f, 30.f}, 4.f, kWhite);
    p.FillRoundedRect({72.f, 74.f, 38.f, 28.f}, 6.f, ShellLook::NightBottom.WithAlpha(0.75f));
    p.FillPolygon({{85.f, 80.f}, {85.f, 96.f}, {99.f, 88.f}}, kWhite);
    return p.MakeSprite();
}

// A white padlock with a gold keyhole, readable on the dimmed button.
SpritePtr PadlockSprite() {
    ShapePainter p(80, 96);
    // The shackle is a full ring; the body, which starts at y = 38, is painted over its lower half
    // and leaves an arch.
    p.StrokeCircle({40.f, 34.f}, 20.f, 8.f, kWhite);
    p.FillRoundedRect({8.f, 38.f, 64.f, 54.f}, 10.f, kWhite);
    p.FillCircle({40.f, 60.f}, 8.f, kGold);
    p.FillRect({37.f, 60.f, 6.f, 18.f}, kGold);
    return p.MakeSprite();
}

// The disc is translucent, so a locked booster's icon is dimmed but can still be made out.
SpritePtr VeilSprite() {
    return ShapePainter::CircleSprite(128, Color(0.08f, 0.1f, 0.18f, 0.62f));
}

engine::SpriteRegistry& Sprites() {
    return engine::Engine::Get().GetSystem<engine::SpriteRegistry>();
}

GameObject* EffectRoot(Transform* parent, const char* name) {
    return GameObject::Create(name, parent);
}

GameObject* FireLineTemplate(Transform* parent) {
    GameObject* root = EffectRoot(parent, "FireLine");
    TemplateParts::AddSprite(root, "booster-fire-line", 35);
    root->AddComponent<FireLine>();
    return root;
}

GameObject* ThunderTemplate(Transform* parent) {
    GameObject* root = EffectRoot(parent, "Thunder");
    // The whole board lights up, three bolts strike across it.
    auto* flash = TemplateParts::ChildSprite(root, "Flash", "booster-flash", 34);
    flash->setColor(Color(0.75f, 0.85f, 1.f, 0.4f));
    // Taking the 16-pixel sprite as 0.16 units, the division turns the wanted size of 5.5 by 7.4
    // units into a scale of 34.375 by 46.25.
    flash->transform()->setLocalScale({5.5f / 0.16f, 7.4f / 0.16f, 1.f});
    const float xs[] = {-1.7f, 0.2f, 1.8f};
    // One sprite serves all three bolts. Each is 0.1 higher than the last and the middle one is
    // mirrored, so they don't look like copies.
    for (int i = 0; i < 3; ++i) {
        auto* bolt = TemplateParts::ChildSprite(root, "Bolt", "booster-bolt", 36);
        bolt->transform()->setLocalPosition({xs[i], 0.1f * static_cast<float>(i), 0.f});
        if (i == 1) {
            bolt->transform()->setLocalScale({-1.f, 1.f, 1.f});
        }
    }
    root->AddComponent<ThunderEffect>();
    return root;
}

GameObject* BallAdderTemplate(Transform* parent) {
    GameObject* root = EffectRoot(parent, "BallAdder");
    TemplateParts::AddSprite(root, "booster-ball-adder", 50);
    root->AddComponent<BallAdder>();
    return root;
}

// ---- the bar ----

struct ButtonParts {
    // The root holds everything the button shows, so hiding it hides the badges too. The clickable
    // part below sits on the root's "Icon" child.
    GameObject* root = nullptr;
    engine::Button* button = nullptr;
};

// One booster's button in its place: glow, icon, dimming veil with the padlock, price and stock
// badges and the hint arrow, all bound to the handler.
ButtonParts BoosterButton(const char* name, Transform* slot, SpritePtr icon, BoosterButtonHandler* handler) {
    ButtonParts parts;
    GameObject* root = HudParts::Place(name, slot, {0.5f, 0.5f}, {0.f, -2.f},
                                       {BoosterTemplates::kButton, BoosterTemplates::kButton});
    parts.root = root;
    auto* glow =
        HudParts::Picture("Glow", root->transform(), "window-glow", {0.5f, 0.5f}, {0.f, 0.f}, {150.f, 150.f});
    glow->gameObject()->SetActive(false);
    GameObject* iconObject = HudParts::Place("Icon", root->transform(), {0.5f, 0.5f}, {0.f, 0.f},
                                             {BoosterTemplates::kButton, BoosterTemplates::kButton});
    auto* image = iconObject->AddComponent<engine::Image>();
    image->setSprite(std::move(icon));
    parts.button = iconObject->AddComponent<engine::Button>();
    parts.button->setTargetGraphic(image);
    // A button without a handler, the add-ball one, ends here with a glow, an icon and a click
    // target; the lock, price, stock and arrow have no one to drive them.
    if (!handler) {
        return parts;
    }
    handler->goGlow = glow->gameObject();

    // Made after the icon so that it is drawn over it. The padlock is the veil's child, so
    // switching goLock shows or hides both.
    auto* veil = HudParts::Picture("Lock", root->transform(), "booster-veil", {0.5f, 0.5f}, {0.f, 0.f},
                                   {BoosterTemplates::kButton, BoosterTemplates::kButton});
    HudParts::Picture("Padlock", veil->transform(), "booster-padlock", {0.5f, 0.5f}, {0.f, 2.f},
                      {40.f, 48.f});
    handler->goLock = veil->gameObject();

    GameObject* cost = HudParts::Place("Cost", root->transform(), {0.5f, 0.f}, {0.f, -8.f}, {96.f, 34.f});
    auto* pill = cost->AddComponent<engine::Image>();
    pill->setSprite(Sprites().Get("booster-pill"));
    // The pill overlaps the icon's lower edge, so it lets presses pass through to the button; the
    // stock badge below does the same.
    pill->setRaycastTarget(false);
    auto* coin =
        HudParts::Picture("Coin", cost->transform(), "hud-coin", {0.f, 0.5f}, {18.f, 0.f}, {24.f, 24.f});
    handler->goCost = cost;
    // The coin is bound apart from the whole price badge, so the handler can switch either one
    // alone.
    handler->goCostIcon = coin->gameObject();
    handler->textCost =
        HudParts::Label("Text", cost->transform(), 22, {0.5f, 0.5f}, {8.f, 0.f}, {80.f, 30.f});

    GameObject* count = HudParts::Place("Count", root->transform(), {1.f, 1.f}, {-8.f, -8.f}, {44.f, 44.f});
    auto* dot = count->AddComponent<engine::Image>();
    dot->setSprite(Sprites().Get("booster-count"));
    dot->setRaycastTarget(false);
    handler->goCount = count;
    handler->textCount =
        HudParts::Label("Text", count->transform(), 20, {0.5f, 0.5f}, {0.f, 0.f}, {44.f, 30.f});

    // The holder keeps the place above the button and starts hidden, while the arrow inside it can
    // be moved without disturbing that place.
    GameObject* arrowHolder =
        HudParts::Place("ArrowHolder", root->transform(), {0.5f, 1.f}, {0.f, 30.f}, {44.f, 50.f});
    auto* arrow = HudParts::Picture("Arrow", arrowHolder->transform(), "booster-arrow", {0.5f, 0.5f},
                                    {0.f, 0.f}, {44.f, 50.f});
    handler->goTutorialArrow = arrowHolder;
    handler->transTutorialArrow = arrow->transform();
    handler->arrowBob = kArrowBob;
    arrowHolder->SetActive(false);
    return parts;
}

// The unlock hint above a place, kept inside the screen; drawn over the whole bar.
void LockTip(Transform* tips, float x, BoosterButtonHandler* handler) {
    // Half the 720-wide layout, less a margin of 12 and half the tip's width, gives 360 - 12 - 150
    // = 198. A button at x = -240 would get its tip at -198, with the left edge at -348.
    const float limit = 360.f - 12.f - kTipWidth / 2.f;
    const float cx = std::clamp(x, -limit, limit);
    GameObject* tip = HudParts::Place("LockTip", tips, {0.5f, 0.f}, {cx, BoosterTemplates::kBarY + 96.f},
                                      {kTipWidth, 56.f});
    auto* back = tip->AddComponent<engine::Image>();
    back->setSprite(Sprites().Get("booster-tip"));
    back->setRaycastTarget(false);
    handler->textUnlockTips =
        HudParts::Label("Text", tip->transform(), 24, {0.5f, 0.5f}, {0.f, 0.f}, {kTipWidth - 24.f, 48.f});
    handler->goLockText = tip;
    tip->SetActive(false);
}

// The aiming slider under the board's floor: its value is the aim angle, the right end aims right.
// The handler comes before the slider on the object, so a press marks the slider in use before the
// value jumps to the finger; a wider touch area under it takes the presses that miss the thin track.
ShooterJoystickHandler* AimSlider(Transform* ui) {
    GameObject* track =
        HudParts::Place("AimSlider", ui, {0.5f, 0.f}, {0.f, BoosterTemplates::kSliderY}, {560.f, 12.f});
    auto* joystick = track->AddComponent<ShooterJoystickHandler>();
    auto* trackImage = track->AddComponent<engine::Image>();
    trackImage->setSprite(Sprites().Get("aim-track"));
    auto* slider = track->AddComponent<engine::Slider>();
    slider->setMinValue(BoardManager::kMinAim);
    slider->setMaxValue(BoardManager::kMaxAim);
    // Right to left puts kMinAim at the right end and kMaxAim at the left, so the finger and the
    // aim move the same way.
    slider->setDirection(engine::Slider::Direction::RightToLeft);
    // Reaches 30 pixels beyond the track at each end and 11 above and below it. The image has zero
    // alpha but is still there to catch touches.
    GameObject* touch =
        HudParts::Place("TouchArea", track->transform(), {0.5f, 0.5f}, {0.f, 0.f}, {620.f, 34.f});
    touch->AddComponent<engine::Image>()->setColor(kWhite.WithAlpha(0.f));
    engine::Image* handle =
        HudParts::Picture("Handle", track->transform(), "aim-handle", {0.5f, 0.f}, {0.f, 0.f}, {34.f, 22.f});
    slider->setHandleRect(HudParts::Rect(handle->gameObject()));
    // The middle value aims halfway between the limits. It is set before the subscription below,
    // so building the slider doesn't call the handler.
    slider->setValue((BoardManager::kMinAim + BoardManager::kMaxAim) / 2.f);
    // The callback holds a Ref and checks it, so a value change after the joystick is destroyed
    // does nothing.
    engine::Ref<ShooterJoystickHandler> ref = joystick;
    slider->onValueChanged.Subscribe(joystick, [ref](float value) {
        if (ref) {
            ref->OnSliderChangeValue(value);
        }
    });
    joystick->slider = slider;
    joystick->touchArea = touch;
    joystick->handleImage = handle;
    return joystick;
}

}  // namespace

const char* const BoosterTemplates::kEffectTemplates[] = {"FireLine", "Thunder", "BallAdder", nullptr};

void BoosterTemplates::Register(engine::Engine& engine) {
    auto& sprites = engine.GetSystem<engine::SpriteRegistry>();
    sprites.Register("booster-fire-line", FireLineSprite());
    sprites.Register("booster-bolt", BoltSprite());
    // A plain white square without rounding, so that the colour and scale set in ThunderTemplate
    // decide how it looks.
    sprites.Register("booster-flash", ShapePainter::RoundedRectSprite(16, 16, 0.f, kWhite));
    sprites.Register("booster-ball-adder", BallAdderSprite());
    sprites.Register("booster-laser-aura", LaserAuraSprite());
    sprites.Register("booster-double-aura", DoubleAuraSprite());
    sprites.Register("booster-arrow", ArrowSprite());
    sprites.Register("booster-video-ball", VideoBallSprite());
    sprites.Register("booster-veil", VeilSprite());
    sprites.Register("booster-padlock", PadlockSprite());
    // The radius of 17 is half the height of 34, which makes the ends full half circles. The size
    // equals that of the "Cost" badge, so the picture isn't stretched.
    sprites.Register("booster-pill", ShapePainter::RoundedRectSprite(96, 34, 17.f, kPill, 2.f,
                                                                     ShellLook::Coin.WithAlpha(0.6f)));
    sprites.Register("aim-track", ShapePainter::RoundedRectSprite(560, 12, 6.f, kWhite.WithAlpha(0.28f)));
    sprites.Register("aim-handle", ShapePainter::CircleSprite(34, kWhite, 3.f, kSecondary));
    sprites.Register("booster-count", ShapePainter::CircleSprite(44, kBadgeRed, 3.f, kWhite));
    sprites.Register("booster-tip",
                     ShapePainter::RoundedRectSprite(300, 56, 18.f, kPill, 2.f, kGold.WithAlpha(0.8f)));
    engine.RegisterTemplate("FireLine", FireLineTemplate);
    engine.RegisterTemplate("Thunder", ThunderTemplate);
    engine.RegisterTemplate("BallAdder", BallAdderTemplate);
}

void BoosterTemplates::BuildBoardParts(BoardManager* board) {
    // Makes a hidden mark as a child of the board, so it moves with the board, and draws it one
    // order above the balls.
    const auto mark = [board](const char* name, const char* sprite) {
        GameObject* o = GameObject::Create(name, board->transform());
        TemplateParts::AddSprite(o, sprite, BoardPhysics::kBallOrder + 1);
        o->SetActive(false);
        return o;
    };
    // A booster whose handler is absent is skipped and gets no mark.
    if (LaserBallHandler* laser = board->Boosters().LaserButton()) {
        laser->goLaserAdderParticle = mark("LaserAdderParticle", "booster-laser-aura");
    }
    if (DoubleBallHandler* doubleBall = board->Boosters().DoubleBallButton()) {
        doubleBall->raderParticle = mark("RaderParticle", "booster-double-aura");
    }
}

// X is measured from the middle of the bottom edge, so negative places lie to the left.
Transform* BoosterTemplates::Slot(const char* name, Transform* ui, float x) {
    return HudParts::Place(name, ui, {0.5f, 0.f}, {x, kBarY}, {kButton, kButton})->transform();
}

void BoosterTemplates::BuildBar(PlayPage* page, BoardManager* board, Transform* ui, GameObject* recall,
                                GameObject* undo) {
    // The result isn't needed here: the call is made ahead of the buttons because BoosterButton
    // asks for "window-glow" by name.
    WindowLook::Sprite("window-glow");
    struct Entry {
        const char* name;
        // Null means a button with no booster behind it; the loop then uses the video icon and
        // adds a caption.
        BoosterButtonHandler* handler;
        void (BoardManager::*click)();
    };
    // The order matters: the index picks the place on the bar, the first four entries get unlock
    // hints, and the joystick takes its buttons from roots by the same index. Adding or moving an
    // entry means changing the loop bounds and those indices as well.
    const Entry entries[] = {
        {"HammerButton", board->Boosters().Handler(BoardBoosters::Hammer), &BoardManager::OnClickHammer},
        {"ThunderButton", board->Boosters().Handler(BoardBoosters::Thunder), &BoardManager::OnClickThunder},
        {"LaserButton", board->Boosters().Handler(BoardBoosters::Laser), &BoardManager::OnClickLaser},
        {"DoubleBallButton", board->Boosters().Handler(BoardBoosters::DoubleBall),
         &BoardManager::OnClickDoubleBall},
        {"AddBallButton", nullptr, &BoardManager::OnClickAddBall},
    };
    engine::Ref<BoardManager> boardRef = board;
    std::vector<GameObject*> roots;
    for (int i = 0; i < 5; ++i) {
        const Entry& e = entries[i];
        // The first button takes kPlaces[2] and the last kPlaces[6]; the two places before them
        // are not filled here.
        Transform* slot = Slot(e.name, ui, kPlaces[i + 2]);
        SpritePtr icon =
            e.handler ? WindowLook::ItemSprite(e.handler->ItemType()) : Sprites().Get("booster-video-ball");
        ButtonParts parts = BoosterButton(e.name, slot, icon, e.handler);
        // Copied out of the entry because the table is local and gone by the time anyone clicks.
        auto click = e.click;
        parts.button->onClick.Subscribe(parts.button, [boardRef, click] {
            if (boardRef) {
                (boardRef.get()->*click)();
            }
        });
        roots.push_back(parts.root);
        if (!e.handler) {
            HudParts::Label("Caption", parts.root->transform(), 22, {0.5f, 0.f}, {0.f, -8.f}, {96.f, 30.f})
                ->setText("+50");
            // Starts hidden; the board keeps the root in this field so that it can show the button
            // later.
            board->AdsAddBallButton = parts.root;
            parts.root->SetActive(false);
        }
    }
    // The hints after every button, so they are drawn over the whole bar.
    Transform* tips = HudParts::Place("LockTips", ui, {0.5f, 0.5f}, {0.f, 0.f}, {720.f, 1280.f})->transform();
    // Covers the four entries with a handler. LockTip writes to the handler without checking it,
    // so those four must exist, whereas BoosterButton accepts null.
    for (int i = 0; i < 4; ++i) {
        LockTip(tips, kPlaces[i + 2], entries[i].handler);
    }

    // Booster buttons give way to recall and undo while a volley flies; double ball stays lit.
    ShooterJoystickHandler* joystick = AimSlider(ui);
    joystick->btnHammer = roots[0];
    joystick->btnThunder = roots[1];
    joystick->btnLaser = roots[2];
    joystick->btnAddBall = roots[4];
    joystick->btnStopBall = recall;
    joystick->btnUndo = undo;
    board->joystickHandler = joystick;
    engine::Ref<PlayPage> pageRef = page;
    // The board reports messages by key through this callback and needs no pointer to the page;
    // once the page is gone, the call does nothing.
    board->showToast = [pageRef](const std::string& key) {
        if (pageRef) {
            pageRef->Toast(key);
        }
    };
}

}  // namespace game
