#include <SDL.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "engine/core/Engine.h"
#include "engine/time/Clock.h"

namespace {
constexpr int kWindowWidth = 405;  // portrait, 9:16
constexpr int kWindowHeight = 720;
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

    SDL_Window* window = nullptr;
    if (!options->headless) {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            std::fprintf(stderr, "cannot start video: %s\n", SDL_GetError());
            return 1;
        }
        window = SDL_CreateWindow("Brick Ball", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWindowWidth,
                                  kWindowHeight, SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window) {
            std::fprintf(stderr, "cannot open a window: %s\n", SDL_GetError());
            SDL_Quit();
            return 1;
        }
    }

    engine::SteadyClock clock;
    int exitCode = 0;
    {
        engine::Engine engine(clock);
        engine.RegisterScene("LoadingScreenScene", [](engine::Scene&) {});
        engine.LoadScene("LoadingScreenScene");

        long long frame = 0;
        while (!engine.isQuitting() && !(options->frames && frame >= *options->frames)) {
            if (window) {
                SDL_Event ev;
                while (SDL_PollEvent(&ev)) {
                    if (ev.type == SDL_QUIT) {
                        engine.Quit();
                    }
                }
            }
            engine.StepFrame();
            ++frame;
            if (window) {
                SDL_Delay(1);
            }
        }
        if (!engine.isQuitting()) {
            engine.Quit();
        }
    }
    if (window) {
        SDL_DestroyWindow(window);
        SDL_Quit();
    }
    return exitCode;
}
