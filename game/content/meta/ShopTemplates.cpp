/*
 * Builds the shop in code: the scrolled view, the full page around it, the cards for gems and
 * bundles, and two pop-ups. Builders create the objects, add the component that runs them and
 * store labels, pictures and alternative backgrounds in its fields; prices and counts written here
 * are starting texts. BuildView makes the part that other screens can embed, and BuildPage wraps
 * it with a background and a top bar. The small drawings are made once and kept in the engine's
 * SpriteRegistry by key, so the registry has to exist before a builder runs.
 */
#include "game/content/meta/ShopTemplates.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/ShapePainter.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/content/shell/ShellLook.h"
#include "game/content/windows/DialogParts.h"
#include "game/content/windows/WindowLook.h"
#include "game/meta/shop/BeginnerGift.h"
#include "game/meta/shop/Gems.h"
#include "game/meta/shop/GemsGroup.h"
#include "game/meta/shop/Gift1.h"
#include "game/meta/shop/GiftGroup.h"
#include "game/meta/shop/PropsItem.h"
#include "game/meta/shop/Shop.h"
#include "game/meta/shop/WindowProps.h"
#include "game/services/translation/TranslationHelper.h"
#include "game/shell/resources/GameImageResource.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::ShapePainter;
using engine::Transform;
using engine::Vector2;
using L = WindowLook;

const Color kDark = ShellLook::TextDark;
const Color kGrey = ShellLook::TextSecondary;
const Color kRibbon = ShellLook::Red;
const Color kNight = ShellLook::NightTop;

// The translation is read once, at the call, so a built label does not follow a later change of
// language by itself.
std::string Tr(const char* key) {
    return TranslationHelper::Instance().GetTextValue(key);
}

// The cast is unchecked, so the object must have been made with a RectTransform, as CreateUI does.
RectTransform* Rect(GameObject* o) {
    return static_cast<RectTransform*>(o->transform());
}

// Makes an empty rect without an image. Anchors and pivot stay as CreateUI leaves them, and
// callers that stretch or hang the rect change them afterwards.
RectTransform* Node(const char* name, Transform* parent, Vector2 pos, Vector2 size) {
    GameObject* o = GameObject::CreateUI(name, parent);
    RectTransform* r = Rect(o);
    r->setSizeDelta(size);
    r->setAnchoredPosition(pos);
    return r;
}

// Draws a sprite on the first request and hands out the registered one from then on. The key alone
// decides: whatever the drawing depends on must be part of the key, or a second caller gets the
// first caller's picture.
engine::SpritePtr Drawn(const std::string& key, const std::function<engine::SpritePtr()>& draw) {
    auto& registry = engine::Engine::Get().GetSystem<engine::SpriteRegistry>();
    if (engine::SpritePtr s = registry.Get(key)) {
        return s;
    }
    engine::SpritePtr made = draw();
    registry.Register(key, made);
    return made;
}

// A rounded card with a vertical gradient and a border, sliced.
engine::SpritePtr Card(const std::string& key, Color top, Color bottom, Color border) {
    // The colours are not part of the key, so each set of colours needs a key of its own; a
    // repeated key returns the card drawn first, whatever colours are passed.
    return Drawn(key, [=] {
        ShapePainter p(96, 96);
        p.FillRoundedRectGradient({0, 0, 96, 96}, 26.f, top, bottom);
        // The border is 3 wide and is drawn on its middle line, so an inset of 1.5 keeps its outer
        // edge on the edge of the 96 by 96 picture.
        p.StrokeRoundedRect({1.5f, 1.5f, 93, 93}, 25.f, 3.f, border);
        // Slices of 32 are larger than the corner radius of 26, so the corners keep their shape
        // and just the middle 32 stretch when the card is resized.
        return p.MakeSprite(100.f, {0.5f, 0.5f}, {32, 32, 32, 32});
    });
}

