/*
 * Builds the object trees of the level windows and of the miniature brick shown in the start
 * window. Register hands the engine one builder per template name. Each window builder follows the
 * same path: create the root, attach the dialog component, put a panel under the root's holder,
 * then add texts, icons and buttons, storing in the dialog's fields the parts it has to change
 * later and binding clicks to its methods. Texts and amounts written here are starting values or
 * fixed labels. The order of creation matters, because it sets child indices and which part lies
 * in front.
 */
#include "game/content/windows/LevelWindowTemplates.h"

#include <string>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/ShapePainter.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/level/BoardPhysics.h"
#include "game/content/shell/ShellLook.h"
#include "game/content/windows/DialogParts.h"
#include "game/content/windows/WindowLook.h"
#include "game/level/bricks/PreviewBlock.h"
#include "game/level/windows/StartProp.h"
#include "game/level/windows/WindowBack.h"
#include "game/level/windows/WindowConfirm.h"
#include "game/level/windows/WindowContinue.h"
#include "game/level/windows/WindowLose.h"
#include "game/level/windows/WindowMoreLife.h"
#include "game/level/windows/WindowPaused.h"
#include "game/level/windows/WindowStart.h"
#include "game/level/windows/WindowWin.h"
#include "game/services/data/GameConstants.h"
#include "game/services/translation/TranslationHelper.h"
#include "game/shell/dialogs/WindowRate.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;

using L = WindowLook;
using P = DialogParts;

const Color kDark = ShellLook::TextDark;
const Color kGrey = ShellLook::TextSecondary;
const Color kNavy = ShellLook::NightTop;

// The builders count on this root having a Canvas, which MakeDialog looks up, and a first child,
// which Holder returns as the panel's parent.
GameObject* Start(const char* name, Transform* parent) {
    return L::Root(name, parent);
}

// A coin icon followed by an amount, centred at pos.
engine::Text* Price(Transform* parent, Vector2 pos, const std::string& text, Color color,
                    float iconSize = 48.f) {
    // With the default icon the pair runs from pos.x - 74 (icon edge) to pos.x + 90 (label edge),
    // which is the room to leave on a button.
    L::Icon("Coin", parent, L::CoinSprite(), {pos.x - 50.f, pos.y}, {iconSize, iconSize});
    // Only the text is returned. Windows that update the amount keep it in a field; a caller that
    // drops it shows the amount as built.
    return L::Label("DiamondText", parent, text, L::kButton, color, {pos.x + 30.f, pos.y}, {120.f, 56.f});
}

// A single burst for a star in the win window: no steady emission and no looping, just 18
// particles at time 0.
engine::ParticleSystem* Sparks(Transform* parent, Vector2 pos) {
    GameObject* o = P::Empty("StarParticle", parent, pos, {10.f, 10.f});
    auto* p = o->AddComponent<engine::ParticleSystem>();
    p->looping = false;
    p->duration = 0.3f;
    p->emissionRate = 0.f;
    p->bursts = {{0.f, 18}};
    // Particles live 0.6 seconds, longer than the 0.3 second run of the system, so they go on
    // fading after it has ended.
    p->startLifetime = 0.6f;
    p->startSpeed = 3.f;
    p->startSize = 0.12f;
    p->coneAngle = 180.f;
    p->startColor = WindowLook::Gold;
    p->colorOverLifetime = true;
    // The end colour is the same gold with alpha 0, so sparks fade out without changing hue.
    p->endColor = WindowLook::Gold.WithAlpha(0.f);
    return p;
}

// OverlayChild treats a null result as "no such sprite" and falls back to a drawn mark.
engine::SpritePtr Overlay(const std::string& name) {
    return L::Sprite(name);
}

// Paints the fallback mark for one kind in fixed pixel positions on a 96 by 90 sprite. A number
// without a case of its own, such as 6, gets the plain frame, so a new kind needs its case added
// before it looks different.
engine::SpritePtr DrawOverlay(int kind) {
    using engine::ShapePainter;
    ShapePainter p(96, 90);
    const Color w(1.f, 1.f, 1.f, 0.9f);
    const Color dark(0.1f, 0.12f, 0.2f, 0.6f);
    switch (kind) {
        case 0:  // fixed: four bolts
            for (Vector2 c : {Vector2{14, 14}, Vector2{82, 14}, Vector2{14, 76}, Vector2{82, 76}}) {
                p.FillCircle(c, 7, dark);
            }
            break;
        case 1:  // lock
            p.StrokeCircle({48, 52}, 14, 5.f, w);
            p.FillRoundedRect({30, 18, 36, 30}, 5.f, w);
            break;
        case 2:  // ghost: dashed frame
            for (int i = 0; i < 6; ++i) {
                // Six dashes of 9 pixels at a pitch of 15 run from x 6 to 90, leaving 6 pixels
                // free at both ends.
                p.FillRect({static_cast<float>(6 + i * 15), 4, 9, 4}, w);
                p.FillRect({static_cast<float>(6 + i * 15), 82, 9, 4}, w);
            }
            break;
        case 3:  // bomb
            p.FillCircle({48, 42}, 20, dark);
            p.FillRect({46, 60, 4, 12}, w);
            break;
        case 4:  // chain links
            // The rings have radius 12 and centres 18 apart, so neighbours overlap by 6 and read
            // as linked.
            p.StrokeCircle({30, 45}, 12, 4.f, w);
            p.StrokeCircle({48, 45}, 12, 4.f, w);
            p.StrokeCircle({66, 45}, 12, 4.f, w);
            break;
        case 5:  // coin
            p.FillPolygon({{48, 14}, {72, 45}, {48, 76}, {24, 45}}, ShellLook::Coin);
            break;
        default:  // marks of the changing bricks
            // Inset 8 pixels on all four sides: 8 + 80 = 96 - 8 and 8 + 74 = 90 - 8.
            p.StrokeRoundedRect({8, 8, 80, 74}, 12.f, 5.f, w);
            break;
    }
    return p.MakeSprite(100.f);
}

