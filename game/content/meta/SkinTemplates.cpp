/*
 * Builds the ball-skin screens: the cell for one skin, the scrolling view that holds such cells,
 * the full-screen dialog and home page around that view, and the animated looks. Register records
 * the cell, the dialog and each animated look under its name, and AddPools sets up pools that
 * refer to the cell and looks by those same names, so the two must stay in step. BuildDialog and
 * BuildHomePage share BuildView, which leaves the content empty and gives HomeBall the content
 * node and the cell template's name. Clicks reach the components through references that are
 * checked when the click arrives.
 */
#include "game/content/meta/SkinTemplates.h"

#include <cmath>
#include <iterator>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/ShapePainter.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/content/meta/HomeSprites.h"
#include "game/content/meta/UiParts.h"
#include "game/content/shell/ShellLook.h"
#include "game/content/windows/DialogParts.h"
#include "game/content/windows/WindowLook.h"
#include "game/level/ui/LevelManager.h"
#include "game/meta/home/ScrollRectVer.h"
#include "game/meta/skins/BallSelect.h"
#include "game/meta/skins/HomeBall.h"
#include "game/services/pool/ObjectPool.h"
#include "game/services/pool/ObjectPoolDicManager.h"
#include "game/services/translation/TranslationHelper.h"
#include "game/shell/dialogs/WindowBall.h"
#include "game/shell/widgets/PuddingAnimation.h"
#include "game/shell/widgets/ShineRotate.h"

