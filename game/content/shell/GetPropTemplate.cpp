/*
 * Builds the item reward popup as a tree of pictures and labels and hands its parts to the
 * WindowGetProp on the root, which works on them through those fields. Creation order is also
 * drawing order: mask, glow, sparks, prop, count, then the bag's glow and the bag. The parts for
 * later moments, such as the glow, the counts and the bag, start inactive.
 */
#include "game/content/shell/GetPropTemplate.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/meta/HomeSprites.h"
#include "game/content/meta/UiParts.h"
#include "game/content/windows/WindowLook.h"
#include "game/shell/dialogs/WindowGetProp.h"

namespace game {

namespace {

constexpr engine::Vector2 kCentre{0.5f, 0.5f};

// Makes a square glow centred `at` units from the parent's centre. It is no raycast target, so it
// never takes a tap itself.
engine::Image* Glow(const char* name, engine::Transform* parent, engine::Vector2 at, float size) {
    engine::Image* glow = UiParts::Picture(name, parent, "", kCentre, at, {size, size});
    glow->setSprite(WindowLook::Sprite("window-glow"));
    glow->setRaycastTarget(false);
    return glow;
}

}  // namespace

engine::GameObject* GetPropTemplate::Build(engine::Transform* parent) {
    engine::RectTransform* root = UiParts::Stretch(kName, parent);
    engine::GameObject* object = root->gameObject();
    object->AddComponent<engine::Canvas>();
    // The popup takes every tap while it plays: nothing behind it can be pressed.
    object->AddComponent<engine::GraphicRaycaster>();
    auto* popup = object->AddComponent<WindowGetProp>();

    engine::Image* mask = UiParts::Picture("Mask", root, "", kCentre, {0.f, 0.f}, {0.f, 0.f});
    // With the anchors on the parent's corners, the size of zero means no difference from the
    // parent, so the mask covers it whatever the screen size.
    static_cast<engine::RectTransform*>(mask->transform())->setAnchors({0.f, 0.f}, {1.f, 1.f});
    mask->setColor(engine::Color::black().WithAlpha(0.f));
    popup->Mask = mask;

    engine::Image* light = Glow("Light", root, {0.f, 80.f}, 520.f);
    // The group gives the glow an alpha of its own, apart from the image's colour.
    light->gameObject()->AddComponent<engine::CanvasGroup>();
    light->gameObject()->SetActive(false);
    popup->Light = light->gameObject();

    engine::RectTransform* particle = UiParts::Rect("Particle", root, kCentre, {0.f, 80.f}, {440.f, 440.f});
    // Offsets are from the centre of Particle, which itself sits 80 above the root's centre: the
    // spark at {0, 200} ends up 280 above it. Being children, the sparks move and hide together
    // with Particle.
    const engine::Vector2 sparks[] = {{-170.f, 120.f}, {160.f, 150.f}, {-140.f, -130.f},
                                      {180.f, -90.f},  {0.f, 200.f},   {-200.f, 10.f}};
    for (const auto& at : sparks) {
        engine::Image* spark = UiParts::Picture("Spark", particle, "", kCentre, at, {44.f, 44.f});
        spark->setSprite(WindowLook::Sprite("window-spark"));
        spark->setRaycastTarget(false);
    }
    popup->Particle = particle->gameObject();

    engine::Image* prop = UiParts::Picture("Prop", root, "", kCentre, {0.f, 80.f}, {218.f, 218.f});
    prop->setRaycastTarget(false);
    popup->Prop = prop;

    engine::Text* count =
        UiParts::Label("Count", root, "+0", 64, kCentre, {0.f, -110.f}, {400.f, 90.f}, WindowLook::Gold);
    count->gameObject()->SetActive(false);
    popup->Count = count;

    // The bag's glow stands behind the bag.
    engine::Image* bagLight = Glow("BagLight", root, {0.f, -420.f}, 300.f);
    bagLight->gameObject()->SetActive(false);
    engine::Image* bag =
        UiParts::Picture("Bag", root, HomeSprites::kBag, kCentre, {0.f, -420.f}, {150.f, 150.f});
    bag->setRaycastTarget(false);
    popup->BagLight = bagLight->gameObject();
    // A child of the bag, so it follows the bag and stays hidden while the bag is inactive, even
    // if switched on itself. Its 60 is measured from the bag's centre: -420 + 60 = -360 in the
    // root.
    engine::Text* bagCount = UiParts::Label("BagCount", bag->transform(), "+0", 48, kCentre, {0.f, 60.f},
                                            {300.f, 70.f}, WindowLook::Gold);
    bagCount->gameObject()->SetActive(false);
    popup->BagCount = bagCount;
    popup->Bag = bag->transform();
    bag->gameObject()->SetActive(false);
    return object;
}

void GetPropTemplate::Register(engine::Engine& engine) {
    engine.RegisterTemplate(kName, &GetPropTemplate::Build);
}

}  // namespace game
