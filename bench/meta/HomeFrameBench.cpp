// A frame of the home screen, headless at 720 x 1280 and drawn: the map at rest, and the map scrolled
// every frame, flung by fractions or dragged by whole pixels, so sections hand their nodes back to the
// pool and take new ones (beside the same frames drawn in full); and the first pass over the map, which
// paints its pictures.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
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

// How a scrolling frame is drawn: `occlusion` skips what opaque pictures cover, `reuse` moves the
// pixels of what scrolled by whole pixels. The reference (0, 0) draws every frame in full.
void Configure(Home& home, const benchmark::State& state) {
    auto& renderer = home.frames.engine().GetSystem<engine::Renderer>();
    renderer.SetOcclusion(state.range(0) != 0);
    renderer.SetScrollReuse(state.range(1) != 0);
}

// The pictures the map shows are painted, and their scaled copies made, when first drawn: one pass over
// the whole map first, so the timed frames are those of a player who has scrolled it once
// (BM_HomeFrameFirstPassOverTheMap times that pass).
constexpr int kFramesOverTheMap = 67;

// Returns the slowest frame's seconds.
double ScrollOnce(Home& home, game::MapGroup* map) {
    auto* content = static_cast<engine::RectTransform*>(map->transform());
    double worst = 0.0;
    for (int level = 0; level < 3 * kFramesOverTheMap; level += 3) {
        content->setAnchoredPosition({0.f, map->GetLevelPosition(level)});
        const auto start = std::chrono::steady_clock::now();
        home.frames.Step();
        worst = std::max(worst, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return worst;
}

// Frames of the map moved to next(map, y) each (y: where it stands), after one pass over it, drawn as
// the arguments say, with the pixels drawn and moved a frame.
template <typename Next>
void TimeScrolling(benchmark::State& state, Next next) {
    Home home;
    game::MapGroup* map = game::MapGroup::Instance();
    if (!home.ok || !map) {
        state.SkipWithError("the home screen did not build");
        return;
    }
    ScrollOnce(home, map);
    Configure(home, state);
    auto& renderer = home.frames.engine().GetSystem<engine::Renderer>();
    auto* content = static_cast<engine::RectTransform*>(map->transform());
    long long drawn = 0, moved = 0;
    for (auto _ : state) {
        content->setAnchoredPosition({0.f, next(*map, content->anchoredPosition().y)});
        home.frames.Step();
        drawn += renderer.pixelsDrawnLastFrame();
        moved += renderer.pixelsMovedLastFrame();
    }
    state.counters["drawn_px"] = double(drawn) / double(state.iterations());
    state.counters["moved_px"] = double(moved) / double(state.iterations());
}

// The map jumps three levels (about 250 pixels, by fractions) every frame, a fast fling.
void BM_HomeFrameScrollingTheMap(benchmark::State& state) {
    int level = 0;
    TimeScrolling(state, [&level](const game::MapGroup& map, float) {
        level = (level + 3) % 200;
        return map.GetLevelPosition(level);
    });
}

// The map dragged by the finger, 40 whole pixels a frame, up the map and back down.
void BM_HomeFrameDraggingTheMap(benchmark::State& state) {
    float step = -40.f;
    TimeScrolling(state, [&step](const game::MapGroup& map, float y) {
        // Content y falls as the levels rise.
        if ((step < 0.f && y + step < map.GetLevelPosition(190)) ||
            (step > 0.f && y + step > map.GetLevelPosition(0))) {
            step = -step;
        }
        return y + step;
    });
}

// A new home screen's first pass over the whole map, three levels a frame: each section's picture is
// painted ahead once its neighbour is in view, and its scaled copy made when it first comes into view.
// The frame time is `frame_us`.
void BM_HomeFrameFirstPassOverTheMap(benchmark::State& state) {
    double seconds = 0.0;
    double worst = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            Home home;
            game::MapGroup* map = game::MapGroup::Instance();
            if (!home.ok || !map) {
                state.ResumeTiming();
                state.SkipWithError("the home screen did not build");
                break;
            }
            state.ResumeTiming();
            const auto start = std::chrono::steady_clock::now();
            worst = std::max(worst, ScrollOnce(home, map));
            seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    state.counters["frame_us"] = seconds * 1e6 / double(state.iterations() * kFramesOverTheMap);
    state.counters["worst_frame_us"] = worst * 1e6;
}

}  // namespace

BENCHMARK(BM_HomeFrameAtRest)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HomeFrameScrollingTheMap)
    ->ArgNames({"occlusion", "reuse"})
    ->Args({1, 1})
    ->Args({1, 0})
    ->Args({0, 0})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HomeFrameDraggingTheMap)
    ->ArgNames({"occlusion", "reuse"})
    ->Args({1, 1})
    ->Args({1, 0})
    ->Args({0, 0})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HomeFrameFirstPassOverTheMap)->Iterations(3)->Unit(benchmark::kMillisecond);