// An overlay of a special look: the board's own sprite for it when there is one, so the miniature reads
// like the board; a drawn mark otherwise.
GameObject* OverlayChild(Transform* parent, const char* name, const char* boardSprite, int kind, int order) {
    GameObject* o = GameObject::Create(name, parent);
    o->setLayer(L::kUiLayer);
    auto* r = o->AddComponent<engine::SpriteRenderer>();
    // A null board sprite skips the lookup and goes straight to the drawn mark; a negative kind
    // rules out the drawn mark too, and the renderer then starts with no sprite.
    engine::SpritePtr s = boardSprite ? Overlay(boardSprite) : nullptr;
    if (!s && kind >= 0) {
        // The key holds only the kind, so overlays of the same kind share one drawn sprite, and
        // later blocks find it instead of painting it again.
        const std::string key = std::string("preview-overlay-") + std::to_string(kind);
        s = Overlay(key);
        if (!s) {
            s = DrawOverlay(kind);
            engine::Engine::Get().GetSystem<engine::SpriteRegistry>().Register(key, s);
        }
    }
    r->setSprite(s);
    r->setSortingLayerName("VeryFront");
    r->setSortingOrder(order);
    // Overlays start hidden, so a fresh block shows just its body and number.
    o->SetActive(false);
    return o;
}

// One pre-level slot of a booster kind: frame, icon, stock badge, plus sign, price tag, marks.
void Slot(Transform* row, int i, InventoryItemType type, WindowStart*) {
    // Slots sit at x -180, 0 and 180. At 150 wide they leave gaps of 30 and reach 255 to each
    // side, inside the row's 270.
    GameObject* holder = P::Empty("Slot", row, {-180.f + 180.f * static_cast<float>(i), 0.f}, {150.f, 150.f});
    // Has to be the holder's first child: the name and the guide ring created further down count
    // as children 1 and 2.
    GameObject* slotObject = P::Empty("StartProp", holder->transform(), {0.f, 0.f}, {150.f, 150.f});
    auto* frame = slotObject->AddComponent<engine::Image>();
    frame->setSprite(L::Sprite("window-block"));
    frame->setType(engine::Image::Type::Sliced);
    frame->setColor(Color::FromBytes(0xDD, 0xE4, 0xF3));
    auto* button = slotObject->AddComponent<engine::Button>();
    button->setTargetGraphic(frame);
    auto* prop = slotObject->AddComponent<StartProp>();
    // The type is what tells the otherwise identical slots apart; the icon below is built without
    // a sprite.
    prop->Type = type;
    Transform* t = slotObject->transform();
    // Created before the icon and the badges so that the tint lies behind them. It starts hidden,
    // like the check mark in Right.
    engine::Image* bg =
        L::Block("RightBg", t, {150.f, 150.f}, {0.f, 0.f}, ShellLook::Primary.WithAlpha(0.35f), 18.f);
    prop->RightBg = bg->gameObject();
    bg->gameObject()->SetActive(false);
    prop->prop = L::Icon("Prop", t, nullptr, {0.f, 8.f}, {106.f, 106.f});
    engine::Image* badge = L::Block("Count", t, {56.f, 44.f}, {50.f, -52.f}, ShellLook::Secondary, 20.f);
    prop->Count = badge->gameObject();
    prop->CountText =
        L::Label("CountText", badge->transform(), "0", L::kSmall, Color::white(), {0.f, 0.f}, {52.f, 40.f});
    engine::Image* add = L::Block("Add", t, {44.f, 44.f}, {54.f, 52.f}, ShellLook::Primary, 22.f);
    L::Label("Plus", add->transform(), "+", L::kBody, Color::white(), {0.f, 2.f}, {40.f, 40.f});
    prop->Add = add->gameObject();
    engine::Image* tag = L::Block("Diamond", t, {130.f, 46.f}, {0.f, -86.f}, kNavy, 20.f);
    L::Icon("Coin", tag->transform(), L::CoinSprite(), {-38.f, 0.f}, {34.f, 34.f});
    // The 0 in the badge and the 150 here are starting texts; the component holds both labels and
    // can replace them.
    prop->DiamondText = L::Label("DiamondText", tag->transform(), "150", L::kSmall, Color::white(),
                                 {14.f, 0.f}, {80.f, 40.f});
    prop->Diamond = tag->gameObject();
    prop->Right = L::Icon("Right", t, L::Sprite("window-check"), {-50.f, 52.f}, {48.f, 48.f})->gameObject();
    prop->Right->SetActive(false);
    // Child 1: the name; child 2: the pointer of the slot guide.
    const char* names[] = {"strBoosterBomb", "strBoosterPuzzle", "strBoosterTimer"};
    // The name is chosen by i, not by type, so this list must keep the order of the kinds in
    // BuildStart, and i must stay within 0 to 2.
    L::Label("Name", holder->transform(), P::Tr(names[i]), L::kSmall, kGrey, {0.f, 100.f}, {160.f, 30.f});
    // A ring around the slot and its price, under the name: a block over it would wash out the icon
    // it points at.
    engine::Image* pointer = L::Block("GuideRing", holder->transform(), {172.f, 200.f}, {0.f, -18.f},
                                      Color::white(), 24.f);
    // A clear fill with a 7 pixel gold line replaces the block's own look. The rect spans y -118
    // to 82: it takes in the price tag, whose lower edge is at -109, and stops just under the
    // name, which starts at 85.
    pointer->setSprite(engine::ShapePainter::RoundedRectSprite(172, 200, 24.f, Color::clear(), 7.f,
                                                               WindowLook::Gold));
    // The sprite is drawn at the rect's exact 172 by 200, so it is shown whole and needs no
    // slicing.
    pointer->setType(engine::Image::Type::Simple);
    pointer->gameObject()->SetActive(false);
}

}  // namespace

