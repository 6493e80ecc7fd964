/*
 * Holds two sets of bodies for DeveloperTools, picked by KORVANE_DEVELOPER_BUILD: one builds the
 * developer objects, the other does nothing or answers false, null or an empty name. Callers such
 * as main and AppScenes can therefore call them with no #if of their own, and a changed signature
 * has to be changed in both sets. The macro must be defined even when it is 0, since #if reads a
 * missing one as 0 without a word.
 */
#include "app/DeveloperTools.h"

#ifndef KORVANE_DEVELOPER_BUILD
#error "the build states whether this is a developer build"
#endif

#if KORVANE_DEVELOPER_BUILD
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/content/devtools/DebugPanelLayout.h"
#include "game/content/devtools/ExampleSceneLayout.h"
#include "game/devtools/CommonExapleScene.h"
#include "game/devtools/GameDebug.h"
#include "game/devtools/TimeScaleScript.h"
#include "game/level/ui/CanvasManager.h"
#include "game/level/ui/PlayPage.h"
#include "game/services/pool/ObjectPool.h"
#endif

#if KORVANE_DEVELOPER_BUILD

bool DeveloperTools::Enabled() {
    return true;
}

void DeveloperTools::Install() {
    game::TimeScaleScript::Create();
}

// Button labels are taken from GameDebug::Actions(), and the buttons the layout hands back go to
// BindButtons, so no label is written here.
game::GameDebug* DeveloperTools::AddDebugPanel() {
    auto rig =
        game::DebugPanelLayout::Build(game::DevButtons<game::GameDebug>::Labels(game::GameDebug::Actions()));
    auto* panel = rig.root->AddComponent<game::GameDebug>();
    panel->levelNoField = rig.levelNoField;
    panel->levelNoProgresField = rig.levelNoProgresField;
    panel->newTypeLevelNoField = rig.newTypeLevelNoField;
    panel->timeScaleInputField = rig.timeScaleInputField;
    panel->readLevelMakerToggle = rig.readLevelMakerToggle;
    panel->BindButtons(rig.buttons);
    // The scene's objects are not awake yet: the canvas manager is found by name.
    engine::GameObject* canvasObject = engine::GameObject::Find("CanvasManager");
    // Either lookup may fail; the panel is then still built and returned, but not handed to a
    // canvas manager.
    auto* canvas = canvasObject ? canvasObject->GetComponent<game::CanvasManager>() : nullptr;
    if (canvas) {
        canvas->GameDebugPanel = rig.root;
        // The play page has a panel pointer of its own, which needs setting as well when there is
        // a page already.
        if (canvas->CurrentPlayPage) {
            canvas->CurrentPlayPage->GameDebugPanel = rig.root;
        }
    }
    return panel;
}

game::CommonExapleScene* DeveloperTools::BuildExampleScene(game::ExampleSceneLayout::Rig* rigOut) {
    auto rig = game::ExampleSceneLayout::Build(
        game::DevButtons<game::CommonExapleScene>::Labels(game::CommonExapleScene::Actions()));
    auto* scene = rig.root->AddComponent<game::CommonExapleScene>();
    scene->EventButton = rig.eventButton;
    scene->TimeLeftText = rig.timeLeftText;
    scene->InventoryText = rig.inventoryText;
    scene->LivesTimeText = rig.livesTimeText;
    scene->UnlimitedLivesTimeText = rig.unlimitedLivesTimeText;
    scene->MusicToggle = rig.musicToggle;
    scene->CurrentDialogManager = rig.dialogs;
    // A pool of brick-break effects, touched once when the scene starts.
    auto* pool = engine::GameObject::Create("NormalLevelStopPool", rig.root->transform())
                     ->AddComponent<game::ObjectPool>();
    pool->prefab = "BlockCrash";
    pool->PooledAmount = 1;
    scene->NormalLevelStopPool = pool;
    scene->BindButtons(rig.buttons);
    if (auto* button = rig.eventButton ? rig.eventButton->GetComponent<engine::Button>() : nullptr) {
        // The callback holds a Ref, not the raw pointer, and tests it at each click, so OpenEvent
        // is not called through an empty reference.
        engine::Ref<game::CommonExapleScene> ref = scene;
        button->onClick.Subscribe(scene, [ref] {
            if (ref) {
                ref->OpenEvent();
            }
        });
    }
    // Callers that want the layout's handles pass rigOut; the scene builder registered below
    // passes none.
    if (rigOut) {
        *rigOut = rig;
    }
    return scene;
}

std::string DeveloperTools::RegisterScene(engine::Engine& engine, const std::string& name,
                                          std::string& error) {
    // The empty name returned here makes main print error and exit with code 2.
    if (name != "example") {
        error = "--scene knows only \"example\", not \"" + name + "\"";
        return {};
    }
    engine.RegisterScene(game::CommonExapleScene::kSceneName, [](engine::Scene&) { BuildExampleScene(); });
    return game::CommonExapleScene::kSceneName;
}

bool DeveloperTools::OpenLevel(int levelNo) {
    return game::GameDebug::OpenLevel(levelNo);
}

#else

// main reads this to refuse --scene before a data folder is touched, and DevLevelRunner to open
// the level itself.
bool DeveloperTools::Enabled() {
    return false;
}

// main calls this in both builds, so it needs a body here too.
void DeveloperTools::Install() {}

game::GameDebug* DeveloperTools::AddDebugPanel() {
    return nullptr;
}

game::CommonExapleScene* DeveloperTools::BuildExampleScene(game::ExampleSceneLayout::Rig*) {
    return nullptr;
}

std::string DeveloperTools::RegisterScene(engine::Engine&, const std::string& name, std::string& error) {
    error = "--scene " + name + " exists only in a developer build";
    return {};
}

// DevLevelRunner tests Enabled first, so it does not come here in a release build.
bool DeveloperTools::OpenLevel(int) {
    return false;
}

#endif
