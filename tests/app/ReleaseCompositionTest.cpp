// What a release build of the app registers and builds, from the same sources as the app.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <typeinfo>

#include "app/AppOptions.h"
#include "app/AppScenes.h"
#include "app/DeveloperTools.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/content/scenes/LoadingScreenScene.h"
#include "game/content/scenes/MainScene.h"
#include "game/level/ui/CanvasManager.h"
#include "tests/level/LevelFlowFixture.h"

namespace {

class ReleaseCompositionTest : public level_test::LevelFlowFixture {};

// Every component of the scene's objects, by type name.
void ForEachComponent(engine::Transform* t,
                      const std::function<void(const std::string&, engine::GameObject*)>& f) {
    // Depth first: an object's own components are reported before those of its children.
    for (const auto& c : t->gameObject()->components()) {
        f(typeid(*c).name(), t->gameObject());
    }
    for (int i = 0; i < t->childCount(); ++i) {
        ForEachComponent(t->GetChild(i), f);
    }
}

TEST_F(ReleaseCompositionTest, NoPanelNoTimeScaleKeysNoExampleScene) {
    EXPECT_FALSE(DeveloperTools::Enabled());
    auto& e = frames.engine();
    AppOptions options;
    std::string error;
    DeveloperTools::Install();
    EXPECT_EQ(AppScenes::Register(e, options, error), game::LoadingScreenScene::kName);

    options.scene = "example";
    // An empty name means the scene was refused, with the reason left in error. The accepted call
    // above returned a scene name instead.
    EXPECT_EQ(AppScenes::Register(e, options, error), "");
    EXPECT_NE(error.find("only in a developer build"), std::string::npos) << error;
    // The refusal must also leave nothing behind that could still be loaded by name.
    EXPECT_FALSE(e.HasScene("CommonExapleScene"));

    ASSERT_TRUE(e.LoadScene(game::MainScene::kName));
    frames.Steps(3);
    int components = 0;
    // The persistent scene has its own roots, so walking the active scene alone would miss its
    // objects.
    for (engine::Scene* scene : {&e.activeScene(), &e.persistentScene()}) {
        for (const auto& root : scene->roots()) {
            ForEachComponent(root->transform(), [&](const std::string& type, engine::GameObject* object) {
                ++components;
                for (const char* developer :
                     {"GameDebug", "TimeScaleScript", "CommonExapleScene", "BallTest"}) {
                    // typeid names may be mangled or carry a namespace, so the class name is
                    // searched for inside them. The object's name is compared whole.
                    EXPECT_EQ(type.find(developer), std::string::npos) << type;
                    EXPECT_NE(object->name(), developer);
                }
            });
        }
    }
    // Without this floor, a scene that built nothing would pass all the checks in the loop.
    EXPECT_GT(components, 100);
    EXPECT_FALSE(canvas().GameDebugPanel);
}

}  // namespace