GameObject* LevelWindowTemplates::BuildStart(Transform* parent) {
    GameObject* root = Start("WindowStart", parent);
    auto* w = P::MakeDialog<WindowStart>(root);
    GameObject* panel = L::Panel(P::Holder(root), {660.f, 1000.f});
    Transform* p = panel->transform();
    // Built with level 1 in the text; the dialog keeps the label so it can put in the real number.
    w->Title = L::Label("Title", p, TranslationHelper::Instance().GetTextValueWithParams("strLevelNo", 1),
                        L::kTitle, kDark, {0.f, 442.f}, {520.f, 70.f});
    // The cross calls the window's own Close here, whereas most other windows send it to the
    // base's cancel.
    P::Bind(L::Close(p, {300.f, 470.f}), w, &WindowStart::Close);
    // Tall enough for the board's eight rows of a level.
    engine::Image* view = L::Block("Content", p, {580.f, 470.f}, {0.f, 160.f}, kNavy, 18.f);
    w->Content = P::Rect(view->gameObject());
    GameObject* map = GameObject::Create("Map", view->transform());
    // 235 is half the height of the Content block, so the map's origin lies 36 units above that
    // block's bottom edge. Change the two heights together.
    map->transform()->setLocalPosition({0.f, -235.f + 36.f, 0.f});
    // The miniature is made of world sprites. The scale turns one world unit into 100 canvas
    // units; without it the bricks would be tiny specks in the window.
    map->transform()->setLocalScale({100.f, 100.f, 1.f});
    w->Map = map;
    // The heading keeps clear of the slots' names below it.
    L::Label("BoostersLabel", p, P::Tr("strBoosters"), L::kBody, kGrey, {0.f, -96.f}, {400.f, 36.f});
    // Takes the same position and size as PropGroup below, so showing both would stack the slots
    // on the lock notice. Neither is hidden here; the dialog receives pointers to both.
    engine::Image* lock =
        L::Block("lockGroup", p, {540.f, 190.f}, {0.f, -230.f}, Color::FromBytes(0xDD, 0xE4, 0xF3), 20.f);
    L::Icon("Lock", lock->transform(), L::Sprite("window-lock"), {-190.f, 0.f}, {80.f, 92.f});
    L::Label("LockText", lock->transform(),
             TranslationHelper::Instance().GetTextValueWithParams("strBoostersUnlockAt",
                                                                  GameConstants::UnlockedPreGameBoosterLevel),
             L::kBody, kGrey, {50.f, 0.f}, {380.f, 120.f});
    w->lockGroup = lock->gameObject();
    engine::Button* play = L::Primary("PlayBtn", p, P::Tr("strPlay"), {150.f, -400.f}, {280.f, 110.f});
    P::Bind(play, w, &WindowStart::Play);
    w->PlayBtn = play->gameObject();
    engine::Button* ads =
        L::Secondary("AdsBtn", p, P::Tr("strPlusFiftyBalls"), {-150.f, -400.f}, {280.f, 110.f});
    P::Bind(ads, w, &WindowStart::AddBall);
    w->AdsBtn = ads->gameObject();
    // As large as the panel and created after the texts and buttons above, so it dims them all. It
    // is left active here and handed to the dialog as Mask.
    engine::Image* mask = L::Block("Mask", p, {660.f, 1000.f}, {0.f, 0.f}, Color(0.f, 0.f, 0.f, 0.6f), 28.f);
    // The guide stands over the miniature's top rows, where the bricks are: a plate of its own keeps it
    // apart from them.
    L::Block("GuidePlate", mask->transform(), {560.f, 240.f}, {0.f, 268.f}, kNavy, 22.f)
        ->setRaycastTarget(false);
    // Text and button both fit on the plate, which spans y 148 to 388: the text takes 275 to 365
    // and the button 183 to 267.
    L::Label("GuideText", mask->transform(), P::Tr("strPickBooster"), L::kBody, Color::white(), {0.f, 320.f},
             {520.f, 90.f});
    P::Bind(L::Secondary("GotIt", mask->transform(), P::Tr("strGotIt"), {0.f, 225.f}, {220.f, 84.f}), w,
            &WindowStart::CloseMask);
    // The miniature's bricks are sprites in front of the window's interface; the guide sorts above them.
    // All of them sort with the window, so a window stacked above hides them too.
    auto* windowCanvas = root->GetComponent<engine::Canvas>();
    // The outer canvas is the sorting group, so the guide keeps its place relative to the window
    // rather than to the whole screen.
    auto* guideCanvas = mask->gameObject()->AddComponent<engine::Canvas>();
    guideCanvas->setOverrideSorting(true);
    guideCanvas->setSortingGroup(windowCanvas);
    guideCanvas->setSortingLayerName("VeryFront");
    // Well above the 20 and 21 that BuildPreviewBlock gives to the overlays; the slots follow at
    // 1001 so that they stay bright over the mask.
    guideCanvas->setSortingOrder(1000);
    w->Mask = mask->gameObject();
    GameObject* row = P::Empty("PropGroup", p, {0.f, -230.f}, {540.f, 190.f});
    // The slots become children 0 to 2 of this row in the order of the kinds.
    w->PropGroup = row->transform();
    // The slots stand out above the guide that dims the rest of the window.
    auto* slotsCanvas = row->AddComponent<engine::Canvas>();
    slotsCanvas->setOverrideSorting(true);
    slotsCanvas->setSortingGroup(windowCanvas);
    slotsCanvas->setSortingLayerName("VeryFront");
    slotsCanvas->setSortingOrder(1001);
    // The position in this list also picks the caption in Slot, so reordering it means reordering
    // the names there.
    const InventoryItemType kinds[] = {InventoryItemType::Tnt, InventoryItemType::Puzzle,
                                       InventoryItemType::Timer};
    for (int i = 0; i < 3; ++i) {
        Slot(row->transform(), i, kinds[i], w);
    }
    return root;
}