// One cut gem: cyan with white facets, as the coins look everywhere.
void Gem(ShapePainter& p, Vector2 c, float r) {
    const Color body = ShellLook::Coin;
    const Color dark = ShellLook::Darker(body, 0.7f);
    // The first, largest shape is the dark edge. For r = 60 at {80, 80} it is widest from x 20 to
    // 140 at y 95, has its flat side at y 125 and its point at y 20.
    p.FillPolygon({{c.x - r, c.y + r * 0.25f},
                   {c.x - r * 0.55f, c.y + r * 0.75f},
                   {c.x + r * 0.55f, c.y + r * 0.75f},
                   {c.x + r, c.y + r * 0.25f},
                   {c.x, c.y - r}},
                  dark);
    // The body repeats the shape at about 0.8 of the size, so a dark rim stays visible around it.
    // It has to be filled after the dark shape and before the facets.
    p.FillPolygon({{c.x - r * 0.8f, c.y + r * 0.25f},
                   {c.x - r * 0.45f, c.y + r * 0.62f},
                   {c.x + r * 0.45f, c.y + r * 0.62f},
                   {c.x + r * 0.8f, c.y + r * 0.25f},
                   {c.x, c.y - r * 0.8f}},
                  body);
    // The facets reuse corner points of the body, so they end exactly on its edges. The strong
    // white marks the flat side, the weak one the half towards smaller x.
    p.FillPolygon(
        {{c.x - r * 0.45f, c.y + r * 0.62f}, {c.x, c.y + r * 0.25f}, {c.x + r * 0.45f, c.y + r * 0.62f}},
        Color(1.f, 1.f, 1.f, 0.85f));
    p.FillPolygon({{c.x - r * 0.8f, c.y + r * 0.25f}, {c.x, c.y + r * 0.25f}, {c.x, c.y - r * 0.8f}},
                  Color(1.f, 1.f, 1.f, 0.35f));
}

// Pile n of the seven: one gem, then more and larger heaps.
engine::SpritePtr DiamondPile(int n) {
    // The key contains n because the heap's size and layout depend on it. Pile 0 is also the small
    // coin icon on the balance and the prices.
    return Drawn("shop-diamonds-" + std::to_string(n), [n] {
        ShapePainter p(160, 160);
        struct Spot {
            float x, y, r;
        };
        // Spot 0 is the large gem in front; a heap takes the spots from the start of the list, so
        // reordering them changes each heap.
        const Spot spots[] = {{80, 80, 46},   {50, 60, 30}, {110, 60, 30}, {80, 100, 34}, {34, 100, 26},
                              {126, 100, 26}, {80, 44, 28}, {56, 124, 22}, {104, 124, 22}};
        // Gives 1, 2, 3, 4, 6, 8 and 10 for n from 0 to 6. The list has nine spots, so the largest
        // pile is cut to nine in the loop below.
        const int count = n == 0 ? 1 : 1 + n + (n >= 4 ? n - 3 : 0);
        // The three largest piles are shown in a larger box (195 against 150): drawn with a margin, they
        // stay inside their bundle's card and clear of its ribbon.
        const float fit = n >= 4 ? 0.78f : 1.f;
        // Moves a point towards the picture's centre at 80 by the same factor as the radii, so the
        // heap shrinks as a whole. With 0.78 an x of 126 becomes 80 + 46 * 0.78 = 115.88.
        auto at = [fit](float x, float y) {
            return Vector2{80.f + (x - 80.f) * fit, 80.f + (y - 80.f) * fit};
        };
        if (count == 1) {
            Gem(p, {80, 80}, 60);
        } else {
            // Runs backwards from count - 1 to 1: the test compares i before lowering it, so count
            // = 2 draws just spot 1. The outer gems come first and are partly covered by those
            // nearer the front.
            for (int i = count < 9 ? count : 9; i-- > 1;) {
                Gem(p, at(spots[i].x, spots[i].y), spots[i].r * (1.f + 0.04f * n) * fit);
            }
            // Spot 0 is drawn last, on top of the heap. Radii grow by 4% for each n before the
            // fit: pile 3 has 46 * 1.12 = 51.52 here, pile 6 has 46 * 1.24 * 0.78, about 44.5.
            Gem(p, at(spots[0].x, spots[0].y), spots[0].r * (1.f + 0.04f * n) * fit);
        }
        return p.MakeSprite(100.f);
    });
}

engine::SpritePtr PlaySign() {
    return Drawn("shop-video", [] {
        ShapePainter p(64, 64);
        p.FillCircle({32, 32}, 30, Color::white());
        // The triangle lies inside the white disc, so the sign stays readable on a button of any
        // colour.
        p.FillPolygon({{24, 16}, {24, 48}, {50, 32}}, ShellLook::Secondary);
        return p.MakeSprite(100.f);
    });
}

