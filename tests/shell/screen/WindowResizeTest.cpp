/*
 * Follows a size change from a real SDL window to the cameras: SDL queues an event, the test hands
 * the new size to the renderer, and the orientation manager resizes both cameras within the next
 * frames. The window is created before the engine and destroyed after it.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/screen/Screen.h"
#include "game/shell/screen/OrientationManager.h"
#include "tests/support/FrameStepper.h"

namespace {

// A real window of the dummy video driver: a size change reaches the drawing surface through the
// window's event, as in the game's loop, and the cameras refit on the next frame.
TEST(WindowResizeTest, ACameraSizedSceneRefitsWhenTheWindowIsResized) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("resize", 0, 0, 405, 720, SDL_WINDOW_RESIZABLE);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    {
        // The inner block ends the engine, and the renderer attached to the window, before the
        // window itself is destroyed.
        testing_support::FrameStepper frames;
        auto& renderer = frames.engine().GetSystem<engine::Renderer>();
        std::string error;
        ASSERT_TRUE(renderer.AttachWindow(window, &error)) << error;
        game::OrientationManager* manager = nullptr;
        frames.engine().Build([&] {
            auto* gameCamera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
            auto* uiCamera = engine::GameObject::Create("UICamera")->AddComponent<engine::Camera>();
            manager =
                engine::GameObject::Create("OrientationManager")->AddComponent<game::OrientationManager>();
            manager->MainCamera = gameCamera;
            manager->UiCamera = uiCamera;
        });
        frames.Steps(2);
        EXPECT_NEAR(manager->UiCamera->orthographicSize(), 10.f / (405.f / 720.f) * 0.5f, 1e-2f);

        SDL_SetWindowSize(window, 600, 1000);
        SDL_Event event;
        bool resized = false;
        while (SDL_PollEvent(&event)) {
            // SDL sends SIZE_CHANGED for a change made by an API call too, as here, while RESIZED
            // is meant for changes from outside. The two data fields carry the new width and
            // height.
            if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                renderer.Resize(event.window.data1, event.window.data2);
                resized = true;
            }
        }
        ASSERT_TRUE(resized);
        frames.Steps(2);
        EXPECT_EQ(engine::Screen::Get().width(), 600);
        EXPECT_EQ(engine::Screen::Get().height(), 1000);
        const engine::Camera& ui = *manager->UiCamera;
        const engine::Camera& game = *manager->MainCamera;
        // At 600x1000 the aspect is 0.6, so the interface size falls from 8.889 to 8.333 and the
        // game size becomes 9.5 / 0.6 / 2 = 7.917.
        EXPECT_NEAR(ui.orthographicSize(), 10.f / 0.6f * 0.5f, 1e-3f);
        // The layout's width stays in view: 10 units for the windows, 9.5 for the board.
        EXPECT_NEAR(2.f * ui.orthographicSize() * ui.aspect(), 10.f, 1e-3f);
        EXPECT_NEAR(2.f * game.orthographicSize() * game.aspect(), 9.5f, 1e-3f);
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
