/*
 * Builds the help, account-deletion, leaderboard and lucky-wheel dialogs, and the leaderboard's
 * row, as trees of game objects laid out in code. A dialog builder makes a named root, puts the
 * dialog component on it, adds a panel under its holder, then places labels, pictures and buttons
 * and hands the dialog the parts it has fields for. The local helpers paint sprites or build
 * pieces, such as the row look shared by the ranking rows and the player's own row. Register ties
 * the builders to their template names, and the leaderboard's row pool refers to its row by such a
 * name.
 */
#include "game/content/windows/PlayerDialogTemplates.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/ShapePainter.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/content/level/BoardSprites.h"
#include "game/content/shell/AvatarPictures.h"
#include "game/content/shell/ShellLook.h"
#include "game/content/windows/DialogParts.h"
#include "game/content/windows/WindowLook.h"
#include "game/meta/fortunewheel/FortuneWheelDialog.h"
#include "game/meta/leaderboard/GameObjectPool.h"
#include "game/meta/leaderboard/LeaderboardDialog.h"
#include "game/meta/leaderboard/LeaderboardInnerPanel.h"
#include "game/meta/leaderboard/LeaderboardPanel.h"
#include "game/meta/leaderboard/LeaderboardRowView.h"
#include "game/meta/leaderboard/MyLeaderBoardRowView.h"
#include "game/meta/settings/DeletingAccount.h"
#include "game/meta/settings/HelpIndex.h"
#include "game/meta/settings/ScrollRectHorHelp.h"
#include "game/meta/settings/ScrollRectVerHelp.h"
#include "game/meta/settings/WindowHelp.h"
#include "game/services/data/InventoryItemType.h"
#include "game/services/translation/TranslationHelper.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::ShapePainter;
using engine::SpritePtr;
using engine::Transform;
using engine::Vector2;

using L = WindowLook;
const Color kDark = ShellLook::TextDark;
const Color kGrey = ShellLook::TextSecondary;
// Same colour as the shell's close button; the delete button takes it as its face and a darker
// shade of it beside it.
const Color kDanger = ShellLook::Close;

// A radius of 14 in a 32 pixel square leaves 2 clear pixels on each side, so the circle's edge is
// not cut off by the sprite.
SpritePtr Dot(Color c) {
    ShapePainter p(32, 32);
    p.FillCircle({16, 16}, 14, c);
    return p.MakeSprite();
}
// The two dot painters take no arguments so that they can be handed to P::Registered as functions,
// next to the name of their sprite.
SpritePtr DotOn() {
    return Dot(ShellLook::Secondary);
}
SpritePtr DotOff() {
    return Dot(ShellLook::PanelBorder);
}

using P = DialogParts;

