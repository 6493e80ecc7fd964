/*
 * Paints the play page's icons and builds the page itself: the coin counter, the pause button, the
 * bottom bar and the holders for toasts and the danger line. Register puts the sprites and the
 * flying coin's template into the engine; Build fetches the sprites by name, so it comes second.
 * Build creates the page component first, stores each piece in its fields as it is made, and
 * connects the clicks at the end. The bar is shared with BoosterTemplates, which supplies its
 * measures and places and receives the recall and undo buttons once they exist. The level and ball
 * texts are made by the caller and only referenced here.
 */
#include "game/content/level/PlayPageTemplate.h"

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/ShapePainter.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/level/BoosterTemplates.h"
#include "game/content/level/HudParts.h"
#include "game/content/shell/ShellLook.h"
#include "game/level/board/BoardManager.h"
#include "game/level/boosters/StopBallHandler.h"
#include "game/level/ui/PlayPage.h"
#include "game/level/ui/RubyItem.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::ShapePainter;
using engine::SpritePtr;
using engine::Vector2;

constexpr int kBadge = 112;
constexpr Color kWhite{1.f, 1.f, 1.f, 1.f};
constexpr Color kSecondaryEdge = ShellLook::SecondaryEdge;
constexpr Color kPill = ShellLook::NightBottom.WithAlpha(0.85f);

engine::SpriteRegistry& Sprites() {
    return engine::Engine::Get().GetSystem<engine::SpriteRegistry>();
}

// A round button face: the darker bottom edge under the face, as every button of the game has.
ShapePainter Badge(Color face, Color edge) {
    ShapePainter p(kBadge, kBadge);
    // With a size of 112 the radius is 53. The edge disc is centred at 59 and just touches the
    // sprite's bottom at 112; the face is centred at 54 with radius 52 and ends at 106. Six pixels
    // of edge show below it, and icons are centred on (56, 54) to sit in the middle of the face.
    const float r = kBadge / 2.f - 3.f;
    p.FillCircle({kBadge / 2.f, kBadge / 2.f + 3.f}, r, edge);
    p.FillCircle({kBadge / 2.f, kBadge / 2.f - 2.f}, r - 1.f, face);
    return p;
}

// Corners in the order top, right, bottom, left, with the widest line a sixth of the height above
// the centre. For the coin icon (centre 32, size 56 x 52) they are (32, 6), (60, 23.3), (32, 58)
// and (4, 23.3).
std::vector<Vector2> Diamond(float cx, float cy, float w, float h) {
    return {
        {cx, cy - h / 2.f}, {cx + w / 2.f, cy - h / 6.f}, {cx, cy + h / 2.f}, {cx - w / 2.f, cy - h / 6.f}};
}

void PaintDiamond(ShapePainter& p, float cx, float cy, float w, float h) {
    p.FillPolygon(Diamond(cx, cy, w, h), ShellLook::Coin);
    // The facets: a white crown and a light stroke down the middle.
    p.FillPolygon({{cx - w / 2.f, cy - h / 6.f}, {cx, cy - h / 2.f}, {cx + w / 2.f, cy - h / 6.f}},
                  kWhite.WithAlpha(0.55f));
    p.StrokePolygon({{cx, cy - h / 6.f}, {cx, cy + h / 2.f}}, 2.f, kWhite.WithAlpha(0.6f));
}

SpritePtr CoinIcon() {
    ShapePainter p(64, 64);
    PaintDiamond(p, 32.f, 32.f, 56.f, 52.f);
    return p.MakeSprite();
}

SpritePtr PauseIcon() {
    ShapePainter p = Badge(ShellLook::Secondary, kSecondaryEdge);
    p.FillRoundedRect({38.f, 32.f, 13.f, 44.f}, 4.f, kWhite);
    p.FillRoundedRect({61.f, 32.f, 13.f, 44.f}, 4.f, kWhite);
    return p.MakeSprite();
}

SpritePtr BallIcon() {
    ShapePainter p = Badge(ShellLook::Secondary, kSecondaryEdge);
    p.FillCircle({56.f, 54.f}, 24.f, kWhite);
    p.FillCircle({48.f, 46.f}, 7.f, ShellLook::Coin.WithAlpha(0.6f));
    return p.MakeSprite();
}