GameObject* LevelWindowTemplates::BuildWin(Transform* parent) {
    GameObject* root = Start("WindowWin", parent);
    auto* w = P::MakeDialog<WindowWin>(root);
    GameObject* panel = L::Panel(P::Holder(root), {640.f, 960.f});
    Transform* p = panel->transform();
    w->Title = L::Label("Title", p, TranslationHelper::Instance().GetTextValueWithParams("strLevelNo", 1),
                        L::kTitle, kDark, {0.f, 400.f}, {500.f, 70.f});
    L::Label("Cleared", p, P::Tr("strLevelComplete"), L::kBody, kGrey, {0.f, 345.f}, {500.f, 40.f});
    GameObject* stars = P::Empty("StarsPanel", p, {0.f, 190.f}, {560.f, 220.f});
    w->StarsPanel = stars;
    // The middle star is raised by 40 and is larger, so the three form an arch.
    const Vector2 at[] = {{-165.f, -15.f}, {0.f, 25.f}, {165.f, -15.f}};
    const float size[] = {140.f, 180.f, 140.f};
    for (int i = 0; i < 3; ++i) {
        // A soft glow: a sliced block kept its corners at any size and read as a square.
        const float glowSize = size[i] * 1.5f;
        // The glow is half as large again as its star, 210 or 270 across, and is created first so
        // that it shines out from behind.
        GameObject* glow =
            L::Icon("StarAnim", stars->transform(), L::Sprite("window-glow"), at[i], {glowSize, glowSize})
                ->gameObject();
        glow->SetActive(false);
        // The empty star has the same place and size as the filled one, so it is what shows until
        // the filled one is enabled.
        L::Icon("StarEmpty", stars->transform(), L::StarSprite(false), at[i], {size[i], size[i]});
        engine::Image* star =
            L::Icon("Star", stars->transform(), L::StarSprite(true), at[i], {size[i], size[i]});
        // Only the image is switched off, not the object, unlike the glow. Code that reveals the
        // star has to enable the image; activating the object would change nothing.
        star->setEnabled(false);
        // Created last in each group, so the sparks come after the star they belong to.
        engine::ParticleSystem* sparks = Sparks(stars->transform(), at[i]);
        (i == 0 ? w->Star1 : i == 1 ? w->Star2 : w->Star3) = star;
        (i == 0 ? w->Star1Anim : i == 1 ? w->Star2Anim : w->Star3Anim) = glow;
        (i == 0 ? w->StarParticle1 : i == 1 ? w->StarParticle2 : w->StarParticle3) = sparks;
    }
    L::Label("ScoreLabel", p, P::Tr("strScore"), L::kSmall, kGrey, {0.f, 70.f}, {300.f, 32.f}, false);
    w->Score = L::Label("Score", p, "0", L::kTitle, kDark, {0.f, 25.f}, {400.f, 64.f});
    L::Label("RewardLabel", p, P::Tr("strEveryTenLevels"), L::kSmall, kGrey, {-40.f, -55.f}, {400.f, 32.f},
             false);
    w->Progress = L::Bar(p, {-40.f, -100.f}, {440.f, 44.f});
    // Attached to the parent of the progress image, not to the image itself, so the text stays
    // centred on the bar whatever happens to the part that shows the progress.
    w->ProgressText = L::Label("ProgressText", w->Progress->transform()->parent(), "0/10", L::kSmall, kDark,
                               {0.f, 0.f}, {200.f, 40.f});
    L::Icon("RewardCoin", p, L::CoinSprite(), {225.f, -100.f}, {60.f, 60.f});
    w->DiamondText = L::Label("DiamondText", p, "20", L::kBody, kDark, {225.f, -150.f}, {100.f, 40.f});
    // Groups the pass and streak buttons under one transform, so the dialog can handle them
    // together as well as singly.
    GameObject* activity = P::Empty("Activity", p, {200.f, -225.f}, {400.f, 110.f});
    w->Activity = activity->transform();
    engine::Button* pass =
        L::Secondary("Pass", activity->transform(), P::Tr("strPass"), {-90.f, 0.f}, {160.f, 84.f});
    P::Bind(pass, w, &WindowWin::PassOnClick);
    w->Pass = pass->gameObject();
    // The button's own caption is empty because the count is a separate label, which the dialog
    // keeps so it can update the number.
    engine::Button* streak =
        L::Button("WinningStreak", activity->transform(), "", Color::FromBytes(0xF3, 0x92, 0x37),
                  Color::FromBytes(0xB0, 0x60, 0x20), {90.f, 0.f}, {160.f, 84.f});
    P::Bind(streak, w, &WindowWin::WinningStreakOnClick);
    w->WinningCount = L::Label("WinningCount", streak->transform(), "0", L::kButton, Color::white(),
                               {0.f, 4.f}, {140.f, 60.f});
    w->WinningStreak = streak->gameObject();
    engine::Button* next = L::Primary("NextBtn", p, P::Tr("strNext"), {150.f, -380.f}, {280.f, 110.f});
    P::Bind(next, w, &WindowWin::Next);
    w->NextBtn = next->gameObject();
    engine::Button* ads = L::Secondary("AdsBtn", p, P::Tr("strBonus"), {-150.f, -380.f}, {280.f, 110.f});
    P::Bind(ads, w, &WindowWin::Ads);
    w->AdsBtn = ads->gameObject();
    engine::Button* close = L::Close(p, {290.f, 440.f});
    // False routes the cross to the dialog's CancelClicked; Next and the bonus button have methods
    // of their own.
    P::BindBase(close, w, false);
    w->CloseBtn = close->gameObject();
    return root;
}