// One help page: its title, a picture and the text, in a column that scrolls when it is longer than
// the page.
void HelpPage(Transform* strip, int page, int number, SpritePtr picture) {
    // Pages lie 640 apart, and a higher page number lies further left: page 2 is at x = -1280 and
    // page -1 at x = 640. A page is 600 wide, so the neighbour of a centred page begins at 340,
    // outside the viewport's edge at 300. The number, from 1 up, is separate from the page: it
    // names the object and picks the strHelpTitle and strHelpBody texts.
    GameObject* view = P::Empty("Page" + std::to_string(number), strip,
                                {-640.f * static_cast<float>(page), 0.f}, {600.f, 700.f});
    view->AddComponent<engine::RectMask2D>();
    view->AddComponent<engine::Image>()->setColor(Color::clear());
    // The column is 900 high in a 700 high page, which leaves 200 to scroll. That height is fixed
    // here and does not follow the length of the text.
    GameObject* column = P::Empty("Column", view->transform(), {0.f, 0.f}, {600.f, 900.f});
    RectTransform* rect = P::Rect(column);
    // Anchors and pivot both sit at the top centre, so position zero means the column's top edge
    // meets the page's top edge. The position is set after them because it is measured between the
    // anchor and the pivot.
    rect->setAnchors({0.5f, 1.f}, {0.5f, 1.f});
    rect->setPivot({0.5f, 1.f});
    rect->setAnchoredPosition({0.f, 0.f});
    const std::string n = std::to_string(number);
    // Offsets count from the middle of the column, whose top is at 450. The heading covers 435 to
    // 375, the picture's back 350 to 150 and the body 130 to -390, so a change to one height means
    // moving the parts below it.
    L::Label("Heading", column->transform(), P::Tr(("strHelpTitle" + n).c_str()), L::kTitle - 8, kDark,
             {0.f, 405.f}, {560.f, 60.f});
    L::Block("PictureBack", column->transform(), {200.f, 200.f}, {0.f, 250.f}, ShellLook::NightTop, 40.f);
    L::Icon("Picture", column->transform(), std::move(picture), {0.f, 250.f}, {150.f, 150.f});
    engine::Text* text = L::Label("Body", column->transform(), P::Tr(("strHelpBody" + n).c_str()), L::kBody,
                                  kGrey, {0.f, -130.f}, {560.f, 520.f}, false);
    text->setAlignment(engine::TextAnchor::UpperCenter);
    // The text keeps its body size instead of shrinking to fit its box; scrolling is what makes
    // room for longer pages.
    text->setResizeTextForBestFit(false);
    auto* scroll = view->AddComponent<ScrollRectVerHelp>();
    scroll->setContent(rect);
    scroll->setViewport(P::Rect(view));
    // Only up and down movement belongs to the page; sideways movement between pages belongs to
    // the ScrollRectHorHelp that BuildHelp puts on the surrounding viewport.
    scroll->setHorizontal(false);
    scroll->setVertical(true);
}

// A medal for the first three ranks: gold, silver, bronze, with a star.
SpritePtr Medal(Color face) {
    // Painted from back to front: the two ribbon tails, a darker disc as the rim, the face, then
    // the star. The face is smaller than the rim and 2 pixels higher, which leaves a thicker dark
    // edge below. In the painter y grows downwards, so the tails at y = 94 hang under the disc.
    ShapePainter p(96, 96);
    p.FillPolygon({{30, 50}, {46, 50}, {36, 94}, {22, 86}}, ShellLook::Secondary);
    p.FillPolygon({{50, 50}, {66, 50}, {74, 86}, {60, 94}}, ShellLook::Red);
    p.FillCircle({48, 40}, 36, ShellLook::Darker(face, 0.7f));
    p.FillCircle({48, 38}, 31, face);
    std::vector<Vector2> star;
    // Ten corners in steps of 36 degrees alternate between radius 18 and radius 8, which gives
    // five points. The start at -90 degrees puts the first tip straight up: i = 0 gives (48, 21),
    // and i = 1 gives about (52.7, 32.5), the first inner corner.
    for (int i = 0; i < 10; ++i) {
        const float r = i % 2 == 0 ? 18.f : 8.f;
        const float a = -1.5707963f + static_cast<float>(i) * 0.6283185f;
        star.push_back({48.f + r * std::cos(a), 39.f + r * std::sin(a)});
    }
    p.FillPolygon(star, Color(1.f, 1.f, 1.f, 0.85f));
    return p.MakeSprite();
}
SpritePtr GoldMedal() {
    return Medal(WindowLook::Gold);
}
SpritePtr SilverMedal() {
    return Medal(Color::FromBytes(0xC3, 0xCC, 0xDD));
}
SpritePtr BronzeMedal() {
    return Medal(Color::FromBytes(0xD9, 0x8A, 0x4E));
}

// Used for the ranking rows' texts, which are filled in later with data; labels with fixed
// translated strings call L::Label directly and keep its rich text setting.
engine::Text* Plain(const char* name, Transform* parent, const std::string& text, int size, Color color,
                    Vector2 pos, Vector2 box, bool bold = true) {
    engine::Text* label = L::Label(name, parent, text, size, color, pos, box, bold);
    // Other players' texts are shown as they stand, never as markup.
    label->setSupportRichText(false);
    return label;
}

