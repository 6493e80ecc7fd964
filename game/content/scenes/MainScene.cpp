#include "game/content/scenes/MainScene.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/content/meta/HomePageTemplate.h"
#include "game/content/meta/HomeSprites.h"
#include "game/content/meta/MapTemplates.h"
#include "game/content/shell/DialogLayerTemplate.h"
#include "game/content/shell/ShellLook.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/level/ui/LevelManager.h"
#include "game/services/pool/ObjectPool.h"
#include "game/services/pool/ObjectPoolDicManager.h"
#include "game/shell/resources/GameImageResource.h"

namespace game {

namespace {

// Three sections of nodes are out at most.
constexpr int kPooledNodes = 75;

void BuildLevelManager() {
    engine::GameObject* object = engine::GameObject::Create("LevelManager");
    auto* images = object->AddComponent<GameImageResource>();
    for (int n = 0; n < HomeSprites::kAvatars; ++n) {
        images->UserAvatarSprites.push_back(
            HomeSprites::Get(std::string(HomeSprites::kAvatar) + std::to_string(n)));
    }
    engine::GameObject* nodes = engine::GameObject::Create("MapPool", object->transform());
    auto* mapPool = nodes->AddComponent<ObjectPool>();
    mapPool->prefab = MapTemplates::kNode;
    mapPool->PooledAmount = kPooledNodes;
    engine::GameObject* effects = engine::GameObject::Create("EffectPool", object->transform());
    auto* effectPool = effects->AddComponent<ObjectPoolDicManager>();
    effectPool->objects.push_back(MapTemplates::kIndicator);
    auto* level = object->AddComponent<LevelManager>();
    level->CurrentGameImageResource = images;
    level->MapPool = mapPool;
    level->EffectPoolDicManager = effectPool;
}

}  // namespace

void MainScene::Build() {
    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->setTag("MainCamera");
    cameraObject->transform()->setLocalPosition({0.f, 0.f, -10.f});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->setOrthographicSize(6.4f);
    camera->setBackgroundColor(ShellLook::NightBottom);

    BuildLevelManager();
    engine::Engine& engine = engine::Engine::Get();
    if (engine.HasTemplate(DialogLayerTemplate::kName)) {
        engine.Instantiate(DialogLayerTemplate::kName);
    } else {
        LogManager::Error(LogTags::SCENE,
                          "MainScene > the dialog layer is not registered; dialogs will not open");
    }
    HomePageTemplate::Build(nullptr);
}

void MainScene::Register(engine::Engine& engine) {
    MapTemplates::Register(engine);
    engine.RegisterTemplate(HomePageTemplate::kName, &HomePageTemplate::Build);
    engine.RegisterScene(kName, [](engine::Scene&) { Build(); });
}

}  // namespace game
