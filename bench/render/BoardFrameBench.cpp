// One 720x1280 frame of a full board during a volley, made of engine objects only: a 9x12 board of
// rounded bricks with their hit counts (outlined), 200 balls in flight, the board's frame, and a canvas
// with a translucent top bar, texts and a booster row. Drawn headless, and into a window without a GPU
// (SDL's dummy video driver) where the frame goes straight to the window's surface.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShapePainter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/support/FrameStepper.h"

using namespace engine;

namespace {

constexpr int kWidth = 720;
constexpr int kHeight = 1280;
constexpr int kColumns = 9;
constexpr int kRows = 12;
constexpr int kBalls = 200;

// The cast is unchecked and relies on CreateUI giving the object a RectTransform.
GameObject* UiChild(Transform* parent, const char* name, Vector2 at, Vector2 size) {
    GameObject* go = GameObject::CreateUI(name, parent);
    auto* rt = static_cast<RectTransform*>(go->transform());
    rt->setSizeDelta(size);
    rt->setAnchoredPosition(at);
    return go;
}

// The text goes on a child object of its own. No size or position is set here; callers place a
// label by placing its parent.
Text* Label(Transform* parent, const std::string& text, int size) {
    auto* t = GameObject::CreateUI("label", parent)->AddComponent<Text>();
    t->setText(text);
    t->setFontSize(size);
    t->setAlignment(TextAnchor::MiddleCenter);
    t->setOutlineWidth(2.f);
    return t;
}

// The scene; returns the balls' transforms.
std::vector<Transform*> BuildBoard() {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->setTag("MainCamera");
    cam->transform()->setPosition({0.f, 0.f, -10.f});
    auto* camera = cam->AddComponent<Camera>();
    // Half the view's height in units: 1280 pixels over 12.8 units is 100 pixels per unit, and 720
    // pixels show 7.2 units across.
    camera->setOrthographicSize(6.4f);
    camera->setBackgroundColor(Color::FromBytes(24, 28, 48));

    // The board's frame: a sliced panel behind the bricks and a side wall each way.
    SpritePtr frame = ShapePainter::RoundedRectSprite(64, 64, 20.f, Color::white(), 4.f, Color::white());
    auto* board = GameObject::Create("board")->AddComponent<SpriteRenderer>();
    board->setSprite(frame);
    board->setDrawMode(SpriteRenderer::DrawMode::Sliced);
    board->setSize({5.7f, 8.6f});
    board->setColor(Color{0.2f, 0.25f, 0.45f, 0.85f});
    board->setSortingOrder(-100);

    SpritePtr brick = ShapePainter::RoundedRectSprite(96, 90, 14.f, Color::white(), 3.f, Color::black());
    SpritePtr corner =
        ShapePainter::PolygonSprite(96, 90, {{0.f, 90.f}, {96.f, 90.f}, {0.f, 0.f}}, Color::white());
    for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col < kColumns; ++col) {
            const int i = row * kColumns + col;
            GameObject* b = GameObject::Create("brick");
            // The steps match the 96x90 sprite at scale 0.63, counted at 100 pixels per unit: 0.96
            // * 0.63 = 0.6048 and 0.9 * 0.63 = 0.567. Columns run from x = -2.42 to about 2.42,
            // rows from y = 3.6 down to about -2.64.
            b->transform()->setPosition({-2.42f + 0.6048f * float(col), 3.6f - 0.567f * float(row), 0.f});
            b->transform()->setLocalScale({0.63f, 0.63f, 1.f});
            auto* sr = b->AddComponent<SpriteRenderer>();
            sr->setSprite(i % 11 == 5 ? corner : brick);
            // Shades by remaining life, as the board colours them.
            const float life = float((i * 37) % 100) / 100.f;
            // Since 37 and 100 share no factor, the first 100 bricks get 100 different shades.
            // Brick 1 has life 0.37, hence about (0.77, 0.46, 0.52).
            sr->setColor(Color{0.95f - 0.5f * life, 0.35f + 0.3f * life, 0.3f + 0.6f * life, 1.f});
            sr->setSortingOrder(-row - 10);
            auto* label = GameObject::Create("life", b->transform())->AddComponent<TextMesh>();
            // 37 and 240 share no factor either, so all 108 labels show different numbers: 1, 38,
            // 75 and so on, wrapping to 20 at brick 7.
            label->setText(std::to_string(1 + (i * 37) % 240));
            label->setFontSize(0.45f);
            label->setOutlineWidth(0.04f);
        }
    }
    SpritePtr ball = ShapePainter::CircleSprite(28, Color::white(), 0.f, Color::clear(), 200.f);
    std::vector<Transform*> balls;
    for (int i = 0; i < kBalls; ++i) {
        GameObject* b = GameObject::Create("ball");
        auto* sr = b->AddComponent<SpriteRenderer>();
        sr->setSprite(ball);
        sr->setSortingLayerName("Ball");
        // No position is set here; MoveBalls has to run before the first frame to spread the
        // balls.
        balls.push_back(b->transform());
    }

    GameObject* canvasObject = GameObject::CreateUI("Canvas");
    canvasObject->AddComponent<Canvas>();
    // Reference and target are the same size, so the canvas numbers below can be read as pixels.
    canvasObject->AddComponent<CanvasScaler>()->setReferenceResolution({float(kWidth), float(kHeight)});
    Transform* root = canvasObject->transform();
    // Centre 580 plus half of 120 is 640, half the canvas height, so the bar touches the top edge;
    // the booster row does the same at the bottom with -570 - 70 = -640.
    GameObject* bar = UiChild(root, "top bar", {0.f, 580.f}, {720.f, 120.f});
    bar->AddComponent<Image>()->setColor({0.f, 0.f, 0.f, 0.45f});
    Label(UiChild(bar->transform(), "level", {-250.f, 0.f}, {200.f, 60.f})->transform(), "Level 137", 34);
    Label(UiChild(bar->transform(), "score", {0.f, 0.f}, {240.f, 60.f})->transform(), "12,480", 44);
    Label(UiChild(bar->transform(), "balls", {250.f, 0.f}, {200.f, 60.f})->transform(), "x200", 34);
    SpritePtr button = ShapePainter::RoundedRectSprite(80, 80, 24.f, Color::white(), 3.f, Color::black());
    GameObject* boosters = UiChild(root, "boosters", {0.f, -570.f}, {720.f, 140.f});
    boosters->AddComponent<Image>()->setColor({0.f, 0.f, 0.f, 0.3f});
    for (int i = 0; i < 4; ++i) {
        GameObject* slot =
            UiChild(boosters->transform(), "slot", {-240.f + 160.f * float(i), 0.f}, {110.f, 110.f});
        auto* image = slot->AddComponent<Image>();
        image->setSprite(button);
        image->setType(Image::Type::Sliced);
        image->setColor(Color::FromBytes(uint8_t(90 + 40 * i), 180, 90));
        Label(UiChild(slot->transform(), "count", {30.f, -30.f}, {60.f, 40.f})->transform(),
              std::to_string(i + 1), 28);
    }
    return balls;
}