// The parts a ranking row and the player's fixed row share: back, highlight, avatar, name, stars, level.
struct RowParts {
    // Plain pointers to objects that RowLook has just built under the row. They let each caller
    // copy the parts into the fields of its own view, and they are of use only as long as that row
    // exists.
    engine::Image* avatar;
    engine::Text* name;
    engine::Text* stars;
    engine::Text* level;
    GameObject* filter;
    GameObject* starGroup;
};

// Lays out the columns of a 620 wide row, leaving the rank column at x = -262 to the caller. From
// left to right the avatar covers -220 to -136, the name -125 to 105, the star group 105 to 215
// and the level 218 to 298. The name and the stars touch, so widening either one makes them
// overlap.
RowParts RowLook(Transform* row, Color back) {
    RowParts parts{};
    L::Block("Back", row, {620.f, 108.f}, {0.f, 0.f}, back, 22.f);
    // Same size and place as the back and added after it, so while it is active the back's own
    // colour is hidden. It is returned active; a caller that wants the plain back must switch it
    // off.
    parts.filter =
        L::Block("GreenFilter", row, {620.f, 108.f}, {0.f, 0.f}, Color::FromBytes(0xD7, 0xF3, 0xDD), 22.f)
            ->gameObject();
    parts.avatar = L::Icon("Avatar", row, AvatarPictures::Get(0), {-178.f, 0.f}, {84.f, 84.f});
    parts.name = Plain("Name", row, "", L::kBody, kDark, {-10.f, 0.f}, {230.f, 50.f});
    parts.name->setAlignment(engine::TextAnchor::MiddleLeft);
    // Star and count sit under one parent, so that switching this object off hides both together.
    GameObject* starGroup = P::Empty("LeagueLevel", row, {160.f, 0.f}, {110.f, 60.f});
    L::Icon("Star", starGroup->transform(), L::StarSprite(true), {-32.f, 0.f}, {40.f, 40.f});
    parts.stars =
        Plain("Stars", starGroup->transform(), "0", L::kSmall + 2, kDark, {22.f, 0.f}, {70.f, 40.f});
    parts.starGroup = starGroup;
    L::Block("LevelBack", row, {80.f, 54.f}, {258.f, 0.f}, ShellLook::Secondary, 18.f);
    parts.level = Plain("Level", row, "0", L::kSmall + 2, Color::white(), {258.f, 0.f}, {72.f, 44.f});
    return parts;
}

// Builds one row for the list. The row is 120 high while its back is 108, so rows stacked edge to
// edge still show a gap of 12.
GameObject* BuildRow(Transform* parent) {
    GameObject* root = P::Empty("LeaderboardRow", parent, {}, {620.f, 120.f});
    auto* row = root->AddComponent<LeaderboardRowView>();
    const RowParts parts = RowLook(root->transform(), Color::FromBytes(0xF1, 0xF4, 0xFA));
    row->GreenFilter = parts.filter;
    row->AvatarImage = parts.avatar;
    row->NameText = parts.name;
    row->LeagueLevelGo = parts.starGroup;
    row->LeagueLevelText = parts.stars;
    row->LevelText = parts.level;
    // The medal picture and the rank number share the same spot at x = -262. The picture starts
    // without a sprite and the number with an empty text, so a new row shows no rank until it is
    // filled.
    row->SpecialOrder = L::Icon("SpecialOrder", root->transform(), nullptr, {-262.f, 0.f}, {64.f, 64.f});
    // The order matters: index 0 is gold for rank 1, index 1 silver and index 2 bronze.
    row->SpecialOrderSprites = {P::Registered("rank-medal-1", GoldMedal),
                                P::Registered("rank-medal-2", SilverMedal),
                                P::Registered("rank-medal-3", BronzeMedal)};
    row->Order = Plain("Order", root->transform(), "", L::kBody, kGrey, {-262.f, 0.f}, {80.f, 50.f});
    row->VersionInfoText =
        Plain("VersionInfo", root->transform(), "", 14, kGrey, {-10.f, -38.f}, {230.f, 22.f}, false);
    return root;
}