namespace game {

namespace {

using engine::Color;
using engine::RectTransform;
using engine::ShapePainter;
using engine::SpritePtr;
using engine::Transform;
using engine::Vector2;

constexpr Vector2 kCentre{0.5f, 0.5f};
// Height of the strip above the grid. The title, coin balance and close button are centred at half
// of it and the viewport is shortened by all of it, so a change here moves them together.
constexpr float kHeader = 110.f;
const Color kInUse = Color::FromBytes(0xD7, 0xF3, 0xDD);
const Color kInUseText = ShellLook::PrimaryEdge;
const Color kHot = ShellLook::Red;

// Same canvas and outer radius as MarkEmpty, so swapping one for the other doesn't change a mark's
// size. The inner disc leaves a rim of 14 - 11 = 3 pixels.
SpritePtr MarkFull() {
    ShapePainter p(32, 32);
    p.FillCircle({16, 16}, 14, ShellLook::Darker(WindowLook::Gold, 0.7f));
    p.FillCircle({16, 16}, 11, WindowLook::Gold);
    return p.MakeSprite();
}

SpritePtr MarkEmpty() {
    ShapePainter p(32, 32);
    p.FillCircle({16, 16}, 14, ShellLook::PanelBorder);
    p.FillCircle({16, 16}, 10, ShellLook::PanelBottom);
    return p.MakeSprite();
}

SpritePtr Tick() {
    ShapePainter p(48, 48);
    p.FillCircle({24, 24}, 23, Color::white());
    p.FillCircle({24, 24}, 20, ShellLook::Primary);
    // The tick is two four-sided strokes that meet at (19, 30): a short arm to the left and a long
    // one to the right.
    p.FillPolygon({{11, 24}, {16, 19}, {22, 25}, {19, 30}}, Color::white());
    p.FillPolygon({{19, 30}, {33, 15}, {38, 20}, {22, 34}}, Color::white());
    return p.MakeSprite();
}

// A night-blue disc behind the skin, so white and pale skins read on the white card.
SpritePtr Backdrop() {
    ShapePainter p(128, 128);
    p.FillCircle({64, 64}, 63, ShellLook::PanelBorder);
    p.FillCircle({64, 64}, 59, ShellLook::NightTop);
    // The lighter disc is 6 pixels off centre for a slight sheen. It spans y 12 to 104, well
    // inside the 5 to 123 of the dark disc, so its edge never crosses the rim.
    p.FillCircle({64, 58}, 46, ShellLook::Lighter(ShellLook::NightTop, 0.08f));
    return p.MakeSprite();
}

// Eight sparks round a ring: the turning halo of an animated skin.
SpritePtr Sparkles() {
    ShapePainter p(128, 128);
    for (int i = 0; i < 8; ++i) {
        // The step is a quarter of pi, so eight steps close the circle; i = 2 lands at about (64,
        // 116). The largest spark reaches 52 + 8 = 60 from the centre, within the 64 available.
        const float a = i * 0.785398f;
        const Vector2 at{64.f + std::cos(a) * 52.f, 64.f + std::sin(a) * 52.f};
        // Even sparks are larger and more opaque than odd ones, which makes the turning visible.
        p.FillCircle(at, i % 2 ? 5.f : 8.f, WindowLook::Gold.WithAlpha(i % 2 ? 0.6f : 0.95f));
        p.FillCircle(at, i % 2 ? 2.f : 3.5f, Color::white());
    }
    p.StrokeCircle({64.f, 64.f}, 46.f, 2.f, ShellLook::Coin.WithAlpha(0.45f));
    return p.MakeSprite();
}

// An animated look: a "Particle" halo turning round the skin's ball, which beats gently.
engine::GameObject* BuildLook(const std::string& name, Transform* parent) {
    engine::GameObject* root = engine::GameObject::CreateUI(name, parent);
    static_cast<RectTransform*>(root->transform())->setSizeDelta({80.f, 80.f});
    // Halo and ball are siblings, so the halo's rotation doesn't turn the ball and the ball's beat
    // doesn't scale the halo.
    engine::Image* halo =
        WindowLook::Icon("Particle", root->transform(), DialogParts::Registered("skins-sparkles", Sparkles),
                         {0.f, 0.f}, {112.f, 112.f});
    halo->setRaycastTarget(false);
    halo->gameObject()->AddComponent<ShineRotate>()->zSpeed = 90.f;
    // The look's name doubles as the sprite's registry key, and the lookup happens once, here, so
    // the skin's sprite has to be registered before the look is built.
    engine::Image* core = WindowLook::Icon(
        "Core", root->transform(), engine::Engine::Get().GetSystem<engine::SpriteRegistry>().Get(name),
        {0.f, 0.f}, {80.f, 80.f});
    core->setRaycastTarget(false);
    core->gameObject()->AddComponent<PuddingAnimation>();
    return root;
}

// Connects a button to a BallSelect method that takes no arguments. The handler keeps a Ref
// instead of the raw pointer and tests it on each click, so a click that comes after the cell is
// gone does nothing.
template <typename F>
void OnClick(engine::Button* button, BallSelect* cell, F call) {
    engine::Ref<BallSelect> self(cell);
    button->onClick.Subscribe([self, call] {
        if (BallSelect* c = self.get()) {
            (c->*call)();
        }
    });
}

// The grid under the header: a masked viewport, its scroll view and the content the cells go in.
HomeBall* BuildView(RectTransform* area, bool isHome) {
    // HomeBall goes on the area's own object, so the caller's node becomes the view and no wrapper
    // is added.
    auto* view = area->gameObject()->AddComponent<HomeBall>();
    view->IsHome = isHome;
    UiParts::Label("Title", area, DialogParts::Tr("strBallSkins"), WindowLook::kTitle, {0.5f, 1.f},
                   {0.f, -kHeader / 2.f}, {420.f, 70.f});
    // The home page's top bar shows the coins already; the full-screen page has its own balance.
    if (!isHome) {
        // DiamondText is assigned in this branch alone; code that updates the balance has to allow
        // for a home view without the label.
        engine::Image* pill = UiParts::Picture("Coins", area, HomeSprites::kPill, {0.f, 1.f},
                                               {110.f, -kHeader / 2.f}, {180.f, 60.f});
        UiParts::Picture("Icon", pill->transform(), HomeSprites::kDiamond, {0.f, 0.5f}, {24.f, 0.f},
                         {48.f, 48.f});
        view->DiamondText = UiParts::Label("DiamondText", pill->transform(), "0", WindowLook::kBody, kCentre,
                                           {20.f, 0.f}, {120.f, 48.f});
    }

    RectTransform* viewport = UiParts::Stretch("Viewport", area);
    // The bottom pivot makes the height reduction come off the top: in an area 1000 high the
    // viewport is 890 high and still touches the bottom edge. A centred pivot would take 55 from
    // each end and slide the grid under the header.
    viewport->setPivot({0.5f, 0.f});
    viewport->setSizeDelta({0.f, -kHeader});
    viewport->setAnchoredPosition({0.f, 0.f});
    viewport->gameObject()->AddComponent<engine::RectMask2D>();
    // The clear image shows nothing but gives the viewport a surface for pointer input, so a drag
    // can also begin in the gaps between cells.
    viewport->gameObject()->AddComponent<engine::Image>()->setColor(Color::clear());
    RectTransform* content = UiParts::Rect("Content", viewport, {0.5f, 1.f}, {0.f, 0.f}, {720.f, 0.f});
    // Content starts with no height and hangs from its top edge, so whatever height it gets later
    // extends downwards and the first row stays at the top.
    content->setPivot({0.5f, 1.f});
    // Both kinds are handled through the ScrollRect base, so the setup below serves the two pages
    // alike.
    engine::ScrollRect* scroll = isHome ? viewport->gameObject()->AddComponent<ScrollRectVer>()
                                        : viewport->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->setContent(content);
    scroll->setViewport(viewport);
    scroll->setHorizontal(false);
    scroll->setVertical(true);
    view->Content = content;
    view->BallSelectTemplate = SkinTemplates::kCell;
    return view;
}

}  // namespace

// Builds one skin's card, 193 by 265 and laid out from its centre, so y runs from -132.5 to 132.5.
// The skin-specific parts stay blank, and BallSelect receives references to them.
engine::GameObject* SkinTemplates::BuildCell(Transform* parent) {
    engine::GameObject* root = engine::GameObject::CreateUI(kCell, parent);
    auto* rect = static_cast<RectTransform*>(root->transform());
    rect->setSizeDelta({193.f, 265.f});
    auto* card = root->AddComponent<engine::Image>();
    card->setSprite(WindowLook::Sprite("window-panel"));
    card->setType(engine::Image::Type::Sliced);
    card->setPixelsPerUnitMultiplier(1.6f);
    // Added before the buttons because their click handlers need the component.
    auto* cell = root->AddComponent<BallSelect>();
    Transform* t = root->transform();

    WindowLook::Icon("Backdrop", t, DialogParts::Registered("skins-backdrop", Backdrop), {0.f, 62.f},
                     {112.f, 112.f});
    // Shares the backdrop's centre; 80 inside 112 leaves a 16-unit ring of the dark disc around
    // the ball.
    cell->Ball = WindowLook::Icon("Ball", t, nullptr, {0.f, 62.f}, {80.f, 80.f});

    engine::Image* hot = WindowLook::Block("Hot", t, {76.f, 34.f}, {58.f, 110.f}, kHot, 17.f);
    WindowLook::Label("Text", hot->transform(), "", WindowLook::kSmall - 4, Color::white(), {0.f, 0.f},
                      {70.f, 30.f});
    cell->Hot = hot->gameObject();
    cell->Right = WindowLook::Icon("Right", t, DialogParts::Registered("skins-tick", Tick), {-66.f, 106.f},
                                   {44.f, 44.f})
                      ->gameObject();

    engine::GameObject* marks = engine::GameObject::CreateUI("Size", t);
    static_cast<RectTransform*>(marks->transform())->setAnchoredPosition({0.f, -8.f});
    for (int i = 0; i < 5; ++i) {
        // Offsets count from the middle mark: i = 0 gives -48, i = 2 gives 0 and i = 4 gives 48.
        // With marks 20 wide, the step of 24 leaves gaps of 4. They have no sprite yet; the cell
        // gets the full and empty ones below.
        WindowLook::Icon(("Mark" + std::to_string(i)).c_str(), marks->transform(), nullptr,
                         {(static_cast<float>(i) - 2.f) * 24.f, 0.f}, {20.f, 20.f});
    }
    cell->Size = marks->transform();
    cell->SizeFull = DialogParts::Registered("skins-mark-full", MarkFull);
    cell->SizeEmpty = DialogParts::Registered("skins-mark-empty", MarkEmpty);

    engine::Button* tryButton =
        WindowLook::Secondary("Try", t, DialogParts::Tr("strTry"), {0.f, -50.f}, {170.f, 46.f});
    // Depends on WindowLook::Secondary naming its caption child "Text"; a rename there has to be
    // followed here.
    cell->AdsName = tryButton->transform()->Find("Text")->gameObject()->GetComponent<engine::Text>();
    // The size and the auto-fit limit are set together, so fitting can't enlarge the caption
    // beyond the chosen size.
    cell->AdsName->setFontSize(WindowLook::kSmall + 2);
    cell->AdsName->setResizeTextMaxSize(WindowLook::kSmall + 2);
    OnClick(tryButton, cell, &BallSelect::OnClickAds);

    // The buy button, the choose button and the in-use plate take the same 170 by 52 slot at y
    // -101, so one at a time should be visible. BallSelect is given all three objects to switch
    // between them.
    engine::Button* buy = WindowLook::Primary("BuyBtn", t, "", {0.f, -101.f}, {170.f, 52.f});
    WindowLook::Icon("Coin", buy->transform(), WindowLook::CoinSprite(), {-52.f, 3.f}, {38.f, 38.f});
    cell->DiamondText = WindowLook::Label("DiamondText", buy->transform(), "0", WindowLook::kBody,
                                          Color::white(), {18.f, 3.f}, {100.f, 44.f});
    cell->DiamondText->setOutlineWidth(2.f);
    cell->DiamondText->setOutlineColor(ShellLook::Darker(ShellLook::Primary, 0.6f));
    cell->BuyBtn = buy->gameObject();
    OnClick(buy, cell, &BallSelect::OnClickBtn);

    engine::Button* choose =
        WindowLook::Secondary("Choose", t, DialogParts::Tr("strChoose"), {0.f, -101.f}, {170.f, 52.f});
    if (engine::Transform* label = choose->transform()->Find("Text")) {
        auto* text = label->gameObject()->GetComponent<engine::Text>();
        text->setFontSize(WindowLook::kSmall + 4);
        text->setResizeTextMaxSize(WindowLook::kSmall + 4);
    }
    OnClick(choose, cell, &BallSelect::SetChoose);
    cell->Choose = choose->gameObject();

    // A plain block with no click handler, since a skin already in use offers nothing to choose.
    engine::Image* use = WindowLook::Block("Use", t, {170.f, 52.f}, {0.f, -101.f}, kInUse, 20.f);
    WindowLook::Label("Text", use->transform(), DialogParts::Tr("strInUse"), WindowLook::kSmall + 4,
                      kInUseText, {0.f, 0.f}, {150.f, 44.f});
    cell->Use = use->gameObject();
    return root;
}

engine::GameObject* SkinTemplates::BuildDialog(Transform* parent) {
    engine::GameObject* root = engine::GameObject::CreateUI(kDialog, parent);
    auto* rect = static_cast<RectTransform*>(root->transform());
    // Anchors at the parent's corners plus a zero size delta make the root follow the parent's
    // full size.
    rect->setAnchors({0.f, 0.f}, {1.f, 1.f});
    rect->setSizeDelta({0.f, 0.f});
    root->AddComponent<WindowBall>();
    UiParts::Picture("Background", root->transform(), HomeSprites::kPageBackground, kCentre, {}, {});
    // The picture is created centred with zero size; stretching its anchors turns that zero into
    // "no inset", so it fills the page. GetChild(0) is the background because nothing was added to
    // the root before it.
    static_cast<RectTransform*>(root->transform()->GetChild(0))->setAnchors({0.f, 0.f}, {1.f, 1.f});
    RectTransform* area = UiParts::Stretch("Area", root->transform());
    // Being 40 shorter and shifted down by 20 lowers the top edge by 40 and leaves the bottom edge
    // where it was.
    area->setSizeDelta({0.f, -40.f});
    area->setAnchoredPosition({0.f, -20.f});
    HomeBall* view = BuildView(area, false);
    engine::Button* close = WindowLook::Close(area, {0.f, 0.f});
    auto* closeRect = static_cast<RectTransform*>(close->transform());
    // The anchors move to the top right corner before the position is set, because the position is
    // measured from them: 70 in from the right and 55 down, the header's middle.
    closeRect->setAnchors({1.f, 1.f}, {1.f, 1.f});
    closeRect->setAnchoredPosition({-70.f, -kHeader / 2.f});
    engine::Ref<HomeBall> self(view);
    close->onClick.Subscribe([self] {
        if (HomeBall* v = self.get()) {
            v->Close();
        }
    });
    return root;
}

// Turns body itself into the view. The returned HomeBall isn't needed here, as the home view gets
// no close button.
void SkinTemplates::BuildHomePage(RectTransform* body) {
    BuildView(body, true);
}

void SkinTemplates::AddPools(LevelManager& level) {
    engine::GameObject* cells = engine::GameObject::CreateUI("BallPool", level.transform());
    auto* pool = cells->AddComponent<ObjectPool>();
    // The pool is given the template's name, not a built object, so kCell must be registered
    // before the pool creates cells.
    pool->prefab = kCell;
    pool->PooledAmount = kPooledCells;
    level.BallPool = pool;
    engine::GameObject* looks = engine::GameObject::Create("BallPoolDicManager", level.transform());
    auto* lookPool = looks->AddComponent<ObjectPoolDicManager>();
    // Filled from the same list that Register walks, so a look added to kAnimatedLooks gets both
    // its template and its place in this pool.
    lookPool->objects.assign(std::begin(kAnimatedLooks), std::end(kAnimatedLooks));
    level.BallPoolDicManager = lookPool;
}

void SkinTemplates::Register(engine::Engine& engine) {
    engine.RegisterTemplate(kCell, &SkinTemplates::BuildCell);
    engine.RegisterTemplate(kDialog, &SkinTemplates::BuildDialog);
    for (const char* look : kAnimatedLooks) {
        const std::string name = look;
        // The lambda holds its own copy of the name, so each builder keeps the right look after
        // the loop has moved on.
        engine.RegisterTemplate(name, [name](Transform* parent) { return BuildLook(name, parent); });
    }
}

}  // namespace game