// Positions depend on the frame number and the ball's index alone, not on the last position or the
// clock, so a given frame looks the same in every run. The sines keep x within 2.6 of the middle
// and y between -4.8 and 3.8. At frame 0, ball 0 is at (0, -0.5).
void MoveBalls(std::vector<Transform*>& balls, int frame) {
    // Spread over the board and moving every frame, as in a volley.
    for (std::size_t i = 0; i < balls.size(); ++i) {
        const float t = float(frame) * 0.07f + float(i) * 0.61f;
        const float x = 2.6f * std::sin(t * 0.9f + float(i));
        const float y = -0.5f + 4.3f * std::sin(t * 0.7f + float(i) * 1.3f);
        balls[i]->setPosition({x, y, 0.f});
    }
}

// Argument 0 draws headless, 1 into a hidden SDL window. The scene is built and one frame drawn
// before timing starts; each timed pass then moves the balls and steps the engine once, so the
// cost of MoveBalls is part of the result.
void BM_BoardFrame(benchmark::State& state) {
    const bool windowed = state.range(0) != 0;
    SDL_Window* window = nullptr;
    if (windowed) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 ||
            !(window = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN))) {
            state.SkipWithError(SDL_GetError());
            return;
        }
    }
    {
        // This block ends before the window is destroyed, so the stepper, and with it the renderer
        // attached to that window, goes first.
        testing_support::FrameStepper stepper;
        Renderer& renderer = stepper.engine().GetSystem<Renderer>();
        std::string error;
        if (!(windowed ? renderer.AttachWindow(window, &error)
                       : renderer.CreateHeadless(kWidth, kHeight, &error))) {
            // No return here: a window made above still has to be destroyed below.
            state.SkipWithError(error.c_str());
        } else {
            std::vector<Transform*> balls = BuildBoard();
            MoveBalls(balls, 0);
            stepper.Step();  // warm the caches
            int frame = 0;
            for (auto _ : state) {
                MoveBalls(balls, ++frame);
                stepper.Step();
            }
            // Read inside the block, as the renderer ends with the stepper. The draw calls are
            // those of the last frame, not a sum.
            state.counters["draw_calls"] = renderer.drawCallsLastFrame();
            state.counters["into_window_surface"] = renderer.drawsIntoWindowSurface() ? 1 : 0;
        }
    }
    // Null in the headless run, where this function started no SDL video and so has none to shut
    // down.
    if (window) {
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}
BENCHMARK(BM_BoardFrame)->ArgName("window")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