SpritePtr ShopIcon() {
    ShapePainter p = Badge(ShellLook::Secondary, kSecondaryEdge);
    // A cart: basket, handle and two wheels.
    p.FillPolygon({{28.f, 36.f}, {86.f, 36.f}, {78.f, 64.f}, {38.f, 64.f}}, kWhite);
    p.StrokePolygon({{18.f, 28.f}, {28.f, 28.f}, {38.f, 70.f}, {80.f, 70.f}}, 5.f, kWhite);
    p.FillCircle({44.f, 80.f}, 6.f, kWhite);
    p.FillCircle({74.f, 80.f}, 6.f, kWhite);
    return p.MakeSprite();
}

SpritePtr StopIcon() {
    ShapePainter p = Badge(ShellLook::Secondary, kSecondaryEdge);
    // Balls called home: an arrow down onto a line.
    p.FillPolygon(
        {{48.f, 26.f}, {64.f, 26.f}, {64.f, 50.f}, {76.f, 50.f}, {56.f, 72.f}, {36.f, 50.f}, {48.f, 50.f}},
        kWhite);
    p.FillRoundedRect({32.f, 78.f, 48.f, 8.f}, 4.f, kWhite);
    return p.MakeSprite();
}

SpritePtr UndoIcon() {
    ShapePainter p = Badge(ShellLook::Primary, ShellLook::PrimaryEdge);
    // A turning-back arrow: an arc of strokes and its head.
    std::vector<Vector2> arc;
    // Thirteen points from -1.2 to 1.7 radians. As y grows downwards, the arc starts at the upper
    // right near (66, 39.5), passes the right side and ends at the bottom near (55, 82).
    for (int i = 0; i <= 12; ++i) {
        const float a = -1.2f + 2.9f * static_cast<float>(i) / 12.f;
        arc.push_back({58.f + 22.f * std::cos(a), 60.f + 22.f * std::sin(a)});
    }
    p.StrokePolygon(arc, 8.f, kWhite);
    p.FillPolygon({{18.f, 56.f}, {44.f, 40.f}, {44.f, 72.f}}, kWhite);
    return p.MakeSprite();
}

// A halo around the button, clear where the button's face is, so the face stays readable.
SpritePtr RecallGlow() {
    ShapePainter p(160, 160);
    // Rings 3 wide at steps of 2.6 overlap slightly, so no gaps show, while alpha falls from 0.55
    // to 0.055. The last ring ends near radius 77, inside the 80 available. Build shows this
    // sprite at 1.6 times the button's size, so 100 pixels match the button and the inner radius
    // of 52 lies just outside its edge at 50.
    for (int i = 0; i < 10; ++i) {
        p.StrokeCircle({80.f, 80.f}, 52.f + 2.6f * static_cast<float>(i), 3.f,
                       ShellLook::Coin.WithAlpha(0.55f * (1.f - static_cast<float>(i) / 10.f)));
    }
    p.StrokeCircle({80.f, 80.f}, 52.f, 4.f, kWhite.WithAlpha(0.9f));
    return p.MakeSprite();
}

SpritePtr Pill() {
    return ShapePainter::RoundedRectSprite(180, 56, 28.f, kPill, 2.f, ShellLook::Coin.WithAlpha(0.5f));
}

// The image is added directly rather than through HudParts::Picture, which turns raycasts off and
// would leave the button unclickable. The caption hangs below the lower edge; pass null where
// something else takes that place or none is wanted.
engine::Button* RoundButton(const char* name, engine::Transform* parent, const char* sprite, Vector2 anchor,
                            Vector2 pos, float size, const char* caption) {
    GameObject* o = HudParts::Place(name, parent, anchor, pos, {size, size});
    auto* image = o->AddComponent<engine::Image>();
    image->setSprite(Sprites().Get(sprite));
    auto* button = o->AddComponent<engine::Button>();
    button->setTargetGraphic(image);
    if (caption) {
        HudParts::Label("Caption", o->transform(), 22, {0.5f, 0.f}, {0.f, -16.f}, {160.f, 30.f})
            ->setText(caption);
    }
    return button;
}

