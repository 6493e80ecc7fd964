/*
 * Shared ground for UI tests: it starts a headless renderer, builds a root canvas and offers
 * helpers that create boxes and buttons, convert canvas points to pixels and simulate taps.
 * SetUp() must succeed before any helper is used, since the system pointers and the canvas are
 * null until then. Objects built by the helpers come to life as the stepper advances frames.
 */
#pragma once

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "tests/support/FrameStepper.h"

namespace ui_test {

using namespace engine;

// A 360x640 headless screen with an overlay canvas whose reference resolution is 720x1280 (half-scale),
// so canvas units are two screen pixels each.
class UiFixture : public ::testing::Test {
protected:
    // The renderer gets its screen before the canvas is made. A failed ASSERT returns from here at
    // once, leaving the later pointers null.
    void SetUp() override {
        renderer = &stepper.engine().GetSystem<Renderer>();
        std::string error;
        ASSERT_TRUE(renderer->CreateHeadless(360, 640, &error)) << error;
        input = &stepper.engine().GetSystem<Input>();
        events = &stepper.engine().GetSystem<EventSystem>();
        canvas = MakeCanvas("Canvas", 0);
    }

    Canvas* MakeCanvas(const char* name, int order) {
        GameObject* go = GameObject::CreateUI(name);
        auto* c = go->AddComponent<Canvas>();
        c->setSortingOrder(order);
        auto* scaler = go->AddComponent<CanvasScaler>();
        scaler->setReferenceResolution({720.f, 1280.f});
        go->AddComponent<GraphicRaycaster>();
        return c;
    }

    // An unchecked cast: pass only objects that have a RectTransform, such as those from
    // GameObject::CreateUI.
    static RectTransform* Rt(GameObject* go) { return static_cast<RectTransform*>(go->transform()); }

    // A box of the given size (canvas units) anchored at a point of its parent.
    GameObject* Box(const char* name, Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size,
                    Color color = Color::white()) {
        GameObject* go = GameObject::CreateUI(name, parent);
        RectTransform* rt = Rt(go);
        // Both anchors at one point make the size delta the actual size, whatever the parent's
        // size is.
        rt->setAnchors(anchor, anchor);
        rt->setPivot({0.5f, 0.5f});
        rt->setSizeDelta(size);
        rt->setAnchoredPosition(pos);
        go->AddComponent<Image>()->setColor(color);
        return go;
    }

    Button* ButtonAt(const char* name, Transform* parent, Vector2 pos, Vector2 size, int* clicks) {
        GameObject* go = Box(name, parent, {0.5f, 0.5f}, pos, size);
        auto* b = go->AddComponent<Button>();
        // The handler keeps the raw pointer, so the counter must live as long as the button can be
        // clicked.
        b->onClick.Subscribe([clicks] { ++*clicks; });
        return b;
    }

    // Screen point of a canvas point measured from the canvas centre (canvas units).
    static Vector2 Screen(Vector2 fromCentre) {
        // For example, (-90, 0) gives pixel (135, 320). The constants fit the 360x640 screen and
        // the half scale only.
        return {180.f + fromCentre.x * 0.5f, 320.f + fromCentre.y * 0.5f};
    }

    // Both events are queued before a frame runs, and the three frames after them let the click be
    // handled before the caller checks its counters.
    void Tap(Vector2 screen) {
        input->PressPointer(screen);
        input->ReleasePointer(screen, 0, 1);
        stepper.Steps(3);
    }

    testing_support::FrameStepper stepper;
    Renderer* renderer = nullptr;
    Input* input = nullptr;
    EventSystem* events = nullptr;
    Canvas* canvas = nullptr;
};

// Compares red, green and blue; alpha is left out.
inline void ExpectColor(Color actual, Color expected, float tolerance = 0.03f) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
}

}  // namespace ui_test
