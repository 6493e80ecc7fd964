/*
 * Builds the prize wheel's dialog and draws the art special to it in code. The disc, the lamps,
 * the pointer and the slot badges are painted once and kept in the sprite registry under fixed
 * names, so a later build reuses them. SlotAngle is the shared source of the slot layout: the
 * painted sectors and the pieces placed by Polar both start from it and must stay in step with it.
 * Build lays out the panel, stores the parts that change in the Turn component, and binds the
 * buttons to Turn's methods.
 */
#include "game/content/meta/WheelTemplate.h"

#include <cmath>
#include <numbers>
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
#include "engine/ui/Text.h"
#include "game/content/meta/DailyParts.h"
#include "game/content/meta/MetaWindowParts.h"
#include "game/content/shell/ShellLook.h"
#include "game/content/windows/DialogParts.h"
#include "game/content/windows/WindowLook.h"
#include "game/meta/wheel/Turn.h"
#include "game/meta/wheel/TurnGroup.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::ShapePainter;
using engine::SpritePtr;
using engine::Transform;
using engine::Vector2;
using L = WindowLook;
using P = MetaWindowParts;
using D = DailyParts;

constexpr float kPi = std::numbers::pi_v<float>;
// The wheel's width in layout units, used for the disc, the slots, the lamp ring and the pointer's
// height. The disc is painted at 512 pixels and stretched to this size.
constexpr float kWheel = 540.f;

// The centre of slot k's sector on the wheel, in degrees counter-clockwise from +x.
float SlotAngle(int k) {
    // Slot 0 is centred at -67.5 and covers -90 to -45 degrees; slot 7 is centred at 247.5. The
    // wheel must turn by 157.5 degrees to bring slot 0's centre up to the pointer at 90.
    return -67.5f + 45.f * static_cast<float>(k);
}

// Paints from the back to the front: gold rim, darker inner ring, sectors, white spokes, then the
// hub. Each layer covers the edges of the one before, so the order matters.
SpritePtr WheelDisc() {
    auto& registry = engine::Engine::Get().GetSystem<engine::SpriteRegistry>();
    if (SpritePtr s = registry.Get("wheel-disc")) {
        return s;
    }
    const Color sectors[2] = {ShellLook::Secondary, ShellLook::Violet};
    constexpr int n = 512;
    const float c = n / 2.f;
    // The sectors stop 14 pixels short of the half-width, at 242. That leaves the gold rim and the
    // darker ring, filled out to 254 and 246, visible around them.
    const float r = c - 14.f;
    ShapePainter p(n, n);
    p.FillCircle({c, c}, c - 2.f, WindowLook::Gold);
    p.FillCircle({c, c}, c - 10.f, Color::FromBytes(0xD9, 0x9A, 0x1E));
    for (int k = 0; k < Turn::kSlots; ++k) {
        std::vector<Vector2> wedge{{c, c}};
        for (int i = 0; i <= 16; ++i) {
            // Seventeen points at steps of 45 / 16 = 2.8125 degrees make the arc, from -90 to -45
            // for slot 0. At radius 242 the straight pieces between them stray less than a tenth
            // of a pixel from the true circle.
            const float a = (SlotAngle(k) - 22.5f + 45.f * static_cast<float>(i) / 16.f) * kPi / 180.f;
            // The painter's rows run from the top.
            wedge.push_back({c + r * std::cos(a), c - r * std::sin(a)});
        }
        p.FillPolygon(wedge, sectors[k % 2]);
    }
    // A second pass, because a spoke drawn along with its own sector would lose half its width to
    // the next sector's fill. Each slot draws just its starting edge, which is also the closing
    // edge of the slot before it.
    for (int k = 0; k < Turn::kSlots; ++k) {
        const float a = (SlotAngle(k) - 22.5f) * kPi / 180.f;
        p.StrokePolygon({{c, c}, {c + r * std::cos(a), c - r * std::sin(a)}}, 4.f, Color::white());
    }
    // The hub goes on last to hide the point where the spokes meet.
    p.FillCircle({c, c}, 46.f, WindowLook::Gold);
    p.FillCircle({c, c}, 34.f, Color::white());
    SpritePtr made = p.MakeSprite(100.f);
    registry.Register("wheel-disc", made);
    return made;
}

