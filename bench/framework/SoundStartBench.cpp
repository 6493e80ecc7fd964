// What the game's sounds cost when the audio manager is built, beside what they cost made up front
// (the reference: every clip of the library and the home page's song synthesised).
#include <benchmark/benchmark.h>

#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/time/Clock.h"
#include "game/content/audio/AudioContent.h"
#include "game/framework/audio/AudioLibrary.h"

namespace {

// The timed loop sits inside the Build callback, so every iteration creates, fills and destroys
// its library within one build. With synthesiseAll set, the samples of the clips are read as well.
void FillLibrary(benchmark::State& state, bool synthesiseAll) {
    engine::ManualClock clock;
    engine::Engine engine(clock);
    std::size_t samples = 0;
    engine.Build([&] {
        for (auto _ : state) {
            auto* library = engine::GameObject::Create("lib")->AddComponent<game::AudioLibrary>();
            game::AudioContent::Fill(*library);
            if (synthesiseAll) {
                for (std::string_view field : game::AudioLibrary::FieldNames()) {
                    // Reading samples() is the extra work of the reference run; summing the sizes
                    // gives the reads a result that is used.
                    samples += (*library->Field(field))->samples().size();
                }
                // These two fields hold lists of clips, so they are walked clip by clip.
                for (const auto& list : {library->ClassicExplodeClip, library->StarChesCollect}) {
                    for (const auto& clip : list) {
                        samples += clip->samples().size();
                    }
                }
                samples += game::AudioContent::MakeSong("map1")->samples().size();
            }
            // Keeps libraries from piling up over the iterations. The cost of destroying one is in
            // both benchmarks' times.
            engine.DestroyImmediate(library->gameObject());
        }
    });
    benchmark::DoNotOptimize(samples);
}

void BM_SoundsAtStart(benchmark::State& state) {
    FillLibrary(state, false);
}
BENCHMARK(BM_SoundsAtStart)->Unit(benchmark::kMicrosecond);

void BM_SoundsAtStartAllSynthesised(benchmark::State& state) {
    FillLibrary(state, true);
}
BENCHMARK(BM_SoundsAtStartAllSynthesised)->Unit(benchmark::kMicrosecond);

}  // namespace