GameObject* LevelWindowTemplates::BuildContinue(Transform* parent) {
    GameObject* root = Start("WindowContinue", parent);
    auto* w = P::MakeDialog<WindowContinue>(root);
    GameObject* panel = L::Panel(P::Holder(root), {600.f, 640.f});
    Transform* p = panel->transform();
    // The dialog gets the panel's rect itself, beside the root's canvas, so it can move or size
    // the panel alone.
    w->ParentPanel = P::Rect(panel);
    L::Label("Title", p, P::Tr("strContinueTitle"), L::kTitle, kDark, {0.f, 240.f}, {480.f, 70.f});
    L::Label("Body", p, P::Tr("strContinueBody"), L::kBody, kGrey, {0.f, 120.f}, {480.f, 100.f}, false);
    L::Icon("Heart", p, L::HeartSprite(), {0.f, 10.f}, {110.f, 100.f});
    // The two offers mirror each other at x -135 and 135. At 250 wide they leave a gap of 20
    // between them.
    engine::Button* ads = L::Secondary("AdsBtn", p, P::Tr("strVideo"), {-135.f, -170.f}, {250.f, 110.f});
    P::Bind(ads, w, &WindowContinue::OnWatchAdClicked);
    w->AdsBtn = ads->gameObject();
    // An empty caption again, since the coin icon and the amount from Price take its place.
    engine::Button* coins = L::Primary("DiamondBtn", p, "", {135.f, -170.f}, {250.f, 110.f});
    w->DiamondText = Price(coins->transform(), {0.f, 4.f}, "100", Color::white());
    P::Bind(coins, w, &WindowContinue::Buy);
    // This field holds a transform, while AdsBtn above holds a game object.
    w->DiamondBtn = coins->transform();
    P::BindBase(L::Close(p, {270.f, 290.f}), w, false);
    return root;
}