// The registry looks the sprite up by name alone, so the colours count only on the first call for
// a name. A different pair of colours needs a name of its own.
SpritePtr Disc(const char* name, Color fill, Color ring) {
    auto& registry = engine::Engine::Get().GetSystem<engine::SpriteRegistry>();
    if (SpritePtr s = registry.Get(name)) {
        return s;
    }
    ShapePainter p(64, 64);
    p.FillCircle({32.f, 32.f}, 30.f, ring);
    p.FillCircle({32.f, 32.f}, 22.f, fill);
    SpritePtr made = p.MakeSprite(100.f);
    registry.Register(name, made);
    return made;
}

// The painter's y grows downwards, so the corner at y 116 is the tip and the triangle points down
// into the wheel. The smaller triangle on top leaves the dark red as a border.
SpritePtr Pointer() {
    auto& registry = engine::Engine::Get().GetSystem<engine::SpriteRegistry>();
    if (SpritePtr s = registry.Get("wheel-pointer")) {
        return s;
    }
    ShapePainter p(96, 120);
    p.FillPolygon({{4.f, 4.f}, {92.f, 4.f}, {48.f, 116.f}}, Color::FromBytes(0xB0, 0x30, 0x30));
    p.FillPolygon({{16.f, 12.f}, {80.f, 12.f}, {48.f, 96.f}}, ShellLook::Close);
    SpritePtr made = p.MakeSprite(100.f);
    registry.Register("wheel-pointer", made);
    return made;
}

// Gives a place relative to the wheel's centre in layout units, where y grows upwards, so the sine
// keeps its sign here, unlike in WheelDisc. Slot 0 at radius 178 lands at about (68, -164).
Vector2 Polar(int k, float radius) {
    const float a = SlotAngle(k) * kPi / 180.f;
    return {radius * std::cos(a), radius * std::sin(a)};
}

// A slot's pieces stand upright at their places in its sector and turn with the wheel.
TurnGroup* Slot(Transform* wheel, int k) {
    // The holder sits on the wheel's centre at full size, so the positions from Polar can be used
    // as they are for its children.
    GameObject* o = P::Empty("TurnGroup" + std::to_string(k), wheel, {0.f, 0.f}, {kWheel, kWheel});
    auto* slot = o->AddComponent<TurnGroup>();
    slot->id = k;
    const Vector2 icon = Polar(k, 178.f);
    slot->Select = L::Icon("Select", o->transform(), Disc("wheel-select", Color{1.f, 1.f, 1.f, 0.f}, L::Gold),
                           icon, {140.f, 140.f})
                       ->gameObject();
    slot->Select->SetActive(false);
    // Starts with the None item's sprite and an empty text. The slot keeps pointers to both, so
    // its prize can be set without building it again.
    slot->image =
        L::Icon("image", o->transform(), L::ItemSprite(InventoryItemType::None), icon, {100.f, 100.f});
    slot->image->setPreserveAspect(false);
    slot->text =
        L::Label("text", o->transform(), "", L::kBody, Color::white(), Polar(k, 92.f), {110.f, 44.f});
    slot->text->setHorizontalOverflow(engine::Text::Overflow::Overflow);
    slot->text->setOutlineWidth(2.f);
    slot->text->setOutlineColor(ShellLook::TextDark);
    GameObject* mask = L::Icon("Mask", o->transform(),
                               Disc("wheel-mask", Color{0.f, 0.f, 0.f, 0.55f}, Color{0.f, 0.f, 0.f, 0.55f}),
                               icon, {124.f, 124.f})
                           ->gameObject();
    // The tick is a child of the mask, so switching the mask on or off takes the tick with it.
    L::Icon("Tick", mask->transform(), L::Sprite("window-check"), {0.f, 0.f}, {56.f, 56.f});
    mask->SetActive(false);
    slot->Mask = mask;
    return slot;
}

}  // namespace

void WheelTemplate::Register(engine::Engine& engine) {
    engine.RegisterTemplate(kName, &Build);
}

