/*
 * Shows a random tip and drives the bar from a coroutine that holds the scene back until the bar
 * is full. The shown progress is the smaller of elapsed seconds and the load's own progress, so
 * neither a quick load nor a slow one makes the bar run ahead.
 */
#include "game/shell/loading/LoadingHandler.h"

#include <algorithm>
#include <memory>

#include "engine/core/Engine.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/framework/utils/Statistics.h"
#include "game/shell/loading/AsyncSceneLoader.h"

namespace game {

void LoadingHandler::Awake() {
    if (tips.empty()) {
        return;
    }
    if (auto* label = textTip.get()) {
        label->setText(tips[static_cast<std::size_t>(Statistics::Next(static_cast<int>(tips.size())))]);
    }
}

void LoadingHandler::Start() {
    SetFill(0.f);
    StartCoroutine(LoadScene(), "load play");
}

// Stretches 0 to 0.9 over the whole bar: 0.45 gives about 0.5. The clamp holds values beyond that
// range at the ends.
float LoadingHandler::FillFor(float shown) {
    return std::clamp(shown * 1.11111f, 0.f, 1.f);
}

void LoadingHandler::SetFill(float fill) {
    if (auto* bar = progress.get()) {
        bar->setFillAmount(fill);
    }
}

engine::Routine LoadingHandler::LoadScene() {
    std::shared_ptr<ISceneLoadOperation> load = AsyncSceneLoader::LoadSceneAsync(kSceneName);
    if (!load) {
        LogManager::Error(LogTags::SCENE, "LoadingHandler > The scene {0} cannot be loaded", kSceneName);
        co_return;
    }
    load->setAllowSceneActivation(false);
    float elapsed = 0.f;
    SetFill(0.f);
    co_yield engine::WaitNextFrame{};
    for (;;) {
        elapsed += engine::Engine::Get().time().deltaTime();
        // An operation that reports 0.9 at once still takes 0.9 seconds of frame time to pass.
        const float shown = std::min(elapsed, load->progress());
        if (shown >= kLoadedProgress) {
            break;
        }
        SetFill(FillFor(shown));
        co_yield engine::WaitNextFrame{};
    }
    load->setAllowSceneActivation(true);
    SetFill(1.f);
    while (!load->isDone()) {
        co_yield engine::WaitNextFrame{};
    }
}

}  // namespace game
