/*
 * Builds the level map's objects in code and hands the builders to the engine by template name. A
 * section is a background picture with empty slot rectangles along the road, and the node, the cap
 * and the indicator are separate templates. The builders write pointers to the children they make
 * into the map components' fields, so those components need no search by name. Drawing order
 * follows creation order, which is why several parts are made in a fixed sequence.
 */
#include "game/content/meta/MapTemplates.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/meta/HomeSprites.h"
#include "game/content/meta/MapLayout.h"
#include "game/content/meta/UiParts.h"
#include "game/content/shell/AvatarPictures.h"
#include "game/meta/map/MapPopAnimation.h"
#include "game/meta/map/Maps.h"
#include "game/meta/map/MapsLevel.h"
#include "game/shell/widgets/PuddingAnimation.h"

namespace game {

namespace {

constexpr engine::Vector2 kCentre{0.5f, 0.5f};
constexpr float kStarSize = 34.f;

engine::GameObject* BuildNode(engine::Transform* parent) {
    const float size = MapLayout::kNodeSize;
    engine::RectTransform* root =
        UiParts::Rect(MapTemplates::kNode, parent, kCentre, {0.f, 0.f}, {size, size});
    auto* image = root->gameObject()->AddComponent<engine::Image>();
    image->setSprite(HomeSprites::Get(HomeSprites::kNodeLocked));
    auto* button = root->gameObject()->AddComponent<engine::Button>();
    button->setTargetGraphic(image);

    auto* node = root->gameObject()->AddComponent<MapsLevel>();
    node->type = {HomeSprites::Get(HomeSprites::kNodeLocked), HomeSprites::Get(HomeSprites::kNodeCurrent),
                  HomeSprites::Get(HomeSprites::kNodePassed)};
    node->ParticleParent =
        UiParts::Rect("ParticleParent", root, kCentre, {0.f, 0.f}, {size, size})->gameObject();
    node->text = UiParts::Label("Text", root, "1", 38, kCentre, {0.f, 2.f}, {size - 12.f, 52.f});
    // Star slots first, so the won stars cover them.
    const engine::Vector2 starAt[] = {{-31.f, -42.f}, {0.f, -50.f}, {31.f, -42.f}};
    // Pass 0 fills grayStarArr and pass 1 starArr from the same three places, so index n means the
    // same star, left to right, in both.
    for (int pass = 0; pass < 2; ++pass) {
        for (int n = 0; n < 3; ++n) {
            engine::Image* star = UiParts::Picture(pass == 0 ? "GrayStar" : "Star", root,
                                                   pass == 0 ? HomeSprites::kStarEmpty : HomeSprites::kStar,
                                                   kCentre, starAt[n], {kStarSize, kStarSize});
            // The stars hang out of the node, the middle one down to -50 - 17 = -67 against the
            // node's edge at -48. Without raycasts they neither block the button nor widen its tap
            // area.
            star->setRaycastTarget(false);
            star->gameObject()->SetActive(false);
            (pass == 0 ? node->grayStarArr : node->starArr).emplace_back(star->gameObject());
        }
    }
    engine::Image* avatar = UiParts::Picture("Avatar", root, "", kCentre, {0.f, 100.f}, {84.f, 84.f});
    avatar->setSprite(AvatarPictures::Get(0));
    avatar->setRaycastTarget(false);
    avatar->gameObject()->AddComponent<MapPopAnimation>();
    // As the avatar's child the pointer hides and moves with it. It spans -39 to -57 below the
    // avatar's centre, so it overlaps the picture by 3 units and reaches 5 into the node.
    UiParts::Picture("Pointer", avatar->transform(), HomeSprites::kAvatarPin, kCentre, {0.f, -48.f},
                     {26.f, 18.f})
        ->setRaycastTarget(false);
    avatar->gameObject()->SetActive(false);
    node->Avatar = avatar;
    return root->gameObject();
}

engine::GameObject* BuildSection(engine::Transform* parent, const std::string& name, int background) {
    engine::Image* image = UiParts::Picture(
        name, parent, std::string(HomeSprites::kSectionBackground) + std::to_string(background), kCentre,
        {0.f, 0.f}, {MapLayout::kWidth, MapLayout::kHeight});
    const auto& slots = MapLayout::Slots();
    // From the top of the road down: a lower node is drawn after the one above it, so the avatar over
    // the current level stands in front of the next node instead of under it.
    for (int k = MapLayout::kSlots - 1; k >= 0; --k) {
        // Child order is the reverse of the slot number: the first child is Slot24 and the last
        // Slot0. Code that needs slot k should go by the name or turn the index round.
        UiParts::Rect("Slot" + std::to_string(k), image->transform(), kCentre, slots[k],
                      {MapLayout::kNodeSize, MapLayout::kNodeSize});
    }
    image->gameObject()->AddComponent<Maps>();
    return image->gameObject();
}

engine::GameObject* BuildMask(engine::Transform* parent) {
    engine::RectTransform* root = UiParts::Rect(MapTemplates::kMask, parent, kCentre, {0.f, 0.f},
                                                {MapLayout::kWidth, MapLayout::kCapHeight});
    // Child 0: the start of the background that would come next, shown as far as the cap reaches.
    engine::Image* next =
        UiParts::Picture("Next", root, "", {0.5f, 0.f}, {0.f, 0.f}, {MapLayout::kWidth, MapLayout::kHeight});
    auto* rect = static_cast<engine::RectTransform*>(next->transform());
    // With the pivot on the bottom edge and the position set to zero again, the picture's bottom
    // rests on the cap's bottom.
    rect->setPivot({0.5f, 0.f});
    rect->setAnchoredPosition({0.f, 0.f});
    next->setType(engine::Image::Type::Filled);
    next->setFillMethod(engine::Image::FillMethod::Vertical);
    next->setFillOrigin(0);
    // 560 / 1900 is about 0.295: the picture keeps a section's full size, so its road is not
    // squashed, and just its lowest 560 units are drawn.
    next->setFillAmount(MapLayout::kCapHeight / MapLayout::kHeight);
    next->setRaycastTarget(false);
    engine::Image* clouds =
        UiParts::Picture("Clouds", root, HomeSprites::kCapClouds, kCentre, {0.f, 0.f}, {0.f, 0.f});
    // Anchored to the corners, the size of zero given above means no margin, so the clouds cover
    // the whole cap.
    static_cast<engine::RectTransform*>(clouds->transform())->setAnchors({0.f, 0.f}, {1.f, 1.f});
    return root->gameObject();
}

engine::GameObject* BuildIndicator(engine::Transform* parent) {
    engine::Image* ring = UiParts::Picture(MapTemplates::kIndicator, parent, HomeSprites::kIndicator, kCentre,
                                           {0.f, 0.f}, {180.f, 180.f});
    // The ring is wider than a node, 180 against 96, and must let taps through to what lies under
    // it.
    ring->setRaycastTarget(false);
    ring->gameObject()->AddComponent<PuddingAnimation>()->scaleFactor = {1.12f, 1.12f};
    return ring->gameObject();
}

}  // namespace

void MapTemplates::Register(engine::Engine& engine) {
    engine.RegisterTemplate(kNode, &BuildNode);
    engine.RegisterTemplate(kFirstMap,
                            [](engine::Transform* parent) { return BuildSection(parent, kFirstMap, 0); });
    for (int n = 0; n < kMapTypes; ++n) {
        const std::string name = kMapType + std::to_string(n);
        // The name and n are captured by value because the builder can run after this loop has
        // ended. Background 0 belongs to the first section, so MapType0 takes picture 1 and
        // MapType2 picture 3.
        engine.RegisterTemplate(
            name, [name, n](engine::Transform* parent) { return BuildSection(parent, name, n + 1); });
    }
    engine.RegisterTemplate(kMask, &BuildMask);
    engine.RegisterTemplate(kIndicator, &BuildIndicator);
}

}  // namespace game
