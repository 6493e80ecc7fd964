#include "game/content/scenes/MainScene.h"

#include "engine/core/Engine.h"
#include "game/content/scenes/MainScenePlaceholder.h"

namespace game {

void MainScene::Build() {
    MainScenePlaceholder::Build();
}

void MainScene::Register(engine::Engine& engine) {
    engine.RegisterScene(kName, [](engine::Scene&) { Build(); });
}

}  // namespace game