GameObject* LevelWindowTemplates::BuildLose(Transform* parent) {
    GameObject* root = Start("WindowLose", parent);
    auto* w = P::MakeDialog<WindowLose>(root);
    GameObject* panel = L::Panel(P::Holder(root), {600.f, 820.f});
    Transform* p = panel->transform();
    w->Title = L::Label("Title", p, TranslationHelper::Instance().GetTextValueWithParams("strLevelNo", 1),
                        L::kTitle, kDark, {0.f, 330.f}, {480.f, 70.f});
    L::Label("Failed", p, P::Tr("strOutOfRoom"), L::kBody, kGrey, {0.f, 270.f}, {480.f, 40.f});
    L::Label("ProgressLabel", p, P::Tr("strToNextReward"), L::kSmall, kGrey, {0.f, 190.f}, {400.f, 32.f},
             false);
    w->Progress = L::Bar(p, {0.f, 140.f}, {440.f, 44.f});
    // As in the win window, the text hangs on the bar rather than on the moving part.
    w->ProgressText = L::Label("ProgressText", w->Progress->transform()->parent(), "0/10", L::kSmall, kDark,
                               {0.f, 0.f}, {200.f, 40.f});
    engine::Button* gift = L::Secondary("GetPropBtn", p, "", {0.f, 10.f}, {300.f, 100.f});
    // Placed 4 units above the button's centre, as the captions written onto buttons in these
    // windows are.
    w->DiamondText = Price(gift->transform(), {0.f, 4.f}, "20", Color::white());
    P::Bind(gift, w, &WindowLose::GetProp);
    w->GetPropBtn = gift->gameObject();
    // The three ways out differ: this button goes through the base's OkClicked, the quick retry
    // below calls WindowLose::Retry directly, and the cross ends in CancelClicked. Keep them apart
    // when changing one.
    P::BindBase(L::Primary("TryAgain", p, P::Tr("strTryAgain"), {0.f, -150.f}, {360.f, 110.f}), w, true);
    P::Bind(L::Secondary("Retry", p, P::Tr("strQuickRetry"), {0.f, -285.f}, {360.f, 100.f}), w,
            &WindowLose::Retry);
    P::BindBase(L::Close(p, {270.f, 380.f}), w, false);
    return root;
}

GameObject* LevelWindowTemplates::BuildMoreLife(Transform* parent) {
    GameObject* root = Start("WindowMoreLife", parent);
    auto* w = P::MakeDialog<WindowMoreLife>(root);
    GameObject* panel = L::Panel(P::Holder(root), {600.f, 780.f});
    Transform* p = panel->transform();
    L::Label("Title", p, P::Tr("str83"), L::kTitle, kDark, {0.f, 310.f}, {480.f, 70.f});
    engine::Image* heart = L::Icon("Heart", p, L::HeartSprite(), {0.f, 170.f}, {170.f, 156.f});
    // A child of the heart, so hiding the heart hides the number with it.
    w->MyHeartText = L::Label("MyHeartText", heart->transform(), "5", L::kTitle, Color::white(), {0.f, 8.f},
                              {120.f, 80.f});
    w->MyHeartText->setOutlineWidth(2.f);
    w->MyHeartText->setOutlineColor(Color::FromBytes(0xB0, 0x30, 0x50));
    // Same place and size as the plain heart and created after it, so it covers the heart and its
    // number when shown.
    w->InfiniteHeart =
        L::Icon("InfiniteHeart", p, L::Sprite("window-heart-infinite"), {0.f, 170.f}, {170.f, 156.f})
            ->gameObject();
    w->InfiniteHeart->SetActive(false);
    // Starts with the text for full lives; the dialog keeps the label so it can show a countdown
    // instead.
    w->CountDownText =
        L::Label("CountDownText", p, P::Tr("strFull"), L::kBody, kGrey, {0.f, 55.f}, {400.f, 44.f});
    P::Bind(L::Secondary("AdsBtn", p, P::Tr("strOneLifeVideo"), {0.f, -60.f}, {440.f, 100.f}), w,
            &WindowMoreLife::AdsBtn);
    engine::Button* full = L::Primary("Diamond1Btn", p, "", {0.f, -180.f}, {440.f, 100.f});
    L::Label("Label", full->transform(), P::Tr("strRefill"), L::kButton, Color::white(), {-100.f, 4.f},
             {200.f, 60.f});
    // The returned label is dropped, so the dialog gets no pointer to this amount. The 200 here
    // and the 500 below do not follow a change in what the two button methods do; keep them in
    // step by hand.
    Price(full->transform(), {110.f, 4.f}, "200", Color::white());
    P::Bind(full, w, &WindowMoreLife::Diamond1Btn);
    engine::Button* unlimited = L::Primary("Diamond2Btn", p, "", {0.f, -300.f}, {440.f, 100.f});
    L::Label("Label", unlimited->transform(), P::Tr("strTwoHoursUnlimited"), L::kButton, Color::white(),
             {-80.f, 4.f}, {250.f, 60.f});
    // The longer caption ends at x 45. Price at 130 runs from 56 to 220, exactly the right edge of
    // the 440 wide button, so neither can grow without moving the other.
    Price(unlimited->transform(), {130.f, 4.f}, "500", Color::white());
    P::Bind(unlimited, w, &WindowMoreLife::Diamond2Btn);
    P::BindBase(L::Close(p, {270.f, 360.f}), w, false);
    return root;
}

