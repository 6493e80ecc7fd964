#include <SDL.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/AppScenes.h"
#include "app/Bootstrap.h"
#include "app/DeveloperTools.h"
#include "app/WindowHost.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/time/Clock.h"
#include "engine/ui/EventSystem.h"

namespace {
// Headless runs draw at this size; a window opens portrait at 9:16, as tall as the display allows.
constexpr int kWindowWidth = 405;
constexpr int kWindowHeight = 720;
constexpr float kDisplayShare = 0.9f;

// The largest 9:16 window that fits 90% of the usable area of the first display; the headless size
// when the display cannot be asked.
void FitWindow(int& width, int& height) {
    width = kWindowWidth;
    height = kWindowHeight;
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) {
        return;
    }
    int h = static_cast<int>(static_cast<float>(usable.h) * kDisplayShare);
    int w = h * 9 / 16;
    const int maxW = static_cast<int>(static_cast<float>(usable.w) * kDisplayShare);
    if (w > maxW) {
        w = maxW;
        h = w * 16 / 9;
    }
    if (w >= 180 && h >= 320) {
        width = w;
        height = h;
    }
}

// Set by SIGINT or SIGTERM: the loop ends after the frame and the run shuts down as after a window close.
volatile std::sig_atomic_t quitSignal = 0;

void OnQuitSignal(int) {
    quitSignal = 1;
}

void InstallQuitSignals() {
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}
}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto options = AppOptions::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "%s\n%s", error.c_str(), AppOptions::Usage());
        return 2;
    }
    if (options->help) {
        std::fputs(AppOptions::Usage(), stdout);
        return 0;
    }
    // Before anything touches a data folder.
    if (!options->scene.empty() && !DeveloperTools::Enabled()) {
        std::fprintf(stderr, "--scene %s exists only in a developer build\n", options->scene.c_str());
        return 2;
    }

    InstallQuitSignals();
    SDL_Window* window = nullptr;
    if (!options->headless) {
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // ours save the stores first
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            std::fprintf(stderr, "cannot start video: %s\n", SDL_GetError());
            return 1;
        }
        int width = 0;
        int height = 0;
        FitWindow(width, height);
        window = SDL_CreateWindow("Korvane", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE);
        if (!window) {
            std::fprintf(stderr, "cannot open a window: %s\n", SDL_GetError());
            SDL_Quit();
            return 1;
        }
    }

    // Headless runs step a fixed 60 frames a second, so a run of --frames K draws the same picture
    // however fast the machine is.
    engine::SteadyClock steadyClock;
    engine::ManualClock frameClock;
    engine::Clock& clock = window ? static_cast<engine::Clock&>(steadyClock) : frameClock;
    int exitCode = 0;
    {
        engine::Engine engine(clock);
        Bootstrap bootstrap;
        if (!bootstrap.Start(*options, engine, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            // A player who started the game from the desktop sees no terminal.
            if (window) {
                SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Korvane", error.c_str(), window);
            }
            exitCode = 1;
        }
        // Drawing goes to the window, or headless into an off-screen surface of the window's size.
        auto& renderer = engine.GetSystem<engine::Renderer>();
        auto& input = engine.GetSystem<engine::Input>();
        engine.GetSystem<engine::EventSystem>();
        const bool target = window ? renderer.AttachWindow(window, &error)
                                   : renderer.CreateHeadless(kWindowWidth, kWindowHeight, &error);
        if (exitCode == 0 && !target) {
            std::fprintf(stderr, "%s\n", error.c_str());
            exitCode = 1;
        }
        if (exitCode == 0) {
            DeveloperTools::Install();
            const std::string first = AppScenes::Register(engine, *options, error);
            if (first.empty()) {
                std::fprintf(stderr, "%s\n", error.c_str());
                exitCode = 2;
            } else {
                engine.LoadScene(first);
            }
        }
        WindowHost host(window);

        long long frame = 0;
        while (exitCode == 0 && !engine.isQuitting() && !(options->frames && frame >= *options->frames)) {
            if (quitSignal) {
                engine.Quit();
                break;
            }
            if (window) {
                SDL_Event ev;
                while (SDL_PollEvent(&ev)) {
                    if (ev.type == SDL_QUIT) {
                        engine.Quit();
                    } else if (host.HandleEvent(ev, engine)) {
                        continue;
                    } else if (ev.type == SDL_WINDOWEVENT &&
                               ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                        renderer.Resize(ev.window.data1, ev.window.data2);
                        renderer.Invalidate();
                    } else if (ev.type == SDL_WINDOWEVENT && ev.window.event == SDL_WINDOWEVENT_EXPOSED) {
                        renderer.Invalidate();  // frames are shown only when they change
                    } else {
                        int w = 0;
                        int h = 0;
                        SDL_GetWindowSize(window, &w, &h);
                        // A lowered rendering resolution is shown scaled to the window.
                        input.HandleSdlEvent(ev, w, h, renderer.width(), renderer.height());
                    }
                }
            }
            if (!window) {
                frameClock.Advance(1.0 / 60.0);
            }
            engine.StepFrame();
            ++frame;
            if (window) {
                host.EndFrame(engine.GetSystem<engine::Application>());
            }
        }
        if (exitCode == 0 && !options->screenshot.empty()) {
            if (renderer.SavePng(options->screenshot, &error)) {
                std::printf("screenshot written to %s\n", options->screenshot.c_str());
            } else {
                std::fprintf(stderr, "%s\n", error.c_str());
                exitCode = 1;
            }
        }
        if (!engine.isQuitting()) {
            engine.Quit();
        }
        // Window close, a quit signal and the end of --frames all end here: the stores are saved first.
        bootstrap.Stop();
    }
    if (window) {
        SDL_DestroyWindow(window);
        SDL_Quit();
    }
    return exitCode;
}