// The wheel: eight sectors in the bricks' colours, a white rim and a hub.
SpritePtr WheelDisc() {
    static const Color sectors[] = {ShellLook::Teal,      ShellLook::Yellow, ShellLook::Red,
                                    ShellLook::Secondary, ShellLook::Green,  ShellLook::Orange,
                                    ShellLook::Magenta,   ShellLook::Violet};
    // Everything is measured from the centre of a 512 pixel square. The white disc of radius 254
    // shows as a rim around the grey one of 246, and the sectors stop at 236, so a thin grey ring
    // stays visible between them.
    constexpr float c = 256.f;
    constexpr float r = 236.f;
    ShapePainter p(512, 512);
    p.FillCircle({c, c}, 254.f, Color::white());
    p.FillCircle({c, c}, 246.f, ShellLook::PanelBorder);
    // Each sector spans 45 degrees, starting at k * 45: sector 0 covers 0 to 45, sector 1 covers
    // 45 to 90. The loop bound of 8 must match the number of colours in the array above.
    for (int k = 0; k < 8; ++k) {
        std::vector<Vector2> pie{{c, c}};
        // The arc is drawn as 12 straight steps of 3.75 degrees, which takes 13 points. Including
        // i = 12 puts the last point on the next sector's first edge, so no gap is left between
        // neighbours.
        for (int i = 0; i <= 12; ++i) {
            const float a = (static_cast<float>(k) + static_cast<float>(i) / 12.f) * 0.7853982f;
            pie.push_back({c + r * std::cos(a), c + r * std::sin(a)});
        }
        p.FillPolygon(pie, sectors[k]);
        // The pale spot sits on the sector's middle line, 150 from the centre. For sector 0 that
        // is 22.5 degrees, or about (394.6, 313.4).
        const float mid = (static_cast<float>(k) + 0.5f) * 0.7853982f;
        p.FillCircle({c + 150.f * std::cos(mid), c + 150.f * std::sin(mid)}, 26.f,
                     Color(1.f, 1.f, 1.f, 0.35f));
    }
    // The hub is painted last because all eight sectors meet at the centre and would otherwise
    // cover it.
    p.FillCircle({c, c}, 44.f, Color::white());
    p.FillCircle({c, c}, 34.f, WindowLook::Gold);
    return p.MakeSprite();
}

// Shown at 600 units, twice its painted size, so the dark disc reaches 290 from the centre. The
// wheel covers the inner 250, and the ring left outside it is where the bulbs go.
SpritePtr WheelBack() {
    ShapePainter p(300, 300);
    p.FillCircle({150, 150}, 149.f, ShellLook::PanelBorder);
    p.FillCircle({150, 150}, 145.f, ShellLook::NightTop);
    return p.MakeSprite();
}

SpritePtr Peg() {
    ShapePainter p(32, 32);
    p.FillCircle({16, 16}, 15.f, ShellLook::Darker(ShellLook::PanelBorder, 0.7f));
    p.FillCircle({16, 15}, 12.f, Color::white());
    return p.MakeSprite();
}

// A translucent glow, the lit body and a small highlight up and to the left, painted in that order
// so that each lies on the one before.
SpritePtr Bulb() {
    ShapePainter p(40, 40);
    p.FillCircle({20, 20}, 19.f, Color(1.f, 0.85f, 0.3f, 0.35f));
    p.FillCircle({20, 20}, 12.f, Color::FromBytes(0xFF, 0xE8, 0x8A));
    p.FillCircle({17, 16}, 4.f, Color::white());
    return p.MakeSprite();
}

// A triangle with its tip at the bottom, drawn twice: the larger, darker one remains visible as an
// outline around the smaller one.
SpritePtr Pointer() {
    ShapePainter p(80, 96);
    p.FillPolygon({{4, 6}, {76, 6}, {40, 92}}, ShellLook::Darker(ShellLook::Close, 0.7f));
    p.FillPolygon({{12, 12}, {68, 12}, {40, 80}}, ShellLook::Close);
    return p.MakeSprite();
}

}  // namespace