GameObject* WheelTemplate::Build(Transform* parent) {
    GameObject* root = L::Root(kName, parent);
    auto* w = D::MakeDialog<Turn>(root);
    GameObject* panel = L::Panel(P::Holder(root), {680.f, 1120.f});
    Transform* p = panel->transform();
    L::Label("Title", p, DialogParts::Tr("strWheelTitle"), L::kTitle, ShellLook::TextDark, {0.f, 490.f},
             {480.f, 70.f});
    // The amount starts as "0" only to fill the label; Turn holds the pointer through which the
    // real figure can be written.
    w->Diamond = P::Amount(p, {-200.f, 410.f}, L::CoinSprite(), "0");
    w->CoinPile = L::CoinSprite();
    w->FallbackIcon = &P::RewardPicture;

    // The disc and the slots hang under this one object, so turning it moves them together. The
    // lamps and the pointer are children of the panel instead and stay still.
    GameObject* wheel = P::Empty("RotateObj", p, {0.f, 90.f}, {kWheel, kWheel});
    auto* disc = wheel->AddComponent<engine::Image>();
    disc->setSprite(WheelDisc());
    disc->setRaycastTarget(false);
    w->RotateObj = wheel;
    for (int k = 0; k < Turn::kSlots; ++k) {
        // Pushed in order of k, so a slot's index in Slots equals its id.
        w->Slots.push_back(Slot(wheel->transform(), k));
    }
    // Lamps around the rim; every other one lit, so each flip swaps them.
    GameObject* lamps = P::Empty("Light", p, {0.f, 90.f}, {kWheel, kWheel});
    for (int i = 0; i < 16; ++i) {
        // Sixteen lamps at steps of 22.5 degrees, counter-clockwise from the top, on a circle of
        // 270 + 18 = 288 units. Lamp 0 is at (0, 288) and lamp 4 at (-288, 0).
        const float a = (90.f + 22.5f * static_cast<float>(i)) * kPi / 180.f;
        const float r = kWheel / 2.f + 18.f;
        GameObject* lamp = L::Icon("Lamp", lamps->transform(),
                                   Disc("wheel-lamp", Color::FromBytes(0xFF, 0xF6, 0xC8), L::Gold),
                                   {r * std::cos(a), r * std::sin(a)}, {30.f, 30.f})
                               ->gameObject();
        lamp->SetActive(i % 2 == 0);
        w->Light.push_back(lamp);
    }
    // Centred at y 370 and 90 high, it reaches down to about 328, some 32 units inside the wheel's
    // top edge at 360.
    L::Icon("Pointer", p, Pointer(), {0.f, 90.f + kWheel / 2.f + 10.f}, {72.f, 90.f})
        ->transform()
        ->setLocalEulerAngles({0.f, 0.f, 0.f});

    engine::Button* coins = L::Primary("DiamondBtn", p, "", {0.f, -300.f}, {420.f, 100.f});
    L::Label("Label", coins->transform(), DialogParts::Tr("strSpin"), L::kButton, Color::white(),
             {-90.f, 4.f}, {180.f, 60.f});
    L::Icon("Coin", coins->transform(), L::CoinSprite(), {40.f, 4.f}, {48.f, 48.f});
    // The price is read from Turn's own constant, so the label follows it when it changes.
    L::Label("Price", coins->transform(), std::to_string(Turn::kSpinPrice), L::kButton, Color::white(),
             {120.f, 4.f}, {110.f, 60.f});
    DialogParts::Bind(coins, w, &Turn::DiamondBtn);

    engine::Button* vip = L::Button("VIPBtn", p, "", L::Gold, L::Gold, {-160.f, -420.f}, {290.f, 100.f});
    w->VIPBtnTime = L::Label("VIPBtnTime", vip->transform(), DialogParts::Tr("strBtnVip"), L::kButton,
                             Color::white(), {0.f, 4.f}, {260.f, 60.f});
    w->VIPBtnTime->setOutlineWidth(2.f);
    w->VIPBtnTime->setOutlineColor(Color::FromBytes(0x9A, 0x6A, 0x10));
    // The shade has the button's own size; change both together, here and on the video button.
    w->VIPMask = P::Shade(vip->transform(), {290.f, 100.f});
    DialogParts::Bind(vip, w, &Turn::VIPBtn);

    engine::Button* ads = L::Secondary("ADSButton", p, "", {160.f, -420.f}, {290.f, 100.f});
    L::Icon("Video", ads->transform(), P::VideoSprite(), {-90.f, 4.f}, {56.f, 56.f});
    w->AdsText = L::Label("AdsText", ads->transform(), DialogParts::Tr("strSpin"), L::kButton, Color::white(),
                          {30.f, 4.f}, {170.f, 60.f});
    w->AdsMAsk = P::Shade(ads->transform(), {290.f, 100.f});
    DialogParts::Bind(ads, w, &Turn::ADSButton);

    DialogParts::Bind(L::Close(p, {300.f, 520.f}), w, &Turn::Close);
    return root;
}

}  // namespace game