GameObject* LevelWindowTemplates::BuildPaused(Transform* parent) {
    GameObject* root = Start("WindowPaused", parent);
    auto* w = P::MakeDialog<WindowPaused>(root);
    GameObject* panel = L::Panel(P::Holder(root), {600.f, 760.f});
    Transform* p = panel->transform();
    L::Label("Title", p, P::Tr("strPaused"), L::kTitle, kDark, {0.f, 300.f}, {480.f, 70.f});
    // Makes one icon button and returns its "off" mark, hidden, for the dialog to switch. The
    // lambda captures locals by reference, which holds because it is called only inside this
    // function; the click handler made by Bind keeps its own copy of the method pointer.
    auto toggle = [&](const char* name, const char* sprite, Vector2 at, void (WindowPaused::*method)()) {
        GameObject* o = P::Empty(name, p, at, {120.f, 120.f});
        auto* image = o->AddComponent<engine::Image>();
        image->setSprite(L::Sprite(sprite));
        auto* button = o->AddComponent<engine::Button>();
        button->setTargetGraphic(image);
        P::Bind(button, w, method);
        // The mark is a child the size of the icon, so it lies over the whole button and moves
        // with it.
        GameObject* off =
            L::Icon("Off", o->transform(), L::Sprite("window-off"), {0.f, 0.f}, {120.f, 120.f})->gameObject();
        off->SetActive(false);
        return off;
    };
    w->MusicOff = toggle("Music", "window-music", {-90.f, 160.f}, &WindowPaused::SetMusic);
    w->SoundOff = toggle("Sound", "window-sound", {90.f, 160.f}, &WindowPaused::SetSound);
    P::Bind(L::Secondary("Help", p, P::Tr("strHelp"), {0.f, 10.f}, {380.f, 100.f}), w, &WindowPaused::Help);
    P::Bind(L::Primary("RePlay", p, P::Tr("strReplay"), {0.f, -120.f}, {380.f, 100.f}), w,
            &WindowPaused::RePlay);
    // Face and edge get the same colour, so this button has no darker rim. It runs LeaveLevel
    // instead of the base's cancel, which is what the cross does.
    P::Bind(L::Button("Leave", p, P::Tr("strLeaveLevel"), ShellLook::Close, ShellLook::Close, {0.f, -250.f},
                      {380.f, 100.f}),
            w, &WindowPaused::LeaveLevel);
    P::BindBase(L::Close(p, {270.f, 350.f}), w, false);
    return root;
}

GameObject* LevelWindowTemplates::BuildBack(Transform* parent) {
    GameObject* root = Start("WindowBack", parent);
    auto* w = P::MakeDialog<WindowBack>(root);
    GameObject* panel = L::Panel(P::Holder(root), {580.f, 480.f});
    Transform* p = panel->transform();
    L::Label("Title", p, P::Tr("strAreYouSure"), L::kTitle, kDark, {0.f, 150.f}, {480.f, 70.f});
    // Tr takes a plain C string and data() carries no length, so LifeLostKey must end in a null
    // character. The label is kept so the dialog can show another text.
    w->Body = L::Label("Body", p, P::Tr(WindowBack::LifeLostKey.data()), L::kBody, kGrey, {0.f, 50.f},
                       {480.f, 90.f}, false);
    // This window has no cross: yes goes to OkClicked, no goes to CancelClicked, and those are the
    // two answers it offers.
    P::BindBase(L::Primary("Yes", p, P::Tr("strYes"), {-125.f, -120.f}, {220.f, 100.f}), w, true);
    P::BindBase(L::Secondary("No", p, P::Tr("strNo"), {125.f, -120.f}, {220.f, 100.f}), w, false);
    return root;
}

GameObject* LevelWindowTemplates::BuildConfirm(Transform* parent) {
    GameObject* root = Start("WindowConfirm", parent);
    auto* w = P::MakeDialog<WindowConfirm>(root);
    GameObject* panel = L::Panel(P::Holder(root), {560.f, 600.f});
    Transform* p = panel->transform();
    L::Label("Title", p, P::Tr("strBuyQuestion"), L::kTitle, kDark, {0.f, 230.f}, {440.f, 70.f});
    L::Block("PropBack", p, {220.f, 220.f}, {0.f, 70.f}, Color::FromBytes(0xDD, 0xE4, 0xF3), 24.f);
    // The icon has no sprite yet, because the item on offer is known only when the dialog is used.
    w->PropSp = L::Icon("PropSp", p, nullptr, {0.f, 70.f}, {150.f, 150.f});
    // Kept as a game object and not as a text, so it is easy to hide whole, but changing the "x1"
    // means fetching the text component first.
    w->Count = L::Label("Count", p, "x1", L::kBody, kDark, {90.f, -20.f}, {80.f, 40.f})->gameObject();
    // Sits directly on the panel, hence the dark colour used for the panel's other texts instead
    // of the white used on buttons.
    w->DiamondText = Price(p, {0.f, -90.f}, "x150", kDark);
    P::BindBase(L::Primary("Buy", p, P::Tr("strBuy"), {0.f, -200.f}, {300.f, 100.f}), w, true);
    P::BindBase(L::Close(p, {250.f, 270.f}), w, false);
    return root;
}

