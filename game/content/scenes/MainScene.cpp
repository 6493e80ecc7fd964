#include "game/content/scenes/MainScene.h"

#include "game/content/level/LevelHudTemplate.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "game/content/level/BoardPhysics.h"
#include "game/content/level/BoardScene.h"
#include "game/content/level/PlayPageTemplate.h"
#include "game/content/meta/DailyTemplates.h"
#include "game/content/meta/HomePageTemplate.h"
#include "game/content/meta/HomeSprites.h"
#include "game/content/meta/MapTemplates.h"
#include "game/content/meta/RewardPopupTemplates.h"
#include "game/content/meta/SavingPotTemplates.h"
#include "game/content/meta/ShopTemplates.h"
#include "game/content/meta/SkinTemplates.h"
#include "game/content/shell/DialogLayerTemplate.h"
#include "game/content/shell/DialogStage.h"
#include "game/content/shell/GetPropTemplate.h"
#include "game/content/shell/OlderDialogTemplates.h"
#include "game/content/windows/PlayerDialogTemplates.h"
#include "game/content/windows/WindowLook.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/level/board/BoardManager.h"
#include "game/level/ui/CanvasManager.h"
#include "game/level/ui/LevelManager.h"
#include "game/level/ui/PlayPage.h"
#include "game/services/pool/ObjectPool.h"
#include "game/services/pool/ObjectPoolDicManager.h"
#include "game/shell/alerts/AlertViewManager.h"
#include "game/shell/dialogs/DialogManager.h"
#include "game/shell/resources/GameImageResource.h"
#include "game/shell/screen/BackgroundImageDisplayer.h"
#include "game/shell/screen/OrientationManager.h"