engine::SpritePtr Clock() {
    return Drawn("shop-clock", [] {
        ShapePainter p(64, 64);
        p.FillCircle({32, 32}, 30, Color::white());
        p.StrokeCircle({32, 32}, 26, 4.f, kDark);
        // Both hands start in the same 4 by 4 square around the centre {32, 32}; one runs 20 along
        // y, the other 16 along x.
        p.FillRect({30, 30, 4, 20}, kDark);
        p.FillRect({30, 30, 16, 4}, kDark);
        return p.MakeSprite(100.f);
    });
}

// A reward cell: icon (child 0) and amount (child 1).
GameObject* RewardCell(Transform* parent, Vector2 pos, float size) {
    // Icon and amount scale with the cell: at 66 the icon is about 51 wide and the amount's centre
    // is 16.5 to the right and about 24 below the middle. Creation order fixes the child indexes.
    RectTransform* cell = Node("Cell", parent, pos, {size, size});
    L::Icon("Icon", cell, nullptr, {0.f, 6.f}, {size * 0.78f, size * 0.78f});
    engine::Text* amount =
        L::Label("Amount", cell, "x1", L::kSmall, kDark, {size * 0.25f, -size * 0.36f}, {size * 0.8f, 30.f});
    // The amount lies partly over the icon, so a white outline keeps the dark digits readable on
    // any picture.
    amount->setOutlineWidth(2.f);
    amount->setOutlineColor(Color::white());
    return cell->gameObject();
}

// Rows of reward cells under a layout: counts cells per row, centred at the layout's origin.
GameObject* RewardRows(const char* name, Transform* parent, std::initializer_list<int> counts, float top) {
    // Each number in counts is one row, from the top down. The first row stands at top, and each
    // next one 72 lower, which is also the row's height, so the rows touch.
    RectTransform* layout = Node(name, parent, {0.f, 0.f}, {340.f, 230.f});
    float y = top;
    constexpr float kCell = 66.f;
    constexpr float kStep = 80.f;
    for (int count : counts) {
        GameObject* row =
            L::Block("Row", layout, {4 * kStep + 8.f, kCell + 6.f}, {0.f, y}, Color::white(), 18.f)
                ->gameObject();
        // Places are counted for four cells: -120, -40, 40 and 120. A shorter row fills from the
        // left, so three cells stand at -120, -40 and 40 and the right end of the strip stays
        // empty.
        for (int c = 0; c < count; ++c) {
            RewardCell(row->transform(), {(static_cast<float>(c) - 1.5f) * kStep, 0.f}, kCell);
        }
        // With {4, 3, 2} and a top of 52 the rows stand at 52, -20 and -92; with {4, 3} and 30
        // they stand at 30 and -42.
        y -= kStep - 8.f;
    }
    return layout->gameObject();
}

// A pop-up's root with its dialog T, and the panel of the given size; the close button cancels it.
template <typename T>
T* PopUp(const char* name, Transform* parent, Vector2 panel, Vector2 close, Transform** content) {
    // T must offer DialogCanvas and CancelClicked. L::Root has to supply the Canvas read below and
    // a first child that takes the panel. The panel goes out through content, which is written
    // without a check, so the caller must pass a valid address.
    GameObject* root = L::Root(name, parent);
    auto* w = root->AddComponent<T>();
    w->DialogCanvas = root->GetComponent<engine::Canvas>();
    root->AddComponent<engine::CanvasGroup>();
    *content = L::Panel(root->transform()->GetChild(0), panel)->transform();
    // The handler keeps a Ref and tests it at the tap, so a click that comes after the dialog is
    // gone does nothing.
    engine::Ref<T> self = w;
    L::Close(*content, close)->onClick.Subscribe(w, [self] {
        if (self) {
            self->CancelClicked();
        }
    });
    return w;
}

}  // namespace

// Fills the list just once: any entry already there makes the call return early, so repeated calls
// add no duplicates. The index in the list is the pile number.
void ShopTemplates::FillDiamondSprites(GameImageResource& images) {
    if (!images.DiamondSprite.empty()) {
        return;
    }
    for (int n = 0; n < kDiamondPiles; ++n) {
        images.DiamondSprite.push_back(DiamondPile(n));
    }
}

