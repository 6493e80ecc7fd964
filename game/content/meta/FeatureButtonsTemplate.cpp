/*
 * Builds the feature buttons beside the map and the tutorial overlay above the page. Build makes
 * two columns, fills them through the Button template, which hands each button component pointers
 * to its light, timer and red dot, and then gives the finished buttons to the tutorial component.
 * The columns hang on the map page and so move with it, while the mask hangs on the home root and
 * covers the whole page. Child order matters here: it sets the places in a column, and the parts
 * of a button are also reached by index.
 */
#include "game/content/meta/FeatureButtonsTemplate.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/ShapePainter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "game/content/meta/HomePageTemplate.h"
#include "game/content/meta/UiParts.h"
#include "game/content/shell/ShellLook.h"
#include "game/content/windows/WindowLook.h"
#include "game/meta/home/AutoPopup.h"
#include "game/meta/home/BeginnerGiftBtn.h"
#include "game/meta/home/FeatureColumn.h"
#include "game/meta/home/HowToActivity.h"
#include "game/meta/home/PassBtn.h"
#include "game/meta/home/SignBtn.h"
#include "game/meta/home/TaskBtn.h"
#include "game/meta/home/TurnBtn.h"
#include "game/meta/home/VIPBtn.h"
#include "game/meta/home/WinningStreakBtn.h"
#include "game/services/translation/TranslationHelper.h"

