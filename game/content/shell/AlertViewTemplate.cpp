/*
 * Builds the world-space toast as a root carrying AlertViewCamera and a child carrying the text
 * mesh. The component gets a pointer to the text, which is left empty here.
 */
#include "game/content/shell/AlertViewTemplate.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/TextMesh.h"
#include "game/content/shell/ShellLook.h"
#include "game/shell/alerts/AlertViewCamera.h"
#include "game/shell/alerts/AlertViewManager.h"

namespace game {

engine::GameObject* AlertViewTemplate::Build(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("AlertView", parent);
    auto* view = root->AddComponent<AlertViewCamera>();
    engine::GameObject* label = engine::GameObject::Create("Text", root->transform());
    auto* text = label->AddComponent<engine::TextMesh>();
    text->setFontStyle(engine::FontStyle::Bold);
    text->setColor(engine::Color::white());
    text->setOutlineWidth(0.05f);
    text->setOutlineColor(ShellLook::TextDark);
    text->setAnchor(engine::TextAnchor::MiddleCenter);
    // The sorting layer is compared before the order, so the order only ranks the toast among
    // things on the same layer.
    text->setSortingLayerName("VeryFront");
    text->setSortingOrder(ShellLook::kToastOrder);
    view->AlertText = text;
    return root;
}

void AlertViewTemplate::Register(engine::Engine& engine) {
    // The name comes from AlertViewManager, so both sides share one constant.
    engine.RegisterTemplate(AlertViewManager::kWorldTemplate, &AlertViewTemplate::Build);
}

}  // namespace game