// Builds one coin card for the shop's grid. The whole card is the button. Pile picture, amount and
// price are placeholders that Gems can replace through its fields.
GameObject* ShopTemplates::BuildGems(Transform* parent) {
    GameObject* root = GameObject::CreateUI(kGems, parent);
    // The same 212 by 244 is the grid's cell size in BuildView; change both together.
    Rect(root)->setSizeDelta({212.f, 244.f});
    auto* bg = root->AddComponent<engine::Image>();
    bg->setType(engine::Image::Type::Sliced);
    auto* gems = root->AddComponent<Gems>();
    gems->Bg = bg;
    // Index 0 is the background of a paid card, index 1 that of a free one. The card starts as
    // paid, which matches the hidden Free badge below.
    gems->BgSp = {Card("shop-card-paid", Color::white(), ShellLook::PanelBottom, ShellLook::PanelBorder),
                  Card("shop-card-free", Color::FromBytes(0xE6, 0xF7, 0xFF),
                       Color::FromBytes(0xC4, 0xEC, 0xFF), Color::FromBytes(0x7F, 0xC8, 0xF0))};
    bg->setSprite(gems->BgSp[0]);
    auto* button = root->AddComponent<engine::Button>();
    button->setTargetGraphic(bg);
    DialogParts::Bind(button, gems, &Gems::Buy);
    Transform* t = root->transform();
    gems->DiamondSp = L::Icon("DiamondSp", t, nullptr, {0.f, 40.f}, {100.f, 100.f});
    gems->Diamond = L::Label("Diamond", t, "0", L::kButton, kDark, {0.f, -30.f}, {190.f, 46.f});
    gems->Fee = L::Block("Fee", t, {180.f, 58.f}, {0.f, -86.f}, ShellLook::Primary, 22.f)->gameObject();
    // Fee and Free share one place and size, and one of them is meant to be seen at a time. Free
    // starts hidden.
    GameObject* free =
        L::Block("Free", t, {180.f, 58.f}, {0.f, -86.f}, ShellLook::Secondary, 22.f)->gameObject();
    L::Icon("Video", free->transform(), PlaySign(), {-62.f, 0.f}, {38.f, 38.f});
    free->SetActive(false);
    gems->Free = free;
    // Created after both badges and directly on the card, not inside a badge, so the text lies on
    // top of whichever is shown and stays when they change over.
    gems->Money = L::Label("Money", t, "$0.99", L::kBody, Color::white(), {0.f, -86.f}, {150.f, 46.f});
    gems->Money->setOutlineWidth(2.f);
    gems->Money->setOutlineColor(ShellLook::Darker(ShellLook::PrimaryEdge, 0.8f));
    return root;
}