// The factory for the coin effect's template. The component gets its renderer and transform here,
// so anything that replaces the renderer has to update that field too.
GameObject* BuildRubyItem(engine::Transform* parent) {
    GameObject* o = GameObject::Create(PlayPageTemplate::kRubyItem, parent);
    auto* renderer = o->AddComponent<engine::SpriteRenderer>();
    renderer->setSprite(Sprites().Get("hud-coin"));
    renderer->setSortingOrder(200);
    o->transform()->setLocalScale({0.6f, 0.6f, 1.f});
    auto* ruby = o->AddComponent<RubyItem>();
    ruby->spriteRenderer = renderer;
    ruby->myTransform = o->transform();
    return o;
}

}  // namespace

// Run this before Build and before the first coin effect is created; both look their sprites up
// under these names.
void PlayPageTemplate::Register(engine::Engine& engine) {
    auto& sprites = engine.GetSystem<engine::SpriteRegistry>();
    sprites.Register("hud-coin", CoinIcon());
    sprites.Register("hud-pause", PauseIcon());
    sprites.Register("hud-ball", BallIcon());
    sprites.Register("hud-shop", ShopIcon());
    sprites.Register("hud-stop", StopIcon());
    sprites.Register("hud-undo", UndoIcon());
    sprites.Register("hud-pill", Pill());
    sprites.Register("hud-glow", RecallGlow());
    engine.RegisterTemplate(kRubyItem, &BuildRubyItem);
}