GameObject* PlayerDialogTemplates::BuildFortuneWheel(Transform* parent) {
    GameObject* root = L::Root(kFortuneWheel, parent);
    auto* d = P::MakeDialog<FortuneWheelDialog>(root);
    // The canvas is looked up on the root, so it must already be there from the calls above.
    d->ButtonCanvas = root->GetComponent<engine::Canvas>();
    Transform* panel = L::Panel(P::Holder(root), {660.f, 940.f})->transform();
    L::Label("Title", panel, P::Tr("strLuckyWheel"), L::kTitle, kDark, {0.f, 410.f}, {480.f, 70.f});
    engine::Button* close = L::Close(panel, {300.f, 440.f});
    // The flag is the answer the button gives the dialog. In these builders the close and cancel
    // buttons pass false, and only the delete button passes true.
    P::BindBase(close, d, false);
    d->CloseButton = close;
    // Height of the wheel's centre on the panel. The back, the bulbs, the wheel and the arrow all
    // count from it, so they move together when it changes.
    constexpr float kWheelY = 40.f;
    L::Icon("WheelBack", panel, P::Registered("wheel-back", WheelBack), {0.f, kWheelY}, {600.f, 600.f});
    const SpritePtr bulb = P::Registered("wheel-bulb", Bulb);
    // Sixteen bulbs, 22.5 degrees apart, stand 276 from the centre. Each is 36 wide and so covers
    // 258 to 294, between the wheel's edge at 250 and the back's edge at 300. They are children of
    // the panel, so they stay still when the wheel turns.
    for (int i = 0; i < 16; ++i) {
        const float a = static_cast<float>(i) * 0.3926991f;
        engine::Image* image = L::Icon(("Bulb" + std::to_string(i)).c_str(), panel, bulb,
                                       {276.f * std::cos(a), kWheelY + 276.f * std::sin(a)}, {36.f, 36.f});
        d->Bulbs.emplace_back(image);
    }
    engine::Image* wheel =
        L::Icon("Wheel", panel, P::Registered("wheel-disc", WheelDisc), {0.f, kWheelY}, {500.f, 500.f});
    d->Wheel = P::Rect(wheel->gameObject());
    const SpritePtr peg = P::Registered("wheel-peg", Peg);
    // The pegs are children of the wheel and turn with it. They stand at multiples of 45 degrees,
    // on the borders between the sectors. The disc is painted at 512 and shown at 500, so its
    // sectors end at about 230, and pegs centred at 226 sit on that edge.
    for (int k = 0; k < 8; ++k) {
        const float a = static_cast<float>(k) * 0.7853982f;
        engine::Image* pin = L::Icon(("Peg" + std::to_string(k)).c_str(), wheel->transform(), peg,
                                     {226.f * std::cos(a), 226.f * std::sin(a)}, {25.f, 25.f});
        d->Colliders.emplace_back(P::Rect(pin->gameObject()));
    }
    // The arrow hangs from the panel, not from the wheel, so it keeps its place above the spinning
    // disc. Its tip ends about 223 above the wheel's centre, inside the band of 213.5 to 238.5
    // that the pegs pass through. Changing the 262, the arrow's size or the pegs' radius changes
    // how far they overlap.
    d->Arrow = P::Rect(
        L::Icon("Arrow", panel, P::Registered("wheel-pointer", Pointer), {0.f, kWheelY + 262.f}, {70.f, 84.f})
            ->gameObject());
    engine::Button* stop = L::Primary("Stop", panel, P::Tr("strStop"), {0.f, -355.f}, {300.f, 100.f});
    P::Bind(stop, d, &FortuneWheelDialog::StopWheel);
    d->StopWheelButton = stop;
    // An empty layer of full canvas size, beside the panel under the same holder. It starts
    // inactive, so nothing placed in it shows until it is switched on.
    GameObject* claim = P::Empty("ClaimCanvas", P::Holder(root), {}, {720.f, 1280.f});
    claim->SetActive(false);
    d->ClaimCanvas = claim;
    return root;
}