// Builds one bundle card in three columns: the coins at the left, the reward rows in the middle
// and the buy button at the right. All colour variants are made here and stored, so Gift1 can
// change them without drawing.
GameObject* ShopTemplates::BuildGift(Transform* parent) {
    GameObject* root = GameObject::CreateUI(kGift, parent);
    // The height of 290 is also used in BuildView to work out the spacing between bundles.
    Rect(root)->setSizeDelta({680.f, 290.f});
    auto* bg = root->AddComponent<engine::Image>();
    bg->setType(engine::Image::Type::Sliced);
    auto* gift = root->AddComponent<Gift1>();
    gift->Bg = bg;
    gift->GreenBg = Card("shop-bundle-green", Color::FromBytes(0xEC, 0xFB, 0xEF),
                         Color::FromBytes(0xC9, 0xF0, 0xD3), ShellLook::Green);
    gift->PurpleBg = Card("shop-bundle-purple", Color::FromBytes(0xF4, 0xEC, 0xFD),
                          Color::FromBytes(0xDD, 0xCB, 0xF5), Color::FromBytes(0xA9, 0x86, 0xDB));
    gift->GreenGroupSp = Card("shop-row-green", Color(1.f, 1.f, 1.f, 0.85f), Color(0.9f, 1.f, 0.93f, 0.85f),
                              Color::FromBytes(0xA8, 0xE2, 0xB4));
    gift->PurpleGroupSp = Card("shop-row-purple", Color(1.f, 1.f, 1.f, 0.85f),
                               Color(0.96f, 0.92f, 1.f, 0.85f), Color::FromBytes(0xC8, 0xB0, 0xEA));
    // The card starts purple; the green background is just kept in its field.
    bg->setSprite(gift->PurpleBg);
    Transform* t = root->transform();
    gift->BagName = L::Label("BagName", t, "Bundle", L::kButton, kDark, {40.f, 112.f}, {400.f, 50.f});
    gift->BagName->setOutlineWidth(2.f);
    gift->BagName->setOutlineColor(Color::white());
    // Pile and amount hang under one node, so moving DiamondGroup moves both.
    RectTransform* group = Node("DiamondGroup", t, {-250.f, 0.f}, {170.f, 240.f});
    gift->DiamondGroup = group;
    gift->DiamondSp = L::Icon("DiamondSp", group, nullptr, {0.f, 15.f}, {150.f, 150.f});
    gift->Diamond = L::Label("Diamond", group, "0", L::kButton, kDark, {0.f, -85.f}, {170.f, 46.f});
    // Nine cells in three rows against seven in two, built in the same place. Both are left active
    // here, so a choice between them has to be made through these two fields.
    gift->HasLife = RewardRows("HasLife", t, {4, 3, 2}, 52.f);
    gift->NoneLife = RewardRows("NoneLife", t, {4, 3}, 30.f);
    // At x 20 the 328 wide strips reach from -144 to 184, between the coins, which end at -165,
    // and the button, which begins at 192. A wider row would run into the button.
    gift->HasLife->transform()->setLocalPosition({20.f, 0.f, 0.f});
    gift->NoneLife->transform()->setLocalPosition({20.f, 0.f, 0.f});
    engine::Button* buy = L::Primary("BuyBtn", t, "", {262.f, -100.f}, {140.f, 72.f});
    gift->Money =
        L::Label("Money", buy->transform(), "$2.99", L::kBody, Color::white(), {0.f, 3.f}, {124.f, 56.f});
    gift->Money->setOutlineWidth(2.f);
    gift->Money->setOutlineColor(ShellLook::Darker(ShellLook::PrimaryEdge, 0.8f));
    // Just the button buys; the card's background has no handler, so a tap on it starts no
    // purchase.
    DialogParts::Bind(buy, gift, &Gift1::OnClick);
    // Created after the coins, so the ribbon draws over them. It starts hidden and is shown
    // through gift->Title.
    engine::Image* ribbon = L::Block("Title", t, {170.f, 46.f}, {-250.f, 122.f}, kRibbon, 16.f);
    gift->Title = ribbon->gameObject();
    gift->TitleText = L::Label("TitleText", ribbon->transform(), "Sale", L::kSmall, Color::white(),
                               {0.f, 1.f}, {160.f, 40.f});
    ribbon->gameObject()->SetActive(false);
    return root;
}

