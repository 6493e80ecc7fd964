/*
 * Sets up a scene of its own: a camera, an overlay canvas with a status block at the top, a grid
 * with one button per label, and the dialog layer where its template is registered. The status
 * texts start empty and the controls have no listeners; the caller fills and connects them through
 * the returned rig. Positions are measured from the canvas's top centre, apart from the countdown
 * text, which hangs on the event button.
 */
#include "game/content/devtools/ExampleSceneLayout.h"

#include "game/content/devtools/DevLayoutParts.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/content/shell/DialogLayerTemplate.h"
#include "game/content/shell/DialogStage.h"
#include "game/content/shell/ShellLook.h"
#include "game/shell/dialogs/DialogManager.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vector2;

using L = DevLayoutParts;

// As the main scene's window camera.

}  // namespace

ExampleSceneLayout::Rig ExampleSceneLayout::Build(const std::vector<std::string>& labels) {
    Rig rig;
    // The camera is not part of the rig and the canvas is not given it; it is passed on to the
    // dialog stage at the end.
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->transform()->setLocalPosition({0.f, 0.f, -10.f});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->setOrthographicSize(9.f);
    camera->setBackgroundColor(ShellLook::NightTop);

    GameObject* root = GameObject::CreateUI("CommonExapleScene");
    rig.root = root;
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->setRenderMode(engine::Canvas::RenderMode::ScreenSpaceOverlay);
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->setUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->setReferenceResolution({720.f, 1280.f});
    scaler->setMatchWidthOrHeight(0.f);
    engine::Transform* t = root->transform();
    const Vector2 top{0.5f, 1.f};
    const engine::Color white = engine::Color::white();

    L::Label("Title", t, "Example scene", 44, top, {0.f, -60.f}, {680.f, 60.f}, white);
    rig.inventoryText =
        L::Label("InventoryText", t, "", 28, top, {0.f, -120.f}, {680.f, 40.f}, ShellLook::Coin);
    rig.livesTimeText = L::Label("LivesTimeText", t, "", 28, top, {-170.f, -166.f}, {330.f, 40.f}, white);
    rig.unlimitedLivesTimeText =
        L::Label("UnlimitedLivesTimeText", t, "", 28, top, {170.f, -166.f}, {330.f, 40.f}, white);

    auto* toggle = L::MakeToggle("MusicToggle", "Mute music", t, top, {-170.f, -226.f}, {320.f, 56.f},
                                 ShellLook::Secondary);
    rig.musicToggle = toggle;

    engine::Button* eventButton =
        L::MakeButton("Event", t, top, {170.f, -226.f}, {320.f, 56.f}, ShellLook::Coin);
    // Keeps the whole object, not just the Button, so a caller can show or hide the event entry
    // together with the text below it.
    rig.eventButton = eventButton->gameObject();
    // A child of the button, anchored to its lower edge. It reaches 30 units below the button, to
    // -284, just clear of the first grid row, whose top is at -288.
    rig.timeLeftText = L::Label("TimeLeftText", eventButton->transform(), "", 22, {0.5f, 0.f}, {0.f, -16.f},
                                {320.f, 28.f}, white);

    // Two columns below the status block.
    const Vector2 size{320.f, 64.f};
    // Fills row by row, left before right, in label order: label 3 goes to the right column of the
    // second row, at (170, -404). The columns are 20 units apart.
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const float x = i % 2 == 0 ? -170.f : 170.f;
        const float y = -320.f - static_cast<float>(i / 2) * 84.f;
        rig.buttons.push_back(L::MakeButton(labels[i], t, top, {x, y}, size, ShellLook::Primary));
    }
    engine::Engine& engine = engine::Engine::Get();
    // Without the template there is no dialog layer and rig.dialogs keeps its initial value, so a
    // caller must check it before opening dialogs.
    if (engine.HasTemplate(DialogLayerTemplate::kName)) {
        rig.dialogs = DialogStage::Build(engine, camera).manager;
    }
    return rig;
}

}  // namespace game