// Gives the local BuildRow a public name that Register can bind to the row's template.
GameObject* PlayerDialogTemplates::BuildLeaderboardRow(Transform* parent) {
    return BuildRow(parent);
}

GameObject* PlayerDialogTemplates::BuildLeaderboard(Transform* parent) {
    GameObject* root = L::Root(kLeaderboard, parent);
    auto* dialog = P::MakeDialog<LeaderboardDialog>(root);
    dialog->DialogCanvasRect = P::Rect(root);
    Transform* panel = L::Panel(P::Holder(root), {680.f, 1160.f})->transform();
    L::Label("Title", panel, P::Tr("strLeaderboard"), L::kTitle, kDark, {0.f, 520.f}, {480.f, 70.f});
    P::BindBase(L::Close(panel, {310.f, 550.f}), dialog, false);
    // The click handlers below capture this reference instead of the bare pointer and test what
    // get() returns, so a click does nothing once the dialog can no longer be reached.
    engine::Ref<LeaderboardDialog> self(dialog);

    GameObject* tabs = P::Empty("InnerPanelHolder", panel, {0.f, 440.f}, {640.f, 72.f});
    dialog->InnerPanelHolder = tabs;
    const char* tabKeys[] = {"strGlobal", "strLocal", "strFriends", "strLastSeason"};
    // Tabs are spaced 158 apart around the middle, at x = -237, -79, 79 and 237; at 150 wide they
    // leave gaps of 8. A tab's index is also the index of its panel in the loop further down, so
    // both must keep the same order.
    for (int i = 0; i < 4; ++i) {
        engine::Button* tab = L::Secondary(tabKeys[i], tabs->transform(), P::Tr(tabKeys[i]),
                                           {(static_cast<float>(i) - 1.5f) * 158.f, 0.f}, {150.f, 68.f});
        if (engine::Transform* label = tab->transform()->Find("Text")) {
            auto* text = label->gameObject()->GetComponent<engine::Text>();
            text->setFontSize(L::kSmall);
            // The upper limit for automatic sizing is lowered together with the font size;
            // otherwise a short label could be fitted at a larger size than its neighbours.
            text->setResizeTextMaxSize(L::kSmall);
        }
        tab->onClick.Subscribe(dialog, [self, i] {
            if (LeaderboardDialog* d = self.get()) {
                // The last tab, index 3, opens last season through its own call; the other three
                // pass their index to OnTabSelected.
                i == 3 ? d->OpenLastSeason() : d->OnTabSelected(i);
            }
        });
    }

    // The pool hangs from the root, outside the panels, and RowTemplate holds the name that
    // Register binds to BuildLeaderboardRow. The name must be the same in both places for the pool
    // to get this row.
    GameObject* pool = P::Empty("RowPool", root->transform(), {}, {});
    auto* rows = pool->AddComponent<GameObjectPool>();
    rows->RowTemplate = kLeaderboardRow;
    // Four areas of the same size and place, one for each tab. Only the first has a scrolling list
    // and the row pool; the others are plain inner panels.
    for (int i = 0; i < 4; ++i) {
        GameObject* area = P::Empty("Panel" + std::to_string(i), panel, {0.f, -20.f}, {640.f, 820.f});
        LeaderboardInnerPanel* inner = nullptr;
        if (i == 0) {
            auto* global = area->AddComponent<LeaderboardPanel>();
            global->LeaderboardRowViewPool = rows;
            GameObject* view = P::Empty("Viewport", area->transform(), {}, {640.f, 820.f});
            view->AddComponent<engine::RectMask2D>();
            view->AddComponent<engine::Image>()->setColor(Color::clear());
            // The content starts with no height and is pinned by its top edge, so it grows
            // downwards from the top of the viewport when it is given one.
            GameObject* content = P::Empty("Content", view->transform(), {}, {640.f, 0.f});
            RectTransform* c = P::Rect(content);
            c->setAnchors({0.5f, 1.f}, {0.5f, 1.f});
            c->setPivot({0.5f, 1.f});
            c->setAnchoredPosition({0.f, 0.f});
            auto* scroll = view->AddComponent<engine::ScrollRect>();
            scroll->setContent(c);
            scroll->setViewport(P::Rect(view));
            scroll->setHorizontal(false);
            scroll->setVertical(true);
            global->ScrollContent = c;
            global->IlvoLoadingGo =
                L::Icon("Loading", area->transform(), L::Sprite("window-glow"), {0.f, 0.f}, {160.f, 160.f})
                    ->gameObject();
            dialog->GlobalPanel = global;
            inner = global;
        } else {
            inner = area->AddComponent<LeaderboardInnerPanel>();
        }
        // The loop index is cast straight to the enum, so the order of LeaderboardPanelType must
        // agree with the order of the tabs.
        inner->PanelType = static_cast<LeaderboardPanelType>(i);
        inner->NoConnectionWarningGo =
            L::Label("NoConnection", area->transform(), P::Tr("strLeaderboardEmpty"), L::kBody, kGrey,
                     {0.f, 0.f}, {560.f, 120.f}, false)
                ->gameObject();
        inner->NoConnectionWarningGo->SetActive(false);
        // Only the last-season area gets a button back, since it is opened by OpenLastSeason and
        // left by CloseLastSeason rather than through OnTabSelected.
        if (i == 3) {
            engine::Button* back =
                L::Secondary("Back", area->transform(), P::Tr("strGlobal"), {0.f, 380.f}, {220.f, 64.f});
            back->onClick.Subscribe(dialog, [self] {
                if (LeaderboardDialog* d = self.get()) {
                    d->CloseLastSeason();
                }
            });
        }
        dialog->InnerPanels.emplace_back(inner);
    }

    // The player's own row is a child of the panel, not of the scrolled content, so it stays in
    // place while the list moves. It covers -555 to -435, just below the areas, which end at -430.
    GameObject* mine = P::Empty("MyRow", panel, {0.f, -495.f}, {620.f, 120.f});
    auto* myRow = mine->AddComponent<MyLeaderBoardRowView>();
    const RowParts parts = RowLook(mine->transform(), Color::FromBytes(0xD7, 0xF3, 0xDD));
    // The back of this row already has the filter's green, so the filter would add nothing.
    parts.filter->SetActive(false);
    myRow->Avatar = parts.avatar;
    myRow->Name = parts.name;
    myRow->StarCount = parts.stars;
    myRow->Level = parts.level;
    myRow->Rank = Plain("Rank", mine->transform(), "", L::kBody, kDark, {-262.f, 0.f}, {84.f, 50.f});
    // GlobalPanel was set in the first pass of the loop above, so this line has to come after it.
    // The row starts hidden.
    dialog->GlobalPanel->MyRow = myRow;
    mine->SetActive(false);
    return root;
}

