/*
 * Builds the gold pass's page, ladder row, level badge and purchase dialog as object trees made in
 * code. Each window or row gets its component first; the builders then store pointers to the parts
 * it has to change in its fields and bind buttons to its methods. The rows and badges are
 * templates of their own, registered under names the page's class holds. Siblings are drawn in the
 * order they are created, so glows come before their buttons and covers after what they cover.
 * Badge pictures are shared through the sprite registry.
 */
#include "game/content/meta/PassTemplates.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/ShapePainter.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "game/content/meta/DailyParts.h"
#include "game/content/meta/UiParts.h"
#include "game/content/shell/ShellLook.h"
#include "game/content/windows/DialogParts.h"
#include "game/content/windows/WindowLook.h"
#include "game/meta/pass/PassProGress.h"
#include "game/meta/pass/PassProp.h"
#include "game/meta/pass/PassScroll.h"
#include "game/meta/pass/Prop.h"
#include "game/meta/pass/VIPPASS.h"

namespace game {

namespace {

using engine::Color;
using engine::RectTransform;
using engine::Vector2;
using L = WindowLook;

const Color kGold = WindowLook::Gold;
const Color kGoldDark = Color::FromBytes(0xB0, 0x80, 0x10);
const Color kRowBack = Color::FromBytes(0x1E, 0x27, 0x48);
const Color kLine = Color::FromBytes(0x39, 0x44, 0x6A);

// The registry is asked by name alone, so the colours count only on the first call for a name. A
// new pair of colours needs a new name, or the old picture comes back.
engine::SpritePtr Badge(const std::string& name, Color face, Color ring) {
    auto& registry = engine::Engine::Get().GetSystem<engine::SpriteRegistry>();
    if (engine::SpritePtr s = registry.Get(name)) {
        return s;
    }
    engine::ShapePainter p(72, 72);
    p.FillCircle({36, 36}, 35, ring);
    // The face's centre is one unit off the ring's, so the rim is 4 units wide on one side and 6
    // on the opposite one, which gives the badge some depth.
    p.FillCircle({36, 37}, 30, face);
    p.FillCircle({26, 48}, 6, Color(1.f, 1.f, 1.f, 0.35f));
    engine::SpritePtr made = p.MakeSprite(100.f);
    registry.Register(name, made);
    return made;
}

engine::SpritePtr BadgeDim() {
    return Badge("pass-badge", ShellLook::TextSecondary, Color::FromBytes(0x39, 0x44, 0x6A));
}
engine::SpritePtr BadgeLit() {
    return Badge("pass-badge-lit", kGold, kGoldDark);
}
engine::SpritePtr BadgeLast() {
    return Badge("pass-badge-max", ShellLook::Magenta, ShellLook::Violet);
}

// Anchors and pivots the rectangle at the top centre. Its y then counts down from the parent's top
// edge, with negative values lying below it, and a change of height moves only the bottom edge.
RectTransform* Top(const std::string& name, engine::Transform* parent, Vector2 size) {
    RectTransform* rect = UiParts::Rect(name, parent, {0.5f, 1.f}, {0.f, 0.f}, size);
    rect->setPivot({0.5f, 1.f});
    return rect;
}

// Builds one reward cell. The flag free chooses both the colour and what a tap does; the rest is
// the same for both tracks, so PassProp can treat the two cells alike.
PassProp* Cell(engine::Transform* row, const char* name, float x, bool free) {
    const Vector2 size{300.f, 128.f};
    engine::Image* back = L::Block(name, row, size, {x, 0.f},
                                   free ? ShellLook::PanelBottom : Color::FromBytes(0xFF, 0xE8, 0x9A), 22.f);
    back->setRaycastTarget(true);
    engine::GameObject* o = back->gameObject();
    auto* cell = o->AddComponent<PassProp>();
    cell->isFree = free;
    engine::Transform* t = o->transform();
    // Made before the reward's icon, so it shines from behind it. At 150 high it stands out 11
    // units above and below the 128-unit cell.
    engine::Image* glow = L::Icon("Collect", t, L::Sprite("window-glow"), {-70.f, 0.f}, {150.f, 150.f});
    cell->Collect = glow->gameObject();
    // The icon and the count are left blank in the template; the pointers let them be filled in
    // for each row.
    cell->Prop = L::Icon("Prop", t, nullptr, {-70.f, 0.f}, {PassProp::PropSize, PassProp::PropSize});
    cell->Count = L::Label("Count", t, "", L::kBody, ShellLook::TextDark, {60.f, 0.f}, {130.f, 50.f});
    cell->Lock = L::Icon("Lock", t, L::Sprite("window-lock"), {118.f, 34.f}, {40.f, 46.f})->gameObject();
    // The tick has the same place as the lock, so the two would overlap if both were active. The
    // template starts with the lock shown and the tick hidden.
    cell->IsGetObj =
        L::Icon("IsGetObj", t, L::Sprite("window-check"), {118.f, 34.f}, {46.f, 46.f})->gameObject();
    cell->IsGetObj->SetActive(false);
    auto* button = o->AddComponent<engine::Button>();
    button->setTargetGraphic(back);
    // A tap on the free cell goes to GetProp and one on the gold cell to ShowVIPPASS. Both
    // branches must be PassProp methods of the same signature for this choice to compile.
    DialogParts::Bind(button, cell, free ? &PassProp::GetProp : &PassProp::ShowVIPPASS);
    return cell;
}

}  // namespace

engine::GameObject* PassTemplates::BuildRow(engine::Transform* parent) {
    RectTransform* rect = Top("PassRow", parent, {700.f, 150.f});
    engine::GameObject* o = rect->gameObject();
    auto* row = o->AddComponent<Prop>();
    auto* image = o->AddComponent<engine::Image>();
    image->setColor(kGold.WithAlpha(0.10f));
    // The tint fills the whole row, so it is kept out of raycasts and leaves taps to the cells.
    image->setRaycastTarget(false);
    row->RowImage = image;
    // The highlight of the level reached stands behind the cells.
    engine::Image* bar =
        L::Block("Bar", rect, {Prop::kBarWidth, Prop::kBarHeight}, {0.f, 0.f}, kGold.WithAlpha(0.45f), 24.f);
    row->Bar = static_cast<RectTransform*>(bar->transform());
    bar->gameObject()->SetActive(false);
    // The cells are 300 wide at -185 and 185, so they end at -35 and 35. The 70 units left between
    // them give room for the ladder's 22-unit line.
    row->Left = Cell(rect, "Left", -185.f, true);
    row->Right = Cell(rect, "Right", 185.f, false);
    // At -72 with a height of 6 the line covers -69 to -75, which ends exactly on the lower edge
    // of the 150-unit row.
    engine::Image* line = L::Block("MaxLine", rect, {660.f, 6.f}, {0.f, -72.f}, kGold, 3.f);
    row->MaxLine = line->gameObject();
    line->gameObject()->SetActive(false);
    return o;
}

engine::GameObject* PassTemplates::BuildBadge(engine::Transform* parent) {
    engine::Image* badge = L::Icon("PassLevel", parent, BadgeDim(), {0.f, 0.f}, {72.f, 72.f});
    // The star and the number both start active at the badge's centre, and the number, made later,
    // is drawn over the star.
    L::Icon("Start", badge->transform(), L::StarSprite(true), {0.f, 0.f}, {46.f, 46.f});
    engine::Text* number =
        L::Label("Number", badge->transform(), "1", L::kBody, Color::white(), {0.f, 1.f}, {64.f, 44.f});
    number->setOutlineWidth(2.f);
    number->setOutlineColor(ShellLook::NightBottom);
    return badge->gameObject();
}

engine::GameObject* PassTemplates::BuildPage(engine::Transform* parent) {
    RectTransform* root = UiParts::Stretch("PassScroll", parent);
    engine::GameObject* o = root->gameObject();
    // A nested canvas needs a raycaster of its own, or the buttons on the page would get no taps.
    o->AddComponent<engine::Canvas>();
    o->AddComponent<engine::GraphicRaycaster>();
    o->AddComponent<engine::Image>()->setColor(ShellLook::NightTop);
    auto* page = o->AddComponent<PassScroll>();
    // The badge template carries just the dim picture, so the page holds the lit one and the last
    // level's one to swap in.
    page->LevelBg = BadgeLit();
    page->MaxLevelSp = BadgeLast();

    engine::Text* title = L::Label("Title", root, DialogParts::Tr("strGoldPass"), L::kTitle, kGold,
                                   {0.f, 570.f}, {420.f, 70.f});
    title->setOutlineWidth(2.f);
    title->setOutlineColor(ShellLook::Darker(kGold, 0.4f));
    // The bound buttons sit below the page's own object, so they go away together with the
    // component they call.
    DialogParts::Bind(L::Close(root, {300.f, 570.f}), page, &PassScroll::Close);
    DialogParts::Bind(L::Secondary("HelpBtn", root, "?", {-300.f, 570.f}, {84.f, 84.f}), page,
                      &PassScroll::HelpClick);

    // The pass level and its experience.
    engine::GameObject* progress =
        L::Block("Progress", root, {620.f, 96.f}, {0.f, 462.f}, kRowBack, 30.f)->gameObject();
    auto* bar = progress->AddComponent<PassProGress>();
    engine::Image* badge =
        L::Icon("LevelBadge", progress->transform(), BadgeLit(), {-250.f, 0.f}, {88.f, 88.f});
    bar->Level =
        L::Label("Level", badge->transform(), "0", L::kButton, Color::white(), {0.f, 1.f}, {80.f, 56.f});
    bar->Level->setOutlineWidth(2.f);
    bar->Level->setOutlineColor(kGoldDark);
    L::Label("LevelLabel", progress->transform(), DialogParts::Tr("strPassLevel"), L::kSmall,
             ShellLook::PanelBorder, {-20.f, 26.f}, {300.f, 30.f}, false);
    bar->Fill = L::Bar(progress->transform(), {40.f, -14.f}, {440.f, 40.f});
    // The text hangs on the fill's parent, not on the fill, so a change of the fill's size does
    // not move it. Being made after the fill, it is drawn on top.
    bar->ProgressText = L::Label("ProgressText", bar->Fill->transform()->parent(), "0/5", L::kSmall,
                                 ShellLook::TextDark, {0.f, 0.f}, {200.f, 36.f});
    page->Progress = bar;

    // The column heads: the free track, and the gold one with its offer.
    L::Label("FreeHead", root, DialogParts::Tr("strFree"), L::kButton, Color::white(), {-185.f, 372.f},
             {280.f, 56.f});
    // The light is made before the offer button so that it lies behind it. It is 360 by 150
    // against 290 by 76, so 35 units show at each side and 37 above and below.
    engine::Image* light =
        L::Icon("BtnLight", root, L::Sprite("window-glow"), {185.f, 372.f}, {360.f, 150.f});
    page->BtnLight = light->gameObject();
    // The button's own caption stays empty and a separate label is added, so that the page has a
    // pointer to the text and can change it.
    engine::Button* offer = L::Button("BuyPass", root, "", kGold, kGoldDark, {185.f, 372.f}, {290.f, 76.f});
    page->BuyPassText = L::Label("Text", offer->transform(), DialogParts::Tr("strUnlockGold"), L::kBody,
                                 ShellLook::TextDark, {0.f, 3.f}, {270.f, 60.f});
    DialogParts::Bind(offer, page, &PassScroll::ShowVIPPASS);

    // The ladder.
    RectTransform* view = UiParts::Rect("Viewport", root, {0.5f, 0.5f}, {0.f, -62.f}, {720.f, 800.f});
    view->gameObject()->AddComponent<engine::RectMask2D>();
    // Besides colouring the view, the picture gives drags something to hit where no cell lies
    // under the finger.
    view->gameObject()->AddComponent<engine::Image>()->setColor(ShellLook::NightBottom);
    page->Viewport = view;
    // The content hangs from the view's top edge and runs on below it: 4800 units in a view of 800
    // leave 4000 to scroll.
    RectTransform* content = Top("PropContent", view, {700.f, 4800.f});
    page->PropContent = content;
    Top("Header", content, {700.f, page->HeaderHeight});
    // The dark track is made before the gold line, so the gold covers it. Both start with no
    // height, halfway down the header, and grow downwards from there because of their top pivot.
    // They share start and width, so the two must be moved together.
    RectTransform* back = Top("LineContent", content, {22.f, 0.f});
    back->gameObject()->AddComponent<engine::Image>()->setColor(kLine);
    back->setAnchoredPosition({0.f, -page->HeaderHeight / 2.f});
    page->LineContent = back;
    RectTransform* line = Top("LineSp", content, {22.f, 0.f});
    line->gameObject()->AddComponent<engine::Image>()->setColor(kGold);
    line->setAnchoredPosition({0.f, -page->HeaderHeight / 2.f});
    page->LineSp = line;
    // A point without size at the content's top centre: children placed under it count their
    // positions from there. It is made after both lines, so the badges are drawn over them.
    page->LevelParent = UiParts::Rect("LevelParent", content, {0.5f, 1.f}, {0.f, 0.f}, {0.f, 0.f});
    engine::Image* extra = L::Block("MaxLevel", content, {640.f, 190.f}, {0.f, 0.f}, kRowBack, 24.f);
    auto* extraRect = static_cast<RectTransform*>(extra->transform());
    // The same top-centre anchoring as Top gives. The y of 0 set above leaves the block at the
    // content's top until it is moved down to the ladder's end.
    extraRect->setAnchors({0.5f, 1.f}, {0.5f, 1.f});
    extraRect->setPivot({0.5f, 1.f});
    extra->setRaycastTarget(true);
    L::Icon("Coin", extra->transform(), L::CoinSprite(), {-220.f, 0.f}, {100.f, 100.f});
    L::Label("Amount", extra->transform(), "5", L::kButton, Color::white(), {-220.f, -62.f}, {100.f, 44.f});
    L::Label("ExtraTitle", extra->transform(), DialogParts::Tr("strPassExtraTitle"), L::kBody, kGold,
             {60.f, 30.f}, {420.f, 44.f});
    page->MaxLevelText = L::Label("ExtraNote", extra->transform(), DialogParts::Tr("strPassExtraFrom"),
                                  L::kSmall, ShellLook::PanelBorder, {60.f, -20.f}, {420.f, 36.f}, false);
    page->MaxLock =
        L::Icon("MaxLock", extra->transform(), L::Sprite("window-lock"), {270.f, 50.f}, {44.f, 50.f})
            ->gameObject();
    auto* extraButton = extra->gameObject()->AddComponent<engine::Button>();
    extraButton->setTargetGraphic(extra);
    DialogParts::Bind(extraButton, page, &PassScroll::GetMaxLevelProp);
    page->MaxLevel = extra->gameObject();
    // Added once the content and the view exist, as it needs both. Sideways scrolling is off, so
    // the columns stay under their heads.
    auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->setContent(content);
    scroll->setViewport(view);
    scroll->setHorizontal(false);
    scroll->setVertical(true);

    // Claim-all, glowing while something can be claimed.
    page->GetAllGlow =
        L::Icon("GetAllGlow", root, L::Sprite("window-glow"), {0.f, -562.f}, {480.f, 200.f})->gameObject();
    engine::Button* all =
        L::Primary("GetAllBtn", root, DialogParts::Tr("strClaimAll"), {0.f, -562.f}, {380.f, 110.f});
    // The field holds the button's picture, not its Button component, so the page can change how
    // it looks.
    page->GetAllBtn = all->gameObject()->GetComponent<engine::Image>();
    // It has the button's full size and is its last child, so it covers the caption too. Unlike
    // the help panel it starts active.
    engine::Image* mask = L::Block("BtnMask", all->transform(), {380.f, 110.f}, {0.f, 0.f},
                                   Color(0.35f, 0.38f, 0.45f, 0.85f), 26.f);
    page->BtnMask = mask->gameObject();
    DialogParts::Bind(all, page, &PassScroll::GetAll);

    // The opening animation takes no taps.
    engine::Image* noTouch = UiParts::Picture("NoTouch", root, "", {0.5f, 0.5f}, {0.f, 0.f}, {0.f, 0.f});
    static_cast<RectTransform*>(noTouch->transform())->setAnchors({0.f, 0.f}, {1.f, 1.f});
    noTouch->setColor(Color::clear());
    page->NoTouch = noTouch->gameObject();

    // Made last, so the help covers the whole page, the tap blocker included, and its own button
    // stays within reach while that blocker is on.
    engine::Image* help = UiParts::Picture("HelpObj", root, "", {0.5f, 0.5f}, {0.f, 0.f}, {0.f, 0.f});
    static_cast<RectTransform*>(help->transform())->setAnchors({0.f, 0.f}, {1.f, 1.f});
    help->setColor(Color::black().WithAlpha(0.75f));
    engine::GameObject* panel = L::Panel(help->transform(), {600.f, 560.f});
    L::Label("HelpTitle", panel->transform(), DialogParts::Tr("strPassHelpTitle"), L::kTitle,
             ShellLook::TextDark, {0.f, 200.f}, {520.f, 64.f});
    L::Label("HelpText", panel->transform(), DialogParts::Tr("strPassHelpText"), L::kBody,
             ShellLook::TextSecondary, {0.f, 10.f}, {520.f, 280.f}, false);
    DialogParts::Bind(
        L::Primary("GotIt", panel->transform(), DialogParts::Tr("strGotIt"), {0.f, -200.f}, {260.f, 96.f}),
        page, &PassScroll::HideHelp);
    help->gameObject()->SetActive(false);
    page->HelpObj = help->gameObject();
    return o;
}

engine::GameObject* PassTemplates::BuildPurchase(engine::Transform* parent) {
    RectTransform* root = UiParts::Stretch("VIPPASS", parent);
    engine::GameObject* o = root->gameObject();
    o->AddComponent<engine::Canvas>();
    o->AddComponent<engine::GraphicRaycaster>();
    o->AddComponent<engine::Image>()->setColor(Color::black().WithAlpha(0.75f));
    auto* d = DailyParts::MakeDialog<VIPPASS>(o);
    // The window's parts go into the holder and the dark backdrop stays on the root, so the window
    // can be moved or scaled while the backdrop stands still.
    RectTransform* holder = UiParts::Stretch("Holder", root);
    engine::GameObject* panel = L::Panel(holder, {640.f, 920.f});
    engine::Transform* p = panel->transform();
    L::Block("Header", p, {600.f, 150.f}, {0.f, 365.f}, ShellLook::NightTop, 24.f);
    engine::Text* title =
        L::Label("Title", p, DialogParts::Tr("strGoldPass"), L::kTitle, kGold, {0.f, 385.f}, {440.f, 64.f});
    title->setOutlineWidth(2.f);
    title->setOutlineColor(ShellLook::Darker(kGold, 0.4f));
    // The corner radius of 25 is half the height, which makes the ends round. The block spans 300
    // to 350, just below the title, which ends at 353.
    engine::Image* clock = L::Block("Clock", p, {360.f, 50.f}, {0.f, 325.f}, ShellLook::Secondary, 25.f);
    d->TimeText =
        L::Label("TimeText", clock->transform(), "", L::kBody, Color::white(), {0.f, 0.f}, {340.f, 46.f});
    L::Label("Body", p, DialogParts::Tr("strPassOfferBody"), L::kBody, ShellLook::TextDark, {0.f, 240.f},
             {560.f, 44.f});
    for (std::size_t k = 0; k < VIPPASS::kShownRewards; ++k) {
        // The step of 146 leaves 12 units between tiles 134 wide. Tile 0 stands at -219 and tile 3
        // at 219, so the row is centred for four tiles; another number needs another starting x.
        const float x = -219.f + 146.f * static_cast<float>(k);
        DailyParts::Tile tile = DailyParts::RewardTile("Reward", p, {x, 110.f}, {134.f, 170.f},
                                                       Color::FromBytes(0xFF, 0xE8, 0x9A));
        // Both lists grow together, so index k gives the icon and the amount of the same tile.
        d->RewardIcons.push_back(tile.icon);
        d->RewardTexts.push_back(tile.amount);
    }
    const char* perks[] = {"strPassMoreLives", "strPassFillLives"};
    for (int i = 0; i < 2; ++i) {
        const float y = -50.f - 60.f * static_cast<float>(i);
        L::Icon("Tick", p, L::Sprite("window-check"), {-230.f, y}, {40.f, 40.f});
        engine::Text* perk = L::Label("Perk", p, DialogParts::Tr(perks[i]), L::kBody, ShellLook::TextDark,
                                      {25.f, y}, {440.f, 48.f}, false);
        // Left alignment makes both lines start at the same x whatever their length: the label
        // begins at 25 - 220 = -195, 15 units right of the tick's edge.
        perk->setAlignment(engine::TextAnchor::MiddleLeft);
    }
    // The button gets no caption of its own because it carries two labels. The word spans -170 to
    // 30 and the price 30 to 170, so they meet without overlapping.
    engine::Button* buy = L::Primary("BuyBtn", p, "", {0.f, -330.f}, {400.f, 110.f});
    L::Label("Label", buy->transform(), DialogParts::Tr("strUnlock"), L::kButton, Color::white(),
             {-70.f, 4.f}, {200.f, 60.f})
        ->setOutlineWidth(2.f);
    // The text given here shows until the dialog writes another through PriceText.
    d->PriceText = L::Label("PriceText", buy->transform(), "$5.99", L::kBody, Color::white(), {100.f, 4.f},
                            {140.f, 56.f});
    DialogParts::Bind(buy, d, &VIPPASS::BuyBtn);
    DialogParts::Bind(L::Close(p, {300.f, 440.f}), d, &VIPPASS::Close);
    return o;
}

// The row and badge names come from PassScroll, so the page and this registration cannot drift
// apart. The two literal names must match what the windows are opened by.
void PassTemplates::Register(engine::Engine& engine) {
    engine.RegisterTemplate("PassScroll", &BuildPage);
    engine.RegisterTemplate(PassScroll::kRowTemplate, &BuildRow);
    engine.RegisterTemplate(PassScroll::kBadgeTemplate, &BuildBadge);
    engine.RegisterTemplate("VIPPASS", &BuildPurchase);
}

}  // namespace game
