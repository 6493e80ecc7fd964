/*
 * Sets up the camera, animation queue and dialog manager that dialogs need, and returns them as
 * plain pointers in one struct. Build first takes the window layer from the scene camera, then
 * makes the UI camera and the queue, and last instantiates the dialog layer and wires its manager
 * to both. ClearWith is an optional step after Build.
 */
#include "game/content/shell/DialogStage.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/content/shell/DialogLayerTemplate.h"
#include "game/content/windows/WindowLook.h"
#include "game/framework/animation/AnimationQueueManager.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/shell/dialogs/DialogManager.h"

namespace game {

DialogStage DialogStage::Build(engine::Engine& engine, engine::Camera* sceneCamera) {
    constexpr unsigned kUiMask = 1u << WindowLook::kUiLayer;
    if (sceneCamera) {
        // Clears just the window layer's bit and keeps the rest of the mask; otherwise windows
        // would be drawn by both cameras.
        sceneCamera->setCullingMask(sceneCamera->cullingMask() & ~kUiMask);
    }
    DialogStage stage;
    engine::GameObject* cameraObject = engine::GameObject::Create("UICamera");
    cameraObject->transform()->setPosition({0.f, 0.f, -20.f});
    stage.uiCamera = cameraObject->AddComponent<engine::Camera>();
    stage.uiCamera->setOrthographicSize(kUiCameraSize);
    stage.uiCamera->setDepth(10.f);
    // Depth 10 draws after cameras of lower depth, and clearing nothing keeps their picture under
    // the dialogs.
    stage.uiCamera->setClearFlags(engine::Camera::ClearFlags::Nothing);
    stage.uiCamera->setCullingMask(kUiMask);
    stage.queue = engine::GameObject::Create("AnimationQueue")->AddComponent<AnimationQueueManager>();

    if (!engine.HasTemplate(DialogLayerTemplate::kName)) {
        LogManager::Error(LogTags::SCENE,
                          "DialogStage > the dialog layer is not registered; dialogs will not open");
        // The camera and the queue are already usable here; callers must check `manager` for null.
        return stage;
    }
    engine::GameObject* layer = engine.Instantiate(DialogLayerTemplate::kName);
    stage.manager = layer ? layer->GetComponent<DialogManager>() : nullptr;
    if (stage.manager) {
        stage.manager->UiCamera = stage.uiCamera;
        stage.manager->CurrentAnimationQueueManager = stage.queue;
    }
    return stage;
}

void DialogStage::ClearWith(const engine::Color& background) const {
    // Needs a stage made by Build, since a default-constructed one has a null camera.
    uiCamera->setClearFlags(engine::Camera::ClearFlags::SolidColor);
    uiCamera->setBackgroundColor(background);
}

}  // namespace game
