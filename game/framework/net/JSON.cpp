/*
 * Parses a JSON text on the main thread in short slices spread over frames, so that a large text
 * does not stall one of them. ParseAsync starts a detached task around ParseRoutine, which drives
 * a JsonSliceParser until it leaves the Running state and then calls one handler. The time budget
 * of a slice follows the measured frame time.
 */
#include "game/framework/net/JSON.h"

#include <chrono>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/routine/Routine.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/framework/net/JsonSliceParser.h"
#include "game/framework/tasks/Task.h"

namespace game {

namespace {

using Clock = std::chrono::steady_clock;

// One tenth of the frame's time, from a smoothed frame duration.
double SliceBudgetSeconds() {
    // The fallback when there is no engine or no positive frame time yet: 1/60 s, which gives a
    // budget of about 1.67 ms.
    double frame = 1.0 / 60.0;
    if (engine::Engine* e = engine::Engine::Current()) {
        const double dt = e->time().unscaledDeltaTime();
        if (dt > 0.0) {
            frame = dt;
        }
    }
    return frame / 10.0;
}

engine::Routine ParseRoutine(std::shared_ptr<JsonSliceParser> parser, JSON::Completion onComplete,
                             JSON::Failure onError) {
    const auto started = Clock::now();
    int slices = 0;
    double smoothed = SliceBudgetSeconds();
    for (;;) {
        const auto sliceStart = Clock::now();
        const double budget = smoothed;
        std::size_t sliceChars = 0;
        const std::size_t limit = JSON::sliceCharactersForTests;
        auto sliceOver = [&] {
            if (limit > 0) {
                // Step asks once per kCheckInterval characters, so each call stands for one more
                // interval.
                sliceChars += JsonSliceParser::kCheckInterval;
                return sliceChars >= limit;
            }
            return std::chrono::duration<double>(Clock::now() - sliceStart).count() > budget;
        };
        if (parser->Step(sliceOver) != JsonSliceParser::Status::Running) {
            break;
        }
        ++slices;
        co_yield engine::WaitNextFrame{};
        co_yield engine::WaitForEndOfFrame{};
        // Eases towards the current frame time so that one slow frame does not inflate the budget
        // at once: after 1.67 ms, a 100 ms frame (budget 10 ms) gives 1.33 + 2 = 3.33 ms.
        smoothed = smoothed * 0.8 + SliceBudgetSeconds() * 0.2;
    }
    const double total = std::chrono::duration<double>(Clock::now() - started).count();
    LogManager::Debug(LogTags::NETWORK,
                      "JSON > ParseAsync took {0} s with {1} extra slices, slice budget {2} s", total, slices,
                      smoothed);
    if (parser->status() == JsonSliceParser::Status::Done) {
        // The handler receives a reference into the parser, which this routine keeps alive; it
        // must copy or move out what it wants to keep.
        onComplete(parser->Root());
    } else {
        onError(parser->Error());
    }
}

}  // namespace

void JSON::ParseAsync(std::string text, Completion onComplete, Failure onError) {
    auto parser = std::make_shared<JsonSliceParser>(std::move(text));
    Task task(ParseRoutine(parser, std::move(onComplete), std::move(onError)), true, LifeTime::App, 0.f);
    task.Detach();
}

}  // namespace game