namespace game {

namespace {

// Three sections of nodes are out at most.
constexpr int kPooledNodes = 75;
// The sizes the screen-sizing rules give a 9:16 screen (9.5 and 10 layout units across).
constexpr float kLayoutGameSize = 9.5f * 16.f / 9.f * 0.5f;
constexpr float kLayoutUiSize = 10.f * 16.f / 9.f * 0.5f;

// The board rig made the level controller with the board's pools and sprites; the home page adds
// the map's nodes, its indicator and the ball-skin cells. The avatars are the board rig's, the same set
// the profile dialog offers.
void AddHomeParts(LevelManager& level) {
    if (GameImageResource* images = level.CurrentGameImageResource.get()) {
        ShopTemplates::FillDiamondSprites(*images);
        // The reward popups' pictures: the items' icons and the coin piles by amount.
        WindowLook::FillInventorySprites(*images);
        if (images->DiamondSprite.empty()) {
            images->DiamondSprite.assign(3, HomeSprites::Get(HomeSprites::kDiamond));
        }
    }
    SkinTemplates::AddPools(level);
    engine::GameObject* nodes = engine::GameObject::Create("MapPool", level.transform());
    auto* mapPool = nodes->AddComponent<ObjectPool>();
    mapPool->prefab = MapTemplates::kNode;
    mapPool->PooledAmount = kPooledNodes;
    level.MapPool = mapPool;
    if (level.EffectPoolDicManager) {
        level.EffectPoolDicManager->objects.push_back(MapTemplates::kIndicator);
        level.EffectPoolDicManager->objects.push_back(PlayPageTemplate::kRubyItem);
    }
}

}  // namespace

void MainScene::Build(engine::Engine& engine) {
    BoardScene::Rig rig = BoardScene::Build(engine);
    engine::GameObject* levelObject = engine::GameObject::Find("LevelManager");
    LevelManager* level = levelObject ? levelObject->GetComponent<LevelManager>() : nullptr;
    if (level) {
        AddHomeParts(*level);
    }

    PlayPage* page = PlayPageTemplate::Build(rig.board.get(), rig.levelText.get(), rig.ballCount.get());
    // The board and its bars belong to the play page: hidden with it while the home page shows.
    for (const char* name : {"Board", "Panel", "TopBar"}) {
        if (engine::GameObject* piece = engine::GameObject::Find(name)) {
            piece->transform()->SetParent(page->transform(), true);
        }
    }

    engine::GameObject* cameraObject = engine::GameObject::Find("Main Camera");
    engine::Camera* camera = cameraObject ? cameraObject->GetComponent<engine::Camera>() : nullptr;
    // The windows live on their own layer, drawn by a camera of their own over the board's.
    const DialogStage stage = DialogStage::Build(engine, camera);
    DialogManager* dialogs = stage.manager;
    engine::GameObject* hud = engine::GameObject::Find("PlayPage/PlayUiCanvas");
    if (dialogs) {
        dialogs->PlayUiRaycaster = hud ? hud->GetComponent<engine::GraphicRaycaster>() : nullptr;
    }
    // Both cameras follow the screen's shape: the board's width and the windows' width stay in view on
    // any aspect, and a resized window refits them at once.
    auto* orientation = engine::GameObject::Create("OrientationManager")->AddComponent<OrientationManager>();
    orientation->MainCamera = camera;
    orientation->UiCamera = stage.uiCamera;
    orientation->GameUnitScale = BoardPhysics::kCameraSize / kLayoutGameSize;
    orientation->UiUnitScale = DialogStage::kUiCameraSize / kLayoutUiSize;
    // The board fills the room between the bars on a 9:16 screen: any wider one zooms out to keep it.
    orientation->MinPlayHeight = 2.f * kLayoutUiSize - OrientationManager::kBarsHeight;
    if (engine::GameObject* background = engine::GameObject::Find("Background"); background && camera) {
        auto* displayer = background->AddComponent<BackgroundImageDisplayer>();
        displayer->BackgroundCamera = camera;
        displayer->BackgroundImage = background;
        orientation->CurrentBackgroundImageDisplayer = displayer;
    }
    auto* alerts = engine::GameObject::Create("AlertViewManager")->AddComponent<AlertViewManager>();
    alerts->MyCamera = camera;

    auto* canvasManager = engine::GameObject::Create("CanvasManager")->AddComponent<CanvasManager>();
    canvasManager->CurrentPlayPage = page;
    canvasManager->CurrentMainPage = HomePageTemplate::Build(nullptr);
    // Drawn by the board's camera, not over every camera: the windows of the UI camera and their
    // dimmer come in front of the home page, the play page's bars and the level's gauge alike.
    const auto drawnByBoardCamera = [camera](engine::GameObject* object) {
        auto* canvas = object ? object->GetComponent<engine::Canvas>() : nullptr;
        if (canvas && camera) {
            canvas->setRenderMode(engine::Canvas::RenderMode::ScreenSpaceCamera);
            canvas->setWorldCamera(camera);
            canvas->setPlaneDistance(1.f);
        }
    };
    drawnByBoardCamera(canvasManager->CurrentMainPage.get());
    drawnByBoardCamera(hud);
    if (engine::Transform* topBar = page->transform()->Find("TopBar")) {
        drawnByBoardCamera(topBar->gameObject());
    }
    drawnByBoardCamera(engine::GameObject::Find(LevelHudTemplate::kCanvasName));
    page->gameObject()->SetActive(false);
    // The gauge, speed overlay and lessons belong to the play page; off on the home screen.
    page->LevelHud = engine::GameObject::Find(LevelHudTemplate::kCanvasName);
    if (page->LevelHud) {
        page->LevelHud->SetActive(false);
    }

    if (level) {
        level->CurrentCanvasManager = canvasManager;
        level->CurrentDialogManager = dialogs;
        level->PlayUiCanvas = hud ? hud->GetComponent<engine::Canvas>() : nullptr;
    }
}

void MainScene::Register(engine::Engine& engine) {
    BoardScene::Register(engine);
    PlayPageTemplate::Register(engine);
    MapTemplates::Register(engine);
    GetPropTemplate::Register(engine);
    RewardPopupTemplates::Register(engine);
    DailyTemplates::Register(engine);
    ShopTemplates::Register(engine);
    SavingPotTemplates::Register(engine);
    SkinTemplates::Register(engine);
    PlayerDialogTemplates::Register(engine);
    OlderDialogTemplates::Register(engine);
    engine.RegisterTemplate(HomePageTemplate::kName, &HomePageTemplate::Build);
    engine.RegisterScene(kName, [&engine](engine::Scene&) { Build(engine); });
}

}  // namespace game
