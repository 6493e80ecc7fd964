#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/time/Clock.h"
#include "game/framework/Constants.h"
#include "game/framework/audio/AudioLibrary.h"
#include "game/framework/audio/AudioManager.h"

namespace {

// A volley's worth of effect requests in one frame: 500 brick hits in Frame mode (one plays) and 50
// clicks in Multiple mode (all play), then the frame that issues them.
void BM_FrameOfEffectRequests(benchmark::State& state) {
    game::Constants::SimulationModeIsActive = true;  // the memory store: no file is read
    engine::ManualClock clock;
    engine::Engine engine(clock);
    auto clip = std::make_shared<engine::AudioClip>("hit", std::vector<std::int16_t>(2205), 22050, 1);
    engine.Build([&] {
        engine::GameObject* root = engine::GameObject::Create("AudioManager");
        auto* library = root->AddComponent<game::AudioLibrary>();
        library->BallClip = clip;
        library->UiClickClip = clip;
        auto* fx = engine::GameObject::Create("Fx", root->transform())->AddComponent<engine::AudioSource>();
        auto* music =
            engine::GameObject::Create("Music", root->transform())->AddComponent<engine::AudioSource>();
        auto* manager = root->AddComponent<game::AudioManager>();
        manager->CurrentFxSource = fx;
        manager->CurrentMusicSource = music;
    });
    clock.Advance(1.0 / 60.0);
    engine.StepFrame();
    for (auto _ : state) {
        for (int i = 0; i < 500; ++i) {
            game::AudioManager::Play(game::AudioTag::Ball, game::PlayMode::Frame);
        }
        for (int i = 0; i < 50; ++i) {
            game::AudioManager::Play(game::AudioTag::UiClick, game::PlayMode::Multiple);
        }
        clock.Advance(1.0 / 60.0);
        engine.StepFrame();
    }
    state.SetItemsProcessed(state.iterations() * 550);
}
BENCHMARK(BM_FrameOfEffectRequests)->Unit(benchmark::kMicrosecond);

}  // namespace
