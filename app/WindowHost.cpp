/*
 * Passes window events from SDL on to the engine and, after each frame, the game's device settings
 * on to SDL, then waits to hold the frame rate. The screen saver and vertical sync are touched
 * only when their setting differs from the one last applied.
 */
#include "app/WindowHost.h"

#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"

bool WindowHost::HandleEvent(const SDL_Event& event, engine::Engine& engine) {
    if (event.type == SDL_APP_LOWMEMORY) {
        engine.GetSystem<engine::Application>().lowMemory();
        return true;
    }
    if (event.type != SDL_WINDOWEVENT) {
        return false;
    }
    switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            engine.SendApplicationFocus(true);
            return true;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            engine.SendApplicationFocus(false);
            return true;
        case SDL_WINDOWEVENT_MINIMIZED:
            engine.SendApplicationPause(true);
            return true;
        case SDL_WINDOWEVENT_RESTORED:
            engine.SendApplicationPause(false);
            return true;
        // Others, such as a size change, go back to main's loop, which handles them.
        default:
            return false;
    }
}

void WindowHost::EndFrame(engine::Application& app) {
    if (app.sleepTimeout != appliedSleepTimeout_) {
        appliedSleepTimeout_ = app.sleepTimeout;
        // Only "never sleep" keeps the screen on; any other value leaves it to the system.
        if (app.sleepTimeout == engine::Application::NeverSleep) {
            SDL_DisableScreenSaver();
        } else {
            SDL_EnableScreenSaver();
        }
    }
    if (app.vSyncCount != appliedVSync_) {
        appliedVSync_ = app.vSyncCount;
        if (SDL_Renderer* renderer = SDL_GetRenderer(window_)) {
            SDL_RenderSetVSync(renderer, app.vSyncCount > 0 ? 1 : 0);
        }
    }
    const auto now = std::chrono::steady_clock::now();
    if (app.targetFrameRate > 0) {
        const auto frame = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(1.0 / app.targetFrameRate));
        // A small delay is made up, a long one forgotten. At 50 frames a second a frame is 20 ms:
        // if due was 5 ms ago it stands, there is no wait and the next is due in 15 ms; if it was
        // 30 ms ago the schedule restarts from now, so no burst of frames follows a stall.
        const auto due = nextFrame_ > now - frame ? nextFrame_ : now;
        if (now < due) {
            std::this_thread::sleep_until(due);
        }
        nextFrame_ = due + frame;
    } else {
        SDL_Delay(1);
        // Keeps the schedule at the present, so a rate set later starts from here.
        nextFrame_ = now;
    }
}
