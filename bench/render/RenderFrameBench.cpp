/*
 * Measures whole engine frames drawn into a headless 720x1280 target, for a board that can be cut
 * down to its parts and for sprites that turn. Each benchmark makes its own FrameStepper, then has
 * HeadlessTarget give that engine a target and a camera before it creates any sprite; a null
 * result ends the run as skipped. The timed loop changes transforms and calls Step, so moving the
 * objects counts in the figure together with drawing them. The transform pointers kept for the
 * loop belong to the scene of that one run.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/GameObject.h"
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

// A 720x1280 headless target seen by a camera of 100 pixels per unit; null (the run skipped) when it
// cannot be made.
Renderer* HeadlessTarget(testing_support::FrameStepper& stepper, benchmark::State& state) {
    // The pointer returned refers to the stepper's own renderer, so it must not be used after the
    // stepper is gone.
    Renderer& renderer = stepper.engine().GetSystem<Renderer>();
    std::string error;
    if (!renderer.CreateHeadless(720, 1280, &error)) {
        state.SkipWithError(error.c_str());
        return nullptr;
    }
    GameObject* cam = GameObject::Create("Main Camera");
    cam->setTag("MainCamera");
    cam->transform()->setPosition({0.f, 0.f, -10.f});
    cam->AddComponent<Camera>()->setOrthographicSize(6.4f);
    return &renderer;
}

// One headless 720x1280 frame of a full board: 100 bricks with hit counts, 200 balls and 50 texts
// (half world labels, half canvas labels), as during a volley.
void BM_HeadlessFrame(benchmark::State& state) {
    testing_support::FrameStepper stepper;
    Renderer* target = HeadlessTarget(stepper, state);
    if (target == nullptr) {
        return;
    }
    Renderer& renderer = *target;

    SpritePtr brick = ShapePainter::RoundedRectSprite(96, 90, 14.f, Color::white(), 3.f, Color::black());
    SpritePtr ball = ShapePainter::CircleSprite(24, Color::white());
    const int bricks = int(state.range(0));
    const int ballCount = int(state.range(1));
    const int texts = int(state.range(2));
    for (int i = 0; i < bricks; ++i) {
        GameObject* b = GameObject::Create("brick");
        // Ten bricks to a row: brick 37 is column 7 of row 3, at (1.84, 1.96).
        b->transform()->setPosition({-3.2f + 0.72f * float(i % 10), 4.f - 0.68f * float(i / 10), 0.f});
        b->transform()->setLocalScale({0.63f, 0.63f, 1.f});
        auto* sr = b->AddComponent<SpriteRenderer>();
        sr->setSprite(brick);
        // For 100 bricks red runs from 40 to 139 and blue from 220 to 121. With more than 216
        // bricks the red byte would start again at 0.
        sr->setColor(Color::FromBytes(uint8_t(40 + i), 120, uint8_t(220 - i)));
        sr->setSortingOrder(-(i / 10) - 10);
        // World labels hang on bricks, so their number is the smaller of texts / 2 and bricks: 25
        // for 50 texts over 100 bricks, none without bricks.
        if (i < texts / 2) {
            auto* label = GameObject::Create("life", b->transform())->AddComponent<TextMesh>();
            label->setText(std::to_string(i * 7 + 1));
            label->setFontSize(0.4f);
        }
    }
    std::vector<Transform*> balls;
    for (int i = 0; i < ballCount; ++i) {
        GameObject* b = GameObject::Create("ball");
        b->transform()->setPosition({-3.f + 0.03f * float(i), -4.f + 0.04f * float(i), 0.f});
        auto* sr = b->AddComponent<SpriteRenderer>();
        sr->setSprite(ball);
        sr->setSortingLayerName("Ball");
        balls.push_back(b->transform());
    }
    GameObject* canvasObject = GameObject::CreateUI("Canvas");
    canvasObject->AddComponent<Canvas>();
    canvasObject->AddComponent<CanvasScaler>()->setReferenceResolution({720.f, 1280.f});
    for (int i = 0; i < texts - texts / 2; ++i) {
        GameObject* t = GameObject::CreateUI("hud", canvasObject->transform());
        auto* rt = static_cast<RectTransform*>(t->transform());
        rt->setSizeDelta({300.f, 60.f});
        // Left and right alternate, each text 48 lower than the one before, so panels in one
        // column are 96 apart and, being 60 high, do not overlap. The 25th is at 600 - 24 * 48 =
        // -552.
        rt->setAnchoredPosition({-200.f + 400.f * float(i % 2), 600.f - 48.f * float(i)});
        t->AddComponent<Image>()->setColor({0.f, 0.f, 0.f, 0.3f});
        auto* text = GameObject::CreateUI("label", t->transform())->AddComponent<Text>();
        text->setText("Score " + std::to_string(i * 1000));
        text->setFontSize(36);
    }
    stepper.Step();  // warm the caches

    int frame = 0;
    for (auto _ : state) {
        // Balls move every frame, as in a volley.
        ++frame;
        // Each ball moves one slot of 0.03 to the right per frame, wraps after 200 slots and keeps
        // its y: at frame 1, ball 199 takes slot 0 and is back at x = -3.
        for (std::size_t i = 0; i < balls.size(); ++i) {
            balls[i]->setPosition(
                {-3.f + 0.03f * float((i + std::size_t(frame)) % 200), -4.f + 0.04f * float(i), 0.f});
        }
        stepper.Step();
    }
    state.counters["draw_calls"] = renderer.drawCallsLastFrame();
}
// The full frame, then each part alone: bricks, balls, texts.
BENCHMARK(BM_HeadlessFrame)
    ->Args({100, 200, 50})
    ->Args({100, 0, 0})
    ->Args({0, 200, 0})
    ->Args({0, 0, 50})
    ->Args({0, 0, 0})
    ->Unit(benchmark::kMillisecond);

// Turned sprites (spinning bricks, crash particles): n of them, turned a little more every frame.
void BM_TurnedSprites(benchmark::State& state) {
    testing_support::FrameStepper stepper;
    if (HeadlessTarget(stepper, state) == nullptr) {
        return;
    }
    SpritePtr brick = ShapePainter::RoundedRectSprite(96, 90, 14.f, Color::white(), 3.f, Color::black());
    std::vector<Transform*> turned;
    for (int i = 0; i < int(state.range(0)); ++i) {
        GameObject* b = GameObject::Create("brick");
        b->transform()->setPosition({-3.f + 0.7f * float(i % 9), 4.f - 0.7f * float(i / 9), 0.f});
        b->transform()->setLocalScale({0.63f, 0.63f, 1.f});
        b->AddComponent<SpriteRenderer>()->setSprite(brick);
        turned.push_back(b->transform());
    }
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (Transform* t : turned) {
            // All sprites share one angle, 7 degrees more each frame: frame 52 gives 364 % 360 =
            // 4. As 7 and 360 share no factor, an angle comes back only after 360 frames.
            t->setLocalEulerAngles({0.f, 0.f, float(frame * 7 % 360)});
        }
        stepper.Step();
    }
}
BENCHMARK(BM_TurnedSprites)->Arg(20)->Unit(benchmark::kMillisecond);

}  // namespace