PlayPage* PlayPageTemplate::Build(BoardManager* board, engine::Text* levelText, engine::TextMesh* ballText) {
    GameObject* root = GameObject::Create(kName);
    GameObject* canvasObject = GameObject::CreateUI("PlayUiCanvas", root->transform());
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->setRenderMode(engine::Canvas::RenderMode::ScreenSpaceOverlay);
    // Above the level HUD's canvas at 15, so the page's buttons are drawn over the gauge and the
    // speed glow.
    canvas->setSortingOrder(20);
    auto* scaler = canvasObject->AddComponent<engine::CanvasScaler>();
    scaler->setUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->setReferenceResolution({720.f, 1280.f});
    // Width alone sets the scale, as on the level HUD's canvas, so offsets on the two line up on
    // any screen shape.
    scaler->setMatchWidthOrHeight(0.f);
    canvasObject->AddComponent<engine::GraphicRaycaster>();
    engine::Transform* ui = canvasObject->transform();

    auto* page = root->AddComponent<PlayPage>();
    page->board = board;
    page->levelInfo = levelText;
    page->ballText = ballText;

    // Coins at the top right, with the pause button in the corner.
    const Vector2 topRight{1.f, 1.f};
    // With centred pivots the pill spans 276 to 96 units from the right edge and the pause button
    // 90 to 14, which leaves six units between them. The coin icon fills the pill's left end, and
    // the number takes the space after it.
    HudParts::Picture("CoinPill", ui, "hud-pill", topRight, {-186.f, -46.f}, {180.f, 56.f});
    auto* coinIcon = HudParts::Picture("CoinIcon", ui, "hud-coin", topRight, {-250.f, -46.f}, {52.f, 52.f});
    // The icon's transform is kept as well as the text, which gives the page a position for the
    // coin counter.
    page->transCoinIcon = coinIcon->transform();
    page->coinText = HudParts::Label("CoinText", ui, 30, topRight, {-170.f, -46.f}, {110.f, 44.f});
    auto* pause = RoundButton("PauseButton", ui, "hud-pause", topRight, {-52.f, -48.f}, 76.f, nullptr);

    // The bottom bar under the board's floor.
    const Vector2 bottom{0.5f, 0.f};
    // Height and size come from BoosterTemplates, so these buttons stay in line with the boosters
    // that BuildBar adds to the same row.
    const float barY = BoosterTemplates::kBarY;
    const float size = BoosterTemplates::kButton;
    const Vector2 middle{0.5f, 0.5f};
    auto* ball = RoundButton("BallButton", ui, "hud-ball", bottom, {BoosterTemplates::kPlaces[0], barY}, size,
                             "Balls");
    auto* store = RoundButton("StoreButton", ui, "hud-shop", bottom, {BoosterTemplates::kPlaces[1], barY},
                              size, "Shop");
    // Recall and undo come up in the places of hammer and thunder while a volley flies.
    auto* stop = RoundButton("StopBallButton",
                             BoosterTemplates::Slot("StopBallSlot", ui, BoosterTemplates::kPlaces[2]),
                             "hud-stop", middle, {0.f, -1000.f}, size, "Recall");
    // The recall button lights when a volley has hit nothing for a while.
    GameObject* stopGlow =
        HudParts::Place("StopBallGlow", stop->transform(), middle, {0.f, 0.f}, {size * 1.6f, size * 1.6f});
    HudParts::Picture("Glow", stopGlow->transform(), "hud-glow", middle, {0.f, 0.f},
                      {size * 1.6f, size * 1.6f});
    // First among the children, so the caption stays above the halo. Children still draw over the
    // button's own image, which is why the halo sprite is clear in the middle.
    stopGlow->transform()->SetAsFirstSibling();
    stopGlow->SetActive(false);
    // Without a board or a recall handler the glow simply stays hidden; the button itself is built
    // either way.
    if (board && board->stopBallHandler) {
        board->stopBallHandler->glow = stopGlow;
        board->stopBallHandler->pivot = stop->transform();
    }
    // No caption here: the price line below takes the same spot under the button.
    auto* undo =
        RoundButton("UndoButton", BoosterTemplates::Slot("UndoSlot", ui, BoosterTemplates::kPlaces[3]),
                    "hud-undo", middle, {0.f, -1000.f}, size, nullptr);
    GameObject* cost =
        HudParts::Place("UndoCost", undo->transform(), {0.5f, 0.f}, {0.f, -16.f}, {120.f, 30.f});
    HudParts::Picture("CostIcon", cost->transform(), "hud-coin", {0.f, 0.5f}, {22.f, 0.f}, {28.f, 28.f});
    // Aligned to the left so the number starts right beside the coin however many digits it has.
    // The coin ends 36 units into the row and the text begins at 37.
    page->textUndoCost = HudParts::Label("CostText", cost->transform(), 22, {0.f, 0.5f}, {72.f, 0.f},
                                         {70.f, 30.f}, engine::TextAnchor::MiddleLeft);
    page->btnUndo = undo;

    // Comes after the recall and undo buttons because it takes their objects, and after the page's
    // board field is set.
    BoosterTemplates::BuildBar(page, board, ui, stop->gameObject(), undo->gameObject());

    // The page area (toasts) and the danger line's holder, in the order the page relies on.
    GameObject* area = HudParts::Place("PageArea", ui, {0.5f, 0.5f}, {0.f, 0.f}, {720.f, 1280.f});
    // The holder has no size, so the line's local position is an offset from the middle of the
    // page area.
    GameObject* lineHolder = HudParts::Place("Line", area->transform(), {0.5f, 0.5f}, {0.f, 0.f}, {0.f, 0.f});
    page->warningLineTransform =
        HudParts::Place("WarningLine", lineHolder->transform(), {0.5f, 0.5f}, {0.f, 0.f}, {1.f, 1.f})
            ->transform();

    // The click handlers capture a copy of this reference, not the local variable, so they outlive
    // Build. The check inside makes a click do nothing once the page is gone, and subscribing with
    // the page as owner ties each entry to it.
    engine::Ref<PlayPage> ref = page;
    // Takes a pointer to a PlayPage method without arguments, so a new button needs one more line
    // below and a method of that shape.
    const auto bind = [ref](engine::Button* button, void (PlayPage::*handler)()) {
        button->onClick.Subscribe(ref.get(), [ref, handler] {
            if (ref) {
                (ref.get()->*handler)();
            }
        });
    };
    bind(pause, &PlayPage::OnClickPuase);
    bind(ball, &PlayPage::OnClickBall);
    bind(store, &PlayPage::OnClickStore);
    bind(stop, &PlayPage::OnClickStopAllBall);
    bind(undo, &PlayPage::OnClickUndo);
    // The debug win: hidden, and shown with the debug panel in developer builds only; under the panel's
    // card (which reaches some 760 units down from the top and takes the clicks on it), so it can be
    // pressed.
    auto* cheat = RoundButton("CheatButton", ui, "hud-pill", {0.f, 1.f}, {90.f, -830.f}, 64.f, "Win");
    bind(cheat, &PlayPage::OnClickCheat);
    page->cheatButton = cheat->gameObject();
    cheat->gameObject()->SetActive(false);
    return page;
}

}  // namespace game