// Builds Scroll, Viewport and Content inside each other and puts the Shop on the content, next to
// the layout that stacks the two groups. Returns the Shop, not the outer object. DiamondText is
// not set here: a caller with a balance label has to set it, as BuildPage does.
Shop* ShopTemplates::BuildView(Transform* parent, bool isHome, float topInset) {
    RectTransform* scroll = Node("Scroll", parent, {0.f, 0.f}, {0.f, 0.f});
    scroll->setAnchors({0.f, 0.f}, {1.f, 1.f});
    // The rect is stretched over the parent, so the size is a difference. An inset of 150 makes it
    // 150 lower in height and shifts its centre down by 75: the top edge moves down by 150 and the
    // bottom edge stays.
    scroll->setSizeDelta({0.f, -topInset});
    scroll->setAnchoredPosition({0.f, -topInset / 2.f});
    auto* hit = scroll->gameObject()->AddComponent<engine::Image>();
    // The invisible image gives the view something to hit, so a drag that starts in a gap between
    // cards scrolls too.
    hit->setColor(Color::clear());
    RectTransform* viewport = Node("Viewport", scroll, {0.f, 0.f}, {0.f, 0.f});
    viewport->setAnchors({0.f, 0.f}, {1.f, 1.f});
    // Cuts off the cards that have scrolled out of the viewport, so they do not draw over the bar.
    viewport->gameObject()->AddComponent<engine::RectMask2D>();
    RectTransform* content = Node("Content", viewport, {0.f, 0.f}, {720.f, 1200.f});
    content->setAnchors({0.5f, 1.f}, {0.5f, 1.f});
    // Hung by its top edge, the content keeps its beginning in place and grows downwards when its
    // height changes.
    content->setPivot({0.5f, 1.f});
    content->setAnchoredPosition({0.f, 0.f});
    auto* layout = content->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
    layout->spacing = Shop::kChildSpacing;
    layout->padding.top = 20.f;
    layout->childAlignment = engine::TextAnchor::UpperCenter;
    layout->childForceExpandWidth = false;
    layout->childForceExpandHeight = false;
    // The Shop must exist before the groups are built, because both get a pointer to it.
    auto* shop = content->gameObject()->AddComponent<Shop>();
    shop->isHome = isHome;
    shop->isLess = true;
    shop->Layout = layout;
    auto* scroller = scroll->gameObject()->AddComponent<engine::ScrollRect>();
    scroller->setContent(content);
    scroller->setViewport(viewport);
    scroller->setHorizontal(false);
    scroller->setVertical(true);
    // Clamped stops the scrolling at the ends, without pulling past them and springing back.
    scroller->setMovementType(engine::ScrollRect::MovementType::Clamped);

    RectTransform* gifts = Node("GiftGroup", content, {0.f, 0.f}, {680.f, 0.f});
    auto* giftLayout = gifts->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
    // The card's height is taken off, so the distance from one bundle's top to the next is exactly
    // kCellHeight. With another card height the 290 has to follow.
    giftLayout->spacing = GiftGroup::kCellHeight - 290.f;
    giftLayout->childAlignment = engine::TextAnchor::UpperCenter;
    giftLayout->childForceExpandWidth = false;
    giftLayout->childForceExpandHeight = false;
    auto* giftGroup = gifts->gameObject()->AddComponent<GiftGroup>();
    giftGroup->shop = shop;
    // The button is a child of the group itself, so the vertical layout places it in sibling order
    // and the position given here does not last.
    engine::Button* all = L::Secondary("ShowAll", gifts, Tr("strShowAll"), {0.f, 0.f}, {360.f, 84.f});
    DialogParts::Bind(all, giftGroup, &GiftGroup::AllGift);
    giftGroup->Btn = all->gameObject();

    RectTransform* gems = Node("GemsGroup", content, {0.f, 0.f}, {690.f, 0.f});
    auto* grid = gems->gameObject()->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = {212.f, 244.f};
    // The same rule as for the bundles: 244 plus this gap makes one row exactly kRowHeight.
    // Across, three cards would take 3 * 212 + 2 * 20 = 676 of the 690.
    grid->spacing = {20.f, GemsGroup::kRowHeight - 244.f};
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = GemsGroup::kColumns;
    grid->childAlignment = engine::TextAnchor::UpperCenter;
    gems->gameObject()->AddComponent<GemsGroup>()->shop = shop;
    return shop;
}

GameObject* ShopTemplates::BuildPage(Transform* parent) {
    // One value for the bar's height and the view's inset, so the scrolled view begins exactly
    // where the bar ends.
    constexpr float kBar = 150.f;
    GameObject* root = GameObject::CreateUI(kPage, parent);
    Rect(root)->setAnchors({0.f, 0.f}, {1.f, 1.f});
    Rect(root)->setSizeDelta({0.f, 0.f});
    // Child 0: the night background that also takes the taps meant for what lies below.
    RectTransform* back = Node("Background", root->transform(), {0.f, 0.f}, {0.f, 0.f});
    back->setAnchors({0.f, 0.f}, {1.f, 1.f});
    back->gameObject()->AddComponent<engine::Image>()->setColor(kNight);
    // Child 1: the scrolled view, whose content holds the shop.
    Shop* shop = BuildView(root->transform(), false, kBar);
    // Child 2: the bar with the title, the balance and the close button.
    RectTransform* bar = Node("TopBar", root->transform(), {0.f, 0.f}, {0.f, kBar});
    bar->setAnchors({0.f, 1.f}, {1.f, 1.f});
    // Stretched across the width and hung by its top edge, the bar keeps its height of 150 on any
    // screen.
    bar->setPivot({0.5f, 1.f});
    bar->setAnchoredPosition({0.f, 0.f});
    bar->gameObject()->AddComponent<engine::Image>()->setColor(Color::FromBytes(0x1E, 0x28, 0x4A));
    engine::Text* title =
        L::Label("Title", bar, Tr("strTabShop"), L::kTitle, Color::white(), {0.f, -8.f}, {300.f, 64.f});
    title->setOutlineWidth(2.f);
    title->setOutlineColor(kNight);
    engine::Image* pill =
        L::Block("Balance", bar, {190.f, 62.f}, {-225.f, -8.f}, Color(0.f, 0.f, 0.f, 0.35f), 30.f);
    L::Icon("Diamond", pill->transform(), DiamondPile(0), {-70.f, 0.f}, {56.f, 56.f});
    // The balance belongs to the bar, but the Shop inside the scrolled content updates it, so the
    // label is handed over here.
    shop->DiamondText =
        L::Label("DiamondText", pill->transform(), "0", L::kBody, Color::white(), {20.f, 0.f}, {130.f, 48.f});
    DialogParts::Bind(L::Close(bar, {300.f, -8.f}), shop, &Shop::Close);
    return root;
}

