/*
 * Assembles the layer the game's dialogs live on: a root with a see-through black hider in world
 * space and a screen-space overlay canvas for pages. The manager goes on the root once both
 * children exist and is handed pointers to them. DialogStage instantiates the result by name and
 * then supplies the camera and the animation queue, which are not set here.
 */
#include "game/content/shell/DialogLayerTemplate.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "game/meta/home/LevelMetaDialogs.h"
#include "game/shell/dialogs/DialogManager.h"

namespace game {

engine::GameObject* DialogLayerTemplate::Build(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create(kName, parent);

    engine::GameObject* hiderObject = engine::GameObject::CreateUI("HiderWindow", root->transform());
    // Seen from the UI camera at z -20, the hider is 12 units away and a pop-up at -8.36 is 11.64,
    // so the pop-up is the nearer one.
    hiderObject->transform()->setLocalPosition({0.f, 0.f, kHiderZ});
    auto* canvas = hiderObject->AddComponent<engine::Canvas>();
    canvas->setRenderMode(engine::Canvas::RenderMode::WorldSpace);
    canvas->setSortingLayerName("Dialog");
    canvas->setSortingOrder(kHiderOrder);
    hiderObject->AddComponent<engine::GraphicRaycaster>();
    auto* hider = hiderObject->AddComponent<engine::Image>();
    // Starts fully transparent; because the colour is already black, dimming needs a change of
    // alpha alone.
    hider->setColor(engine::Color::black().WithAlpha(0.f));
    hiderObject->AddComponent<engine::BoxCollider2D>();

    // Full-screen pages: an overlay above the scene's own canvases.
    engine::GameObject* fullScreen = engine::GameObject::CreateUI("FullScreen", root->transform());
    auto* pages = fullScreen->AddComponent<engine::Canvas>();
    pages->setRenderMode(engine::Canvas::RenderMode::ScreenSpaceOverlay);
    pages->setSortingOrder(500);
    auto* scaler = fullScreen->AddComponent<engine::CanvasScaler>();
    scaler->setUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->setReferenceResolution({720.f, 1280.f});
    // Match 0 scales by width only: a 1080 x 2400 screen gives 1080 / 720 = 1.5, so pages get 720
    // x 1600 units.
    scaler->setMatchWidthOrHeight(0.f);
    fullScreen->AddComponent<engine::GraphicRaycaster>();

    auto* manager = root->AddComponent<DialogManager>();
    manager->HiderWindow = hider;
    manager->FullScreen = fullScreen->transform();
    // Level play opens the meta game's dialogs through this layer.
    root->AddComponent<LevelMetaDialogs>();
    return root;
}

void DialogLayerTemplate::Register(engine::Engine& engine) {
    engine.RegisterTemplate(kName, &DialogLayerTemplate::Build);
}

}  // namespace game
