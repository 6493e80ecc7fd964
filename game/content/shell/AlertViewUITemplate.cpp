/*
 * Builds the canvas toast from two labels made by the same helper, a shadow and the text over it.
 * AlertViewUI receives both pointers, and the two need the same wording to line up.
 */
#include "game/content/shell/AlertViewUITemplate.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/shell/ShellLook.h"
#include "game/shell/alerts/AlertViewManager.h"
#include "game/shell/alerts/AlertViewUI.h"

namespace game {

namespace {

// Stretches the label over its parent, less 48 units of width: 24 free on each side, so a 400-wide
// parent leaves 352 for the text. The offset shifts the whole label.
engine::Text* Label(const char* name, engine::Transform* parent, engine::Vector2 offset,
                    engine::Color color) {
    engine::GameObject* object = engine::GameObject::CreateUI(name, parent);
    auto* rect = static_cast<engine::RectTransform*>(object->transform());
    rect->setAnchors({0.f, 0.f}, {1.f, 1.f});
    rect->setSizeDelta({-48.f, 0.f});
    rect->setAnchoredPosition(offset);
    auto* text = object->AddComponent<engine::Text>();
    text->setFontStyle(engine::FontStyle::Bold);
    text->setColor(color);
    text->setAlignment(engine::TextAnchor::MiddleCenter);
    text->setHorizontalOverflow(engine::Text::Overflow::Wrap);
    // A long message wraps and may run past the rectangle's height instead of being cut off.
    text->setVerticalOverflow(engine::Text::VerticalOverflow::Overflow);
    // Keeps the label from catching touches meant for the controls beneath it.
    text->setRaycastTarget(false);
    return text;
}

}  // namespace

engine::GameObject* AlertViewUITemplate::Build(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::CreateUI("AlertViewUI", parent);
    auto* rect = static_cast<engine::RectTransform*>(root->transform());
    rect->setAnchors({0.f, 0.f}, {1.f, 1.f});
    rect->setSizeDelta({0.f, 0.f});
    auto* view = root->AddComponent<AlertViewUI>();
    // Created first, so it is drawn behind the text; swapping the two lines would put the shadow
    // on top.
    view->AlertTextShadow = Label("Shadow", root->transform(), {3.f, -4.f}, ShellLook::Shadow);
    view->AlertText = Label("Text", root->transform(), {0.f, 0.f}, engine::Color::white());
    // Outlined, so the white text reads over a white panel as over the board.
    view->AlertText->setOutlineWidth(2.f);
    view->AlertText->setOutlineColor(ShellLook::NightBottom);
    return root;
}

void AlertViewUITemplate::Register(engine::Engine& engine) {
    engine.RegisterTemplate(AlertViewManager::kCanvasTemplate, &AlertViewUITemplate::Build);
}

}  // namespace game