// PopUp supplies the root, the panel and the close button; the rest is placed on the panel, whose
// centre is the origin. The time, the amounts and the price are sample texts to be replaced
// through the fields of w.
GameObject* ShopTemplates::BuildBeginnerGift(Transform* parent) {
    Transform* p = nullptr;
    auto* w = PopUp<BeginnerGift>(kBeginnerGift, parent, {620.f, 960.f}, {280.f, 450.f}, &p);
    L::Label("Title", p, Tr("strLimitedPack"), L::kTitle, kDark, {0.f, 410.f}, {480.f, 70.f});
    engine::Image* timer = L::Block("Timer", p, {300.f, 56.f}, {0.f, 340.f}, kRibbon, 28.f);
    L::Icon("Clock", timer->transform(), Clock(), {-118.f, 0.f}, {42.f, 42.f});
    w->TimeText = L::Label("TimeText", timer->transform(), "23:59:59", L::kBody, Color::white(), {18.f, 0.f},
                           {220.f, 48.f});
    w->DiamondSp = L::Icon("DiamondSp", p, nullptr, {0.f, 205.f}, {170.f, 170.f});
    w->DiamondText = L::Label("DiamondText", p, "300", L::kTitle, kDark, {0.f, 95.f}, {300.f, 60.f});
    RectTransform* group = Node("PropGroup", p, {0.f, -70.f}, {540.f, 260.f});
    w->PropGroup = group;
    for (int n = 0; n < 8; ++n) {
        // Two rows of four: x runs -198, -66, 66, 198, and y is 62 for the first four and -68 for
        // the rest. Cell 5 lands at {-66, -68}. At 118 wide the cells leave gaps of 14 across and
        // 12 down.
        const Vector2 at{-198.f + 132.f * static_cast<float>(n % 4), n < 4 ? 62.f : -68.f};
        GameObject* cell =
            L::Block("Cell", group, {118.f, 118.f}, at, Color::FromBytes(0xDD, 0xE4, 0xF3), 20.f)
                ->gameObject();
        // The cells are reached just through PropGroup, so each cell's order matters: icon first,
        // amount second.
        L::Icon("Icon", cell->transform(), nullptr, {0.f, 10.f}, {80.f, 80.f});
        engine::Text* amount =
            L::Label("Amount", cell->transform(), "x2", L::kSmall, kDark, {28.f, -40.f}, {80.f, 32.f});
        amount->setOutlineWidth(2.f);
        amount->setOutlineColor(Color::white());
    }
    engine::Button* buy = L::Primary("BuyBtn", p, "", {0.f, -340.f}, {320.f, 110.f});
    w->Price =
        L::Label("Price", buy->transform(), "$1.99", L::kButton, Color::white(), {0.f, 4.f}, {280.f, 80.f});
    w->Price->setOutlineWidth(2.f);
    w->Price->setOutlineColor(ShellLook::Darker(ShellLook::PrimaryEdge, 0.8f));
    w->BuyBtn = buy->gameObject();
    DialogParts::Bind(buy, w, &BeginnerGift::Buy);
    return w->gameObject();
}

