/*
 * Picks a smaller drawing size with the same proportions, asks the screen for it and reports how
 * that went. SetResolution works out the target and either reports at once or starts two routines:
 * one polls the screen's width frame by frame, the other sleeps until the time-out. They share the
 * completion and _resolutionJobComplete; whichever sets the flag first reports, and the other
 * leaves quietly. A time-out is also stored, which turns the change off for later starts.
 */
#include "game/shell/screen/ResolutionScaler.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>

#include "engine/core/StaticReset.h"
#include "engine/screen/Screen.h"
#include "game/framework/log/LogConsole.h"
#include "game/framework/prefs/StoredPrefs.h"
#include "game/framework/tasks/Task.h"
#include "game/framework/utils/ResetLayer.h"

namespace game {

namespace {
const bool registered =
    engine::StaticReset::Keep(ResetLayer::Shell, "ResolutionScaler", ResolutionScaler::_newWidth,
                              ResolutionScaler::_resolutionJobComplete);
}  // namespace

namespace {

constexpr float kBaseWidth = 800.f;

engine::Routine WaitForWidth(int newWidth, std::shared_ptr<ResolutionScaler::Completion> done) {
    const auto started = std::chrono::steady_clock::now();
    // Also ends once the time-out has reported, so the task does not wait for good.
    while (engine::Screen::Get().width() != newWidth && !ResolutionScaler::_resolutionJobComplete) {
        co_yield engine::WaitNextFrame{};
    }
    co_yield engine::WaitForEndOfFrame{};
    // The time-out may have reported during the loop or the end-of-frame wait, so the flag is
    // checked again before reporting.
    if (ResolutionScaler::_resolutionJobComplete) {
        co_return;
    }
    const float elapsed =
        std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - started).count();
    LogConsole::Message(std::to_string(elapsed));
    LogConsole::Message("Curent width: " + std::to_string(engine::Screen::Get().width()));
    ResolutionScaler::_resolutionJobComplete = true;
    (*done)("Resolution Changed", elapsed);
}

engine::Routine WaitForTimeout(std::shared_ptr<ResolutionScaler::Completion> done) {
    co_yield engine::WaitForSeconds{ResolutionScaler::kTimeoutSeconds};
    if (ResolutionScaler::_resolutionJobComplete) {
        co_return;
    }
    ResolutionScaler::_resolutionJobComplete = true;
    StoredPrefs::SetInt(ResolutionScaler::kTimeoutPreference, 1);
    (*done)("Resolution Timeout", 2000.f);
}

}  // namespace

ResolutionScaler::Size ResolutionScaler::TargetSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        return {width, height, false};
    }
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    // The width at which the short side becomes 800. A 720x1280 screen gives 800, which is not
    // below 720, so it stays as it is.
    const float b = height >= width ? kBaseWidth : w / h * kBaseWidth;
    if (b >= w) {
        return {width, height, false};
    }
    // The width is not cut below 80%: 1080x2400 gives max(800, 864) = 864 and a height of 864 *
    // 2400 / 1080 = 1920.
    const float c = std::max(b, 0.8f * w);
    return {static_cast<int>(std::ceil(c)), static_cast<int>(std::ceil(c * h / w)), true};
}

void ResolutionScaler::SetResolution(Completion onComplete) {
    // Shared because both routines outlive this call. An empty completion becomes a no-op, so
    // neither has to test it.
    auto done =
        std::make_shared<Completion>(onComplete ? std::move(onComplete) : Completion([](auto&, float) {}));
    auto& screen = engine::Screen::Get();
    const Size target = TargetSize(screen.width(), screen.height());
    if (!target.change || StoredPrefs::HasKey(kTimeoutPreference)) {
        (*done)("Resolution Not Changed", 0.f);
        return;
    }
    _newWidth = target.width;
    screen.SetResolution(target.width, target.height, true);
    // Fire and forget: both run on the application-lifetime host.
    Task(WaitForWidth(target.width, done), true, LifeTime::App, 0.f).Detach();
    Task(WaitForTimeout(done), true, LifeTime::App, 0.f).Detach();
}

}  // namespace game