GameObject* PlayerDialogTemplates::BuildHelp(Transform* parent) {
    GameObject* root = L::Root(kHelp, parent);
    P::MakeDialog<WindowHelp>(root);
    auto* dialog = root->GetComponent<WindowHelp>();
    Transform* panel = L::Panel(P::Holder(root), {660.f, 1000.f})->transform();
    L::Label("Title", panel, P::Tr("strHowToPlay"), L::kTitle, kDark, {0.f, 430.f}, {520.f, 70.f});
    P::BindBase(L::Close(panel, {300.f, 470.f}), dialog, false);
    // The window through which one page shows; its mask cuts off the neighbouring pages on the
    // strip.
    GameObject* viewport = P::Empty("Viewport", panel, {0.f, -10.f}, {600.f, 700.f});
    viewport->AddComponent<engine::RectMask2D>();
    viewport->AddComponent<engine::Image>()->setColor(Color::clear());
    GameObject* strip = P::Empty("Content", viewport->transform(), {0.f, 0.f}, {600.f, 700.f});
    // Pages 2, 1, 0, -1 from left to right; page 2 is the first one shown.
    // The board's own ball, and its brick painted for the picture's size.
    auto& registry = engine::Engine::Get().GetSystem<engine::SpriteRegistry>();
    // One picture for each page, in reading order. The loops for pages and dots also count to 4,
    // so adding a page means changing all three and providing its title and body texts.
    const SpritePtr pictures[] = {registry.Get("nei-qiu1"), BoardSprites::BrickPicture(9, 3.f),
                                  L::ItemSprite(InventoryItemType::Hammer), L::StarSprite(true)};
    for (int i = 0; i < 4; ++i) {
        // Counts down from the first page while the text number counts up: i = 0 builds page 2
        // with text 1, i = 3 builds page -1 with text 4. Page p is centred when the strip stands
        // at x = 640 * p, which is 1280 for page 2.
        HelpPage(strip->transform(), ScrollRectHorHelp::kFirstPage - i, i + 1, pictures[i]);
    }
    auto* pages = viewport->AddComponent<ScrollRectHorHelp>();
    pages->setContent(P::Rect(strip));
    pages->setViewport(P::Rect(viewport));
    GameObject* dots = P::Empty("HelpIndex", panel, {0.f, -400.f}, {200.f, 30.f});
    auto* index = dots->AddComponent<HelpIndex>();
    index->On = P::Registered("help-dot-on", DotOn);
    index->Off = P::Registered("help-dot-off", DotOff);
    // The dots stand at x = -66, -22, 22 and 66, one for each page, and all begin with the unlit
    // picture; the index component holds both pictures.
    for (int n = 0; n < 4; ++n) {
        L::Icon(("Dot" + std::to_string(n)).c_str(), dots->transform(), index->Off,
                {(static_cast<float>(n) - 1.5f) * 44.f, 0.f}, {26.f, 26.f});
    }
    return root;
}