// The upper half shows the eight boosters held, the lower half eight offers to buy. Both halves
// run left to right and top to bottom, and the lists in w are filled in that order.
GameObject* ShopTemplates::BuildProps(Transform* parent) {
    Transform* p = nullptr;
    auto* w = PopUp<WindowProps>(kProps, parent, {660.f, 1080.f}, {300.f, 510.f}, &p);
    L::Label("Title", p, Tr("strBoosterBag"), L::kTitle, kDark, {0.f, 475.f}, {480.f, 70.f});
    L::Label("Held", p, Tr("strYourBoosters"), L::kBody, kGrey, {0.f, 405.f}, {520.f, 40.f});
    engine::Image* bag =
        L::Block("Bag", p, {600.f, 300.f}, {0.f, 240.f}, Color::FromBytes(0xDD, 0xE4, 0xF3), 22.f);
    for (int j = 0; j < 8; ++j) {
        // The columns stand at -216, -72, 72 and 216. Icons and counts lie directly on the bag
        // without a cell of their own, so they belong together just by index: Bag[j] and
        // PropCount[j].
        const Vector2 at{-216.f + 144.f * static_cast<float>(j % 4), j < 4 ? 70.f : -72.f};
        w->Bag.emplace_back(L::Icon("Icon", bag->transform(), nullptr, {at.x, at.y + 12.f}, {90.f, 90.f}));
        engine::Text* count =
            L::Label("Count", bag->transform(), "x0", L::kBody, kDark, {at.x, at.y - 50.f}, {120.f, 36.f});
        w->PropCount.emplace_back(count);
    }
    L::Label("BuyLabel", p, Tr("strBuyFive"), L::kBody, kGrey, {0.f, 50.f}, {520.f, 40.f});
    for (int i = 0; i < 8; ++i) {
        // Columns are 148 apart for offers 136 wide, a gap of 12; rows are 230 apart for a height
        // of 212, a gap of 18.
        const Vector2 at{-222.f + 148.f * static_cast<float>(i % 4), i < 4 ? -95.f : -325.f};
        // Both drawing colours are white so that the colour set on the image next shows as it is,
        // because an image's colour multiplies its sprite.
        engine::Button* offer = L::Button("Offer", p, "", Color::white(), Color::white(), at, {136.f, 212.f});
        offer->gameObject()->GetComponent<engine::Image>()->setColor(ShellLook::PanelBottom);
        auto* item = offer->gameObject()->AddComponent<PropsItem>();
        // The offer's number from 0 to 7, equal to its place in DiamondBuyCount; the two must stay
        // in step.
        item->index = i;
        // Matches the 100 by 100 of the PropSP icon made just below.
        item->PropSize = 100.f;
        Transform* t = offer->transform();
        item->PropSP = L::Icon("PropSP", t, nullptr, {0.f, 40.f}, {100.f, 100.f});
        item->PropText = L::Label("PropText", t, "x5", L::kBody, kDark, {30.f, -22.f}, {80.f, 36.f});
        engine::Image* price = L::Block("Price", t, {124.f, 52.f}, {0.f, -74.f}, ShellLook::Primary, 20.f);
        L::Icon("Diamond", price->transform(), DiamondPile(0), {-42.f, 0.f}, {36.f, 36.f});
        item->DiamondText = L::Label("DiamondText", price->transform(), "600", L::kSmall, Color::white(),
                                     {14.f, 0.f}, {80.f, 40.f});
        item->DiamondText->setOutlineWidth(2.f);
        item->DiamondText->setOutlineColor(ShellLook::Darker(ShellLook::PrimaryEdge, 0.8f));
        DialogParts::Bind(offer, item, &PropsItem::OnClick);
        w->DiamondBuyCount.emplace_back(item);
    }
    return w->gameObject();
}

// BuildView is not registered: it takes two more arguments than a template builder and returns the
// Shop, so screens call it directly.
void ShopTemplates::Register(engine::Engine& engine) {
    engine.RegisterTemplate(kPage, &BuildPage);
    engine.RegisterTemplate(kGems, &BuildGems);
    engine.RegisterTemplate(kGift, &BuildGift);
    engine.RegisterTemplate(kBeginnerGift, &BuildBeginnerGift);
    engine.RegisterTemplate(kProps, &BuildProps);
}

}  // namespace game