namespace game {

namespace {

using engine::Color;
using engine::RectTransform;
using engine::Vector2;

constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr float kSize = FeatureButtonsTemplate::kButtonSize;
// A column is as wide as its widest part, the name and timer under the badge, and keeps the page's side
// margin; the map's road keeps clear of it (MapLayout::kSwing).
constexpr float kColumnWidth = kSize + 12.f;
// The column's centre, measured from the page's side: with a 96 button the column is 108 wide, so
// the centre is at 24 + 54 = 78 and the outer edge stays 24 from the side.
constexpr float kColumnX = 24.f + kColumnWidth / 2.f;

// What differs between the buttons: the object's name, the character drawn as its icon, the
// translation key of its caption and the badge colour.
struct Look {
    const char* name;
    const char* glyph;
    const char* key;
    Color colour;
};

// A decorative picture from a ready sprite rather than a registry name. It takes no raycasts, so a
// tap on it falls through to what lies beneath, such as the button's own hit image.
engine::Image* Plain(const char* name, engine::Transform* parent, engine::SpritePtr sprite, Vector2 at,
                     Vector2 size) {
    engine::Image* image = UiParts::Picture(name, parent, "", kCentre, at, size);
    image->setSprite(std::move(sprite));
    image->setRaycastTarget(false);
    return image;
}

// A button: child 0 its light (glow, then two rings of sparks that take turns), 1 the badge with its
// icon, 2 the name (hidden while the unlock tutorial lifts the button), 3 the timer, 4 the red dot.
template <typename T>
T* Button(engine::Transform* column, const Look& look) {
    RectTransform* rect = UiParts::Rect(look.name, column, kCentre, {0.f, 0.f}, {kColumnWidth, kSize + 64.f});
    // A transparent image still catches taps, which makes the whole rect, caption included, the
    // button's touch area.
    auto* hit = rect->gameObject()->AddComponent<engine::Image>();
    hit->setColor(Color::clear());
    rect->gameObject()->AddComponent<engine::Button>();
    auto* button = rect->gameObject()->AddComponent<T>();

    engine::Image* light =
        Plain("Light", rect, WindowLook::Sprite("window-glow"), {0.f, 10.f}, {230.f, 230.f});
    for (int ring = 0; ring < 2; ++ring) {
        RectTransform* sparks = UiParts::Rect(ring == 0 ? "SparksA" : "SparksB", light->transform(), kCentre,
                                              {0.f, 0.f}, {10.f, 10.f});
        for (int k = 0; k < 4; ++k) {
            // The first ring has its sparks at 0, 90, 180 and 270 degrees, the second at 45, 135,
            // 225 and 315, so the second fills the gaps of the first. For ring 1 and k = 1 the
            // angle is 135 degrees and the spark sits near (-61, 61).
            const float angle = (ring * 45.f + k * 90.f) * 3.14159265f / 180.f;
            Plain("Spark", sparks, WindowLook::Sprite("window-spark"),
                  {86.f * std::cos(angle), 86.f * std::sin(angle)}, {26.f, 26.f});
        }
        // The first ring starts on and the second off, ready to be swapped.
        sparks->gameObject()->SetActive(ring == 0);
    }
    // Hiding the parent hides both rings with it, whatever their own active flags are.
    light->gameObject()->SetActive(false);
    button->Light = light->gameObject();

    // A corner radius of half the side turns the square block into a circle.
    engine::Image* badge =
        WindowLook::Block("Badge", rect, {kSize, kSize}, {0.f, 18.f}, look.colour, kSize / 2.f);
    engine::Text* glyph = UiParts::Label("Icon", badge->transform(), look.glyph, 54, kCentre, {0.f, 2.f},
                                         {kSize - 10.f, kSize - 10.f});
    glyph->setOutlineColor(Color{0.f, 0.f, 0.f, 0.35f});

    // The caption spans -79 to -49 in height and the timer below spans -49 to -15, so they meet
    // without overlapping; the timer covers the foot of the badge, whose lower edge is at -30.
    UiParts::Label("Name", rect, TranslationHelper::Instance().GetTextValue(look.key), 22, kCentre,
                   {0.f, -64.f}, {kColumnWidth, 30.f});
    engine::Image* time = WindowLook::Block("TimeObj", rect, {kColumnWidth - 4.f, 34.f}, {0.f, -32.f},
                                            Color{0.04f, 0.06f, 0.14f, 0.85f}, 17.f);
    button->TimeText = UiParts::Label("TimeText", time->transform(), "", 22, kCentre, {0.f, 0.f},
                                      {kColumnWidth - 10.f, 30.f});
    time->gameObject()->SetActive(false);
    button->TimeObj = time->gameObject();

    // Centred at (40, 58), 8 in from the upper right corner of the badge's bounding square at (48,
    // 66).
    engine::Image* dot =
        Plain("RedDot", rect, engine::ShapePainter::CircleSprite(32, ShellLook::Close, 3.f, Color::white()),
              {kSize / 2.f - 8.f, kSize / 2.f + 10.f}, {32.f, 32.f});
    dot->gameObject()->SetActive(false);
    button->RedDot = dot->gameObject();

    return button;
}

// Only the sign of x counts: negative gives the left column, anything else the right one, mirrored
// about the page's middle.
RectTransform* Column(const char* name, engine::Transform* page, float x) {
    const bool left = x < 0.f;
    // The right column starts lower, under the map's return button.
    const float top = HomePageTemplate::kTopBarHeight + (left ? 20.f : 170.f);
    RectTransform* column = UiParts::Rect(name, page, {left ? 0.f : 1.f, 1.f},
                                          {left ? kColumnX : -kColumnX, -top}, {kColumnWidth, 760.f});
    // With the pivot on the top edge, the column hangs down from its anchored position, and a
    // change of height leaves its top in place.
    column->setPivot({0.5f, 1.f});
    auto* layout = column->gameObject()->AddComponent<FeatureColumn>();
    layout->spacing = 4.f;
    layout->childAlignment = engine::TextAnchor::UpperCenter;
    // Without forced expansion the buttons keep their own size and stack from the top, 4 apart,
    // instead of spreading over the spare room.
    layout->childForceExpandWidth = false;
    layout->childForceExpandHeight = false;
    // The same distance that placed the column above, so the two must change together; bottom
    // likewise keeps the tab bar's height and 8 more free.
    layout->top = top;
    layout->bottom = HomePageTemplate::kTabBarHeight + 8.f;
    return column;
}

engine::SpritePtr FingerSprite() {
    // A pointing hand reduced to its shape: a rounded arrow pointing right.
    const std::vector<Vector2> points{{4.f, 30.f},  {58.f, 30.f}, {58.f, 8.f}, {96.f, 48.f},
                                      {58.f, 88.f}, {58.f, 66.f}, {4.f, 66.f}};
    // The outline is symmetrical about y = 48, half the picture's height, so it looks the same
    // whichever way the y axis runs.
    return engine::ShapePainter::PolygonSprite(100, 96, points, Color::white(), 4.f, ShellLook::TextDark);
}

}  // namespace

void FeatureButtonsTemplate::Build(engine::Transform* homeRoot, engine::Transform* mapPage) {
    const Color green = ShellLook::Primary;
    const Color orange = ShellLook::Orange;
    const Color gold = Color::FromBytes(0xF6, 0xB9, 0x2B);
    const Color violet = Color::FromBytes(0x8A, 0x5C, 0xD6);
    const Color blue = ShellLook::Secondary;
    const Color red = ShellLook::Red;
    const Color teal = ShellLook::Teal;

    RectTransform* left = Column("Left", mapPage, -1.f);
    RectTransform* right = Column("Right", mapPage, 1.f);
    // Creation order is the order in the column, from the top down.
    auto* sign = Button<SignBtn>(left, {"SignBtn", "\xE2\x9C\x94", "strBtnSign", green});
    auto* pass = Button<PassBtn>(left, {"PassBtn", "\xE2\x99\x9B", "strBtnPass", gold});
    auto* turn = Button<TurnBtn>(left, {"TurnBtn", "\xE2\x98\xB8", "strBtnWheel", blue});
    auto* task = Button<TaskBtn>(left, {"TaskBtn", "\xE2\x98\xB0", "strBtnTasks", teal});
    auto* gift = Button<BeginnerGiftBtn>(right, {"BeginnerGiftBtn", "\xE2\x98\x85", "strBtnPack", orange});
    // Keeps the right column's places in step with the left's (VIP and the streak third and fourth).
    engine::GameObject::CreateUI("Spacer", right)->SetActive(false);
    auto* vip = Button<VIPBtn>(right, {"VIPBtn", "\xE2\x99\xA6", "strBtnVip", violet});
    auto* streak = Button<WinningStreakBtn>(right, {"WinningStreakBtn", "\xE2\x9A\xA1", "strBtnStreak", red});
    // Child 1 is the badge, as laid down in Button; putting another part before it there would
    // move this count onto the wrong object. It sits at the badge's upper left.
    streak->Count = UiParts::Label("Count", streak->transform()->GetChild(1), "0", 26, {0.f, 1.f},
                                   {18.f, -16.f}, {44.f, 30.f}, WindowLook::Gold);

    // The tutorial's mask over the whole page; a tap on it ends the tutorial.
    RectTransform* mask = UiParts::Stretch("TutorialMask", homeRoot);
    // The dark image is what receives the tap for the button added next. The finger takes no
    // raycasts, so a tap on it also reaches the mask.
    auto* dark = mask->gameObject()->AddComponent<engine::Image>();
    dark->setColor(Color::black().WithAlpha(0.72f));
    auto* close = mask->gameObject()->AddComponent<engine::Button>();
    engine::Image* finger = Plain("Finger", mask, FingerSprite(), {0.f, 0.f}, {100.f, 96.f});
    finger->transform()->SetParent(mask, false);
    mask->gameObject()->SetActive(false);

    // The component sits on the home root, not on the mask, so it stays active while the mask is
    // hidden.
    auto* guide = homeRoot->gameObject()->AddComponent<HowToActivity>();
    guide->Mask = mask->gameObject();
    guide->Finger = finger->gameObject();
    guide->Sign_inObj = sign->gameObject();
    guide->BeginnerGiftObj = gift->gameObject();
    guide->PassObj = pass->gameObject();
    guide->VIPObj = vip->gameObject();
    guide->TurnBtnObj = turn->gameObject();
    guide->WinningStreakObj = streak->gameObject();
    guide->TaskObj = task->gameObject();
    close->onClick.Subscribe(guide, [guide] { guide->Close(); });

    homeRoot->gameObject()->AddComponent<AutoPopup>();
}

}  // namespace game
