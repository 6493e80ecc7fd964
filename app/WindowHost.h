#pragma once

#include <chrono>

#include <SDL.h>

namespace engine {
class Application;
class Engine;
}  // namespace engine

// What the desktop window does with the game's device settings and the window's own events: the
// screen saver follows the sleep time-out, vertical sync and the frame rate are applied, focus and
// minimising reach the components, a low-memory notice raises the warning.
class WindowHost {
public:
    explicit WindowHost(SDL_Window* window) : window_(window) {}

    // True when the event was a window or application event handled here.
    bool HandleEvent(const SDL_Event& event, engine::Engine& engine);
    // Once a frame, after it ran: applies changed settings and waits out the rest of the frame.
    void EndFrame(engine::Application& app);

private:
    SDL_Window* window_;
    int appliedSleepTimeout_ = 0;  // none applied yet
    int appliedVSync_ = -1;
    std::chrono::steady_clock::time_point nextFrame_{};
};
