/*
 * Builds the toast's object tree in code and registers its builder under the path
 * ToastMessageUtils names. Register only hands the engine the address of Build; the tree is made
 * when Build is called with a parent, and the caller gets the canvas root back.
 */
#include "game/content/framework/ToastMessageTemplate.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/ui/ToastMessageUtils.h"

namespace game {

namespace {

// The cast is unchecked, so the object must come from CreateUI, as every object passed here does.
engine::RectTransform* Rect(engine::GameObject* object) {
    return static_cast<engine::RectTransform*>(object->transform());
}

}  // namespace

engine::GameObject* ToastMessageTemplate::Build(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::CreateUI("ToastMessage", parent);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->setRenderMode(engine::Canvas::RenderMode::ScreenSpaceOverlay);
    canvas->setSortingOrder(kSortingOrder);
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->setUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->setReferenceResolution({720.f, 1280.f});
    // Match 0 scales by width alone: the canvas counts as 720 units wide, of which the panel takes
    // 620.
    scaler->setMatchWidthOrHeight(0.f);

    engine::GameObject* panel = engine::GameObject::CreateUI("Panel", root->transform());
    Rect(panel)->setSizeDelta({620.f, 110.f});
    auto* background = panel->AddComponent<engine::Image>();
    background->setColor({0.f, 0.f, 0.f, 0.78f});
    background->setRaycastTarget(false);

    engine::GameObject* content = engine::GameObject::CreateUI("Content", panel->transform());
    Rect(content)->setAnchors({0.f, 0.f}, {1.f, 1.f});
    // With stretched anchors the delta adds to the parent's size: 620 - 32 by 110 - 16 leaves a
    // 588 x 94 area for the text.
    Rect(content)->setSizeDelta({-32.f, -16.f});

    engine::GameObject* label = engine::GameObject::CreateUI("Text", content->transform());
    Rect(label)->setAnchors({0.f, 0.f}, {1.f, 1.f});
    Rect(label)->setSizeDelta({0.f, 0.f});
    auto* text = label->AddComponent<engine::Text>();
    text->setColor(engine::Color::white());
    text->setFontSize(34);
    text->setAlignment(engine::TextAnchor::MiddleCenter);
    // A long message shrinks from 34 down to 18 at the smallest to fit the area.
    text->setResizeTextForBestFit(true);
    text->setResizeTextMinSize(18);
    text->setResizeTextMaxSize(34);
    text->setRaycastTarget(false);
    return root;
}

void ToastMessageTemplate::Register(engine::Engine& engine) {
    engine.RegisterTemplate(std::string(ToastMessageUtils::kTemplatePath), &ToastMessageTemplate::Build);
}

}  // namespace game
