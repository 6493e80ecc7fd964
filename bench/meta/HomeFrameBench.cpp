// A frame of the home screen, headless at 720 x 1280 and drawn: the map at rest, and the map scrolled
// through every frame, so sections hand their nodes back to the pool and take new ones (beside the
// same frames drawn without skipping what opaque pictures cover).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/RectTransform.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/ui/EventSystem.h"
#include "game/content/scenes/MainScene.h"
#include "game/content/shell/DialogLayerTemplate.h"
#include "game/framework/Constants.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/prefs/StoredPrefs.h"
#include "game/meta/map/MapGroup.h"
#include "game/services/ServiceBindings.h"
#include "game/services/data/GameResources.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/TempDir.h"

namespace {

class Home {
public:
    Home() {
        game::Constants::SetPersistentDataPath(dir.path().string());
        game::LogManager::SetDataFolder(dir.path());
        game::StoredPrefs::Open(dir.path());
        game::GameResources::SetRoot(engine::Resources::DefaultAssetsRoot());
        game::ServiceBindings::Install();
        game::ServiceBindings::BindSaveFileUsers();
        auto& e = frames.engine();
        std::string error;
        ok = e.GetSystem<engine::Renderer>().CreateHeadless(720, 1280, &error);
        e.GetSystem<engine::EventSystem>();
        game::DialogLayerTemplate::Register(e);
        game::MainScene::Register(e);
        e.LoadScene(game::MainScene::kName);
        frames.Run(1.5);
    }
    ~Home() {
        game::ServiceBindings::Uninstall();
        game::StoredPrefs::Close();
        game::LogManager::Shutdown();
    }

    testing_support::TempDir dir;
    testing_support::FrameStepper frames;
    bool ok = false;
};

void BM_HomeFrameAtRest(benchmark::State& state) {
    Home home;
    if (!home.ok || !game::MapGroup::Instance()) {
        state.SkipWithError("the home screen did not build");
        return;
    }
    auto& renderer = home.frames.engine().GetSystem<engine::Renderer>();
    const long long drawn = renderer.framesDrawn();
    for (auto _ : state) {
        home.frames.Step();
    }
    state.counters["drawn"] = double(renderer.framesDrawn() - drawn) / double(state.iterations());
}

// The reference (`occlusion` 0) draws every command in full, what opaque pictures cover included.
void BM_HomeFrameScrollingTheMap(benchmark::State& state) {
    Home home;
    game::MapGroup* map = game::MapGroup::Instance();
    if (!home.ok || !map) {
        state.SkipWithError("the home screen did not build");
        return;
    }
    home.frames.engine().GetSystem<engine::Renderer>().SetOcclusion(state.range(0) != 0);
    auto* content = static_cast<engine::RectTransform*>(map->transform());
    int level = 0;
    for (auto _ : state) {
        level = (level + 3) % 200;
        content->setAnchoredPosition({0.f, map->GetLevelPosition(level)});
        home.frames.Step();
    }
}

}  // namespace

BENCHMARK(BM_HomeFrameAtRest)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HomeFrameScrollingTheMap)->ArgName("occlusion")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