GameObject* PlayerDialogTemplates::BuildDeletingAccount(Transform* parent) {
    GameObject* root = L::Root(kDeletingAccount, parent);
    auto* dialog = P::MakeDialog<DeletingAccount>(root);
    Transform* panel = L::Panel(P::Holder(root), {600.f, 600.f})->transform();
    L::Label("Title", panel, P::Tr("strDeleteAccount"), L::kTitle, kDark, {0.f, 225.f}, {480.f, 70.f});
    P::BindBase(L::Close(panel, {270.f, 270.f}), dialog, false);
    L::Icon("Warning", panel, L::ItemSprite(InventoryItemType::Tnt), {0.f, 95.f}, {120.f, 120.f});
    L::Label("Body", panel, P::Tr("strDeleteAccountBody"), L::kBody - 2, kGrey, {0.f, -45.f}, {520.f, 150.f},
             false);
    // The one button here that answers true. This builder only wires up that answer; the close
    // button and Cancel both answer false, so leaving by either is the same to the dialog.
    P::BindBase(L::Button("Delete", panel, P::Tr("strDelete"), kDanger, ShellLook::Darker(kDanger, 0.7f),
                          {-130.f, -210.f}, {230.f, 96.f}),
                dialog, true);
    P::BindBase(L::Secondary("Cancel", panel, P::Tr("strCancel"), {130.f, -210.f}, {230.f, 96.f}), dialog,
                false);
    return root;
}

// Must run before one of these templates is asked for by name. The four dialogs use the same
// constant here and as the name of their root, and the row is registered too because the pool
// refers to it by name.
void PlayerDialogTemplates::Register(engine::Engine& engine) {
    engine.RegisterTemplate(kHelp, &PlayerDialogTemplates::BuildHelp);
    engine.RegisterTemplate(kDeletingAccount, &PlayerDialogTemplates::BuildDeletingAccount);
    engine.RegisterTemplate(kLeaderboard, &PlayerDialogTemplates::BuildLeaderboard);
    engine.RegisterTemplate(kFortuneWheel, &PlayerDialogTemplates::BuildFortuneWheel);
    engine.RegisterTemplate(kLeaderboardRow, &PlayerDialogTemplates::BuildLeaderboardRow);
}

}  // namespace game