GameObject* LevelWindowTemplates::BuildRate(Transform* parent) {
    GameObject* root = Start("WindowRate", parent);
    auto* w = P::MakeDialog<WindowRate>(root);
    GameObject* panel = L::Panel(P::Holder(root), {580.f, 560.f});
    Transform* p = panel->transform();
    L::Label("Title", p, P::Tr("strEnjoyingGame"), L::kTitle, kDark, {0.f, 190.f}, {500.f, 70.f});
    for (int i = 0; i < 5; ++i) {
        // Five filled stars at x -180 to 180 in steps of 90. They are decoration: no button and no
        // field, so the player's answer comes only from the two buttons below.
        L::Icon("Star", p, L::StarSprite(true), {-180.f + 90.f * static_cast<float>(i), 70.f}, {80.f, 80.f});
    }
    L::Label("Body", p, P::Tr("strTellUsRating"), L::kBody, kGrey, {0.f, -20.f}, {480.f, 44.f}, false);
    P::BindBase(L::Primary("Yes", p, P::Tr("strRate"), {-125.f, -160.f}, {220.f, 100.f}), w, true);
    P::BindBase(L::Secondary("No", p, P::Tr("strLater"), {125.f, -160.f}, {220.f, 100.f}), w, false);
    return root;
}

// Not a dialog: it has no canvas, holder or panel. It is a world sprite with one hidden child per
// special look, and the PreviewBlock component receives a pointer to each so that it can switch
// them on.
GameObject* LevelWindowTemplates::BuildPreviewBlock(Transform* parent) {
    GameObject* root = GameObject::Create("PreviewBlock", parent);
    // Layer and sorting layer are set separately on each object of the block, here and in the
    // children below. A new child needs both as well, or it may not be drawn together with the
    // rest.
    root->setLayer(L::kUiLayer);
    auto* body = root->AddComponent<engine::SpriteRenderer>();
    body->setSortingLayerName("VeryFront");
    auto* block = root->AddComponent<PreviewBlock>();
    block->spriteRenderer = body;
    Transform* t = root->transform();
    // FCO further down uses the same sprite. They are separate objects, so the component can
    // switch one without touching the other.
    block->FixedState = OverlayChild(t, "FixedState", "pins", 0, 20);
    block->LockState = OverlayChild(t, "LockState", "padlock", 1, 20);
    block->GhostState = OverlayChild(t, "GhostState", "ghost-open", 2, 20);
    block->GhostOpen = OverlayChild(t, "GhostOpen", "ghost-closed", 2, 20);
    // The bomb's look is its kind's mark, set when the sprite is chosen.
    block->Bomb = OverlayChild(t, "Bomb", nullptr, -1, 20);
    // The mark goes on a child because the Bomb overlay itself was made without a sprite. Being a
    // child, it stays hidden while Bomb is inactive, and as no field holds it, it has to be
    // reached through Bomb.
    GameObject* bombMark = GameObject::Create("Mark", block->Bomb->transform());
    bombMark->setLayer(L::kUiLayer);
    auto* mark = bombMark->AddComponent<engine::SpriteRenderer>();
    mark->setSortingLayerName("VeryFront");
    // One above the overlays' 20, so the mark stays in front of them.
    mark->setSortingOrder(21);
    block->Chain = OverlayChild(t, "Chain", "chain-links", 4, 20);
    block->CoinAddState = OverlayChild(t, "CoinAddState", "coin-shine", 5, 20);
    block->FCO = OverlayChild(t, "FCO", "pins", 0, 20);
    block->FCC = OverlayChild(t, "FCC", "metal-plate", 6, 20);
    // With no board sprite named, this one uses the drawn frame of kind 6, the same one FCC falls
    // back to if "metal-plate" is not found.
    block->TxT = OverlayChild(t, "TxT", nullptr, 6, 20);
    GameObject* life = GameObject::Create("Life", t);
    life->setLayer(L::kUiLayer);
    auto* text = life->AddComponent<engine::TextMesh>();
    text->setFontStyle(engine::FontStyle::Bold);
    // Takes the size from the board's own constant, so a change to the brick numbers there carries
    // over to the miniature.
    text->setFontSize(BoardPhysics::kBrickNumberSize);
    text->setAnchor(engine::TextAnchor::MiddleCenter);
    text->setOutlineWidth(0.035f);
    text->setSortingLayerName("VeryFront");
    block->textLife = text;
    return root;
}

// Passes over the addresses of the builders, each under the same name as the root it creates. A
// new window must be added here, with a builder of the same signature, before it can be requested
// by name.
void LevelWindowTemplates::Register(engine::Engine& engine) {
    engine.RegisterTemplate("WindowStart", &BuildStart);
    engine.RegisterTemplate("WindowWin", &BuildWin);
    engine.RegisterTemplate("WindowContinue", &BuildContinue);
    engine.RegisterTemplate("WindowLose", &BuildLose);
    engine.RegisterTemplate("WindowMoreLife", &BuildMoreLife);
    engine.RegisterTemplate("WindowPaused", &BuildPaused);
    engine.RegisterTemplate("WindowBack", &BuildBack);
    engine.RegisterTemplate("WindowConfirm", &BuildConfirm);
    engine.RegisterTemplate("PreviewBlock", &BuildPreviewBlock);
    engine.RegisterTemplate("WindowRate", &BuildRate);
}

}  // namespace game
