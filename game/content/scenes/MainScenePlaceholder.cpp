/*
 * Puts up a camera and two lines of world-space text, then reports the scene as loaded through a
 * static flag on SceneLoading. Build creates the objects; Start raises the flag later, once the
 * component is running.
 */
#include "game/content/scenes/MainScenePlaceholder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "game/content/shell/ShellLook.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/shell/scenes/SceneLoading.h"

namespace game {

namespace {

// Places the text at x 0 and z 0, in front of the camera at z -10. With an orthographic size of 9,
// y from -9 to 9 is in view.
engine::TextMesh* Label(const char* name, const char* text, float size, float y, engine::Color color) {
    engine::GameObject* object = engine::GameObject::Create(name);
    object->transform()->setLocalPosition({0.f, y, 0.f});
    auto* label = object->AddComponent<engine::TextMesh>();
    label->setText(text);
    label->setFontSize(size);
    label->setColor(color);
    return label;
}

}  // namespace

void MainScenePlaceholder::Start() {
    LogManager::Warning(LogTags::SCENE, "MainScene > {0}", kNote);
    SceneLoading::SceneLoaded = true;
}

void MainScenePlaceholder::Build() {
    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->transform()->setLocalPosition({0.f, 0.f, -10.f});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->setOrthographicSize(9.f);
    camera->setBackgroundColor(ShellLook::NightTop);
    Label("Title", "KORVANE", 1.5f, 2.f, engine::Color::white())->setFontStyle(engine::FontStyle::Bold);
    Label("Note", kNote, 0.5f, 0.5f, ShellLook::Coin);
    // Without this component Start would not run and SceneLoaded would not be set from here.
    cameraObject->AddComponent<MainScenePlaceholder>();
}

}  // namespace game
