/*
 * Drives scripted pointer input through the UI and checks which object receives it, from plain
 * clicks through tinting and drags to nested scrolling. Each test builds its objects under a
 * canvas, queues pointer input and then steps frames, because clicks and movement show up only
 * once frames have run. Click counters and handler probes reveal who was reached. Positions are
 * written in canvas units and turned into screen pixels by Screen(), two units to a pixel. Sibling
 * order, canvas sorting, raycast settings and the drag threshold decide the outcome.
 */
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiFixture.h"

namespace ui_test {
namespace {

class PointerRoutingTest : public UiFixture {};

TEST_F(PointerRoutingTest, ClickGoesToTheTopMostTarget) {
    int under = 0;
    int over = 0;
    // The lower button spans x -100 to 100 and the upper one -50 to 150. They overlap at 0, while
    // -90 touches the lower one alone.
    ButtonAt("under", canvas->transform(), {0.f, 0.f}, {200.f, 200.f}, &under);
    ButtonAt("over", canvas->transform(), {50.f, 0.f}, {200.f, 200.f}, &over);  // later sibling: on top
    Tap(Screen({0.f, 0.f}));
    EXPECT_EQ(under, 0);
    EXPECT_EQ(over, 1);
    Tap(Screen({-90.f, 0.f}));  // only the lower one there
    EXPECT_EQ(under, 1);
    EXPECT_EQ(over, 1);
    // Maps to pixel x 180 + 200 = 380, past the right edge of the 360-pixel screen as well as past
    // both buttons.
    Tap(Screen({400.f, 400.f}));  // nothing there
    EXPECT_EQ(under + over, 2);
}

TEST_F(PointerRoutingTest, BlockerStopsTheClickAndLetsItThroughWhenNotATarget) {
    int clicks = 0;
    ButtonAt("button", canvas->transform(), {0.f, 0.f}, {200.f, 200.f}, &clicks);
    // 720x1280 units is the whole canvas, and being added after the button puts the blocker in
    // front of it.
    GameObject* blocker =
        Box("blocker", canvas->transform(), {0.5f, 0.5f}, {0.f, 0.f}, {720.f, 1280.f}, Color::clear());
    Tap(Screen({0.f, 0.f}));
    EXPECT_EQ(clicks, 0);  // an invisible full-screen image still blocks

    blocker->GetComponent<Image>()->setRaycastTarget(false);
    Tap(Screen({0.f, 0.f}));
    EXPECT_EQ(clicks, 1);

    // The image becomes a raycast target again first, so the next click can get through only
    // because of the CanvasGroup. Leaving it off would make the third tap pass without testing the
    // group.
    blocker->GetComponent<Image>()->setRaycastTarget(true);
    blocker->AddComponent<CanvasGroup>()->setBlocksRaycasts(false);
    Tap(Screen({0.f, 0.f}));
    EXPECT_EQ(clicks, 2);
}

TEST_F(PointerRoutingTest, AGraphicScaledToNothingTakesNoTouch) {
    int under = 0;
    int over = 0;
    ButtonAt("under", canvas->transform(), {0.f, 0.f}, {200.f, 200.f}, &under);
    Button* top = ButtonAt("over", canvas->transform(), {0.f, 0.f}, {200.f, 200.f}, &over);
    // Zero x and y scale leaves the later sibling with no area to hit, although it is still active
    // and its image is still a raycast target. The touch falls to the button beneath, and
    // restoring the scale brings the upper one back.
    top->transform()->setLocalScale({0.f, 0.f, 1.f});
    Tap(Screen({0.f, 0.f}));
    EXPECT_EQ(over, 0);
    EXPECT_EQ(under, 1);
    top->transform()->setLocalScale({1.f, 1.f, 1.f});
    Tap(Screen({0.f, 0.f}));
    EXPECT_EQ(over, 1);
}

TEST_F(PointerRoutingTest, HigherCanvasSortOrderIsOnTop) {
    int low = 0;
    int high = 0;
    // Order 5 against the fixture canvas's 0. The low button is created last on purpose: if
    // creation order decided across canvases, it would win.
    Canvas* top = MakeCanvas("Top", 5);
    ButtonAt("high", top->transform(), {0.f, 0.f}, {200.f, 200.f}, &high);
    ButtonAt("low", canvas->transform(), {0.f, 0.f}, {200.f, 200.f}, &low);  // made later, lower canvas
    Tap(Screen({0.f, 0.f}));
    EXPECT_EQ(high, 1);
    EXPECT_EQ(low, 0);

    // With the top canvas's raycaster off, its graphics neither take nor block touches.
    top->GetComponent<GraphicRaycaster>()->setEnabled(false);
    Tap(Screen({0.f, 0.f}));
    EXPECT_EQ(high, 1);
    EXPECT_EQ(low, 1);
}

TEST_F(PointerRoutingTest, ACanvasSortingWithAnotherTakesTouchesAtThatOnesPlace) {
    // A window (order 0) whose slots sort in front of its own interface but with the window, and a
    // window stacked above it (order 2): drawn above the slots, so it takes the touch too.
    int slot = 0;
    int stacked = 0;
    GameObject* slots = GameObject::CreateUI("Slots", canvas->transform());
    auto* slotsCanvas = slots->AddComponent<Canvas>();
    // The three sorting calls work together: the slots get a sorting of their own and a layer of
    // their own, but the sorting group places that layer within the window's canvas. Judged by the
    // layer alone, the slots could beat the stacked window, which is what the first tap rules out.
    slotsCanvas->setOverrideSorting(true);
    slotsCanvas->setSortingLayerName("VeryFront");
    slotsCanvas->setSortingGroup(canvas);
    // The nested canvas gets a raycaster of its own, as MakeCanvas gives to each canvas it builds,
    // so that the slot's graphics can be hit.
    slots->AddComponent<GraphicRaycaster>();
    ButtonAt("slot", slots->transform(), {0.f, 0.f}, {200.f, 200.f}, &slot);
    Canvas* top = MakeCanvas("Stacked", 2);
    ButtonAt("stacked", top->transform(), {0.f, 0.f}, {200.f, 200.f}, &stacked);
    Tap(Screen({0.f, 0.f}));
    EXPECT_EQ(stacked, 1);
    EXPECT_EQ(slot, 0);

    // With the stacked window gone, the same point reaches the slot. This shows that the first tap
    // was lost to ordering and not to a slot that cannot be touched.
    top->gameObject()->SetActive(false);
    Tap(Screen({0.f, 0.f}));
    EXPECT_EQ(slot, 1);  // above its own window's interface
}

TEST_F(PointerRoutingTest, DisabledRaycasterLetsNothingThrough) {
    int clicks = 0;
    ButtonAt("button", canvas->transform(), {0.f, 0.f}, {200.f, 200.f}, &clicks);
    canvas->GetComponent<GraphicRaycaster>()->setEnabled(false);
    Tap(Screen({0.f, 0.f}));
    EXPECT_EQ(clicks, 0);
    // The raycast result itself is empty, so the button is not even found. That is stronger than a
    // click which is found and then ignored.
    EXPECT_TRUE(events->RaycastAll(Screen({0.f, 0.f})).empty());
    canvas->GetComponent<GraphicRaycaster>()->setEnabled(true);
    Tap(Screen({0.f, 0.f}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerRoutingTest, NonInteractableButtonsAndGroupsDoNotClick) {
    int clicks = 0;
    GameObject* group = GameObject::CreateUI("group", canvas->transform());
    // Anchors at the parent's corners with a zero size delta stretch the group over the whole
    // canvas, so the button at its centre is also at the canvas centre where the taps land.
    Rt(group)->setAnchors({0.f, 0.f}, {1.f, 1.f});
    Rt(group)->setSizeDelta({});
    Button* b = ButtonAt("button", group->transform(), {0.f, 0.f}, {200.f, 200.f}, &clicks);
    b->setInteractable(false);
    Tap(Screen({0.f, 0.f}));
    EXPECT_EQ(clicks, 0);
    // The button is made interactable again before the group is switched off, so each of the two
    // settings is shown to stop the click on its own.
    b->setInteractable(true);
    auto* cg = group->AddComponent<CanvasGroup>();
    cg->setInteractable(false);
    Tap(Screen({0.f, 0.f}));
    EXPECT_EQ(clicks, 0);
    cg->setInteractable(true);
    Tap(Screen({0.f, 0.f}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerRoutingTest, PressTintsTheButtonUntilRelease) {
    int clicks = 0;
    Button* b = ButtonAt("button", canvas->transform(), {0.f, 0.f}, {200.f, 200.f}, &clicks);
    // Press and release are split by a step here, unlike in Tap(), so the held state can be
    // observed between them. The tint must darken the red channel below 0.9 while held, and the
    // click counts only after the release.
    input->PressPointer(Screen({0.f, 0.f}));
    stepper.Step();
    EXPECT_TRUE(b->isPressed());
    EXPECT_LT(b->targetGraphic()->tint().r, 0.9f);
    input->ReleasePointer(Screen({0.f, 0.f}));
    stepper.Step();
    EXPECT_FALSE(b->isPressed());
    EXPECT_EQ(clicks, 1);
}

// Records what a drag handler under a button hears.
class DragProbe : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    int begins = 0;
    int drags = 0;
    int ends = 0;
    Vector2 lastDelta;
    void OnBeginDrag(PointerEventData&) override { ++begins; }
    void OnDrag(PointerEventData& d) override {
        ++drags;
        lastDelta = d.delta;
    }
    void OnEndDrag(PointerEventData&) override { ++ends; }
};

// Moves are in screen pixels and are compared with the threshold as total travel from the press.
// With threshold 5 and a move of 6 in three steps, each step is only 2 pixels, yet a drag must
// begin. A press that turns into a drag gives up its click, so exactly one of the two outcomes is
// expected in each case.
TEST_F(PointerRoutingTest, DragThresholdSeparatesClicksFromDrags) {
    struct Case {
        int threshold;
        float move;  // screen pixels
        bool click;
    } cases[] = {{10, 5.f, true}, {10, 9.f, true}, {10, 15.f, false}, {5, 6.f, false}, {20, 15.f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "threshold " << c.threshold << " move " << c.move);
        GameObject* panel = Box("panel", canvas->transform(), {0.5f, 0.5f}, {0.f, 0.f}, {400.f, 400.f});
        // The probe sits on the panel while the touch lands on the button inside it, so the drag
        // events have to travel up to the parent to be counted.
        auto* probe = panel->AddComponent<DragProbe>();
        int clicks = 0;
        ButtonAt("button", panel->transform(), {0.f, 0.f}, {200.f, 200.f}, &clicks);
        events->setPixelDragThreshold(c.threshold);
        const Vector2 from = Screen({0.f, 0.f});
        input->ScriptDrag(from, from + Vector2{c.move, 0.f}, 3);
        // Six frames leave room for the press, the three moves and the release before anything is
        // checked.
        stepper.Steps(6);
        EXPECT_EQ(clicks, c.click ? 1 : 0);
        EXPECT_EQ(probe->begins, c.click ? 0 : 1);
        EXPECT_EQ(probe->ends, c.click ? 0 : 1);
        if (!c.click) {
            EXPECT_GE(probe->drags, 1);
        }
        // Removes this case's button and probe before the next case builds its own at the same
        // spot. The click counter is local to the loop body, so the button holding its address
        // must not outlive the pass.
        stepper.engine().DestroyImmediate(panel);
    }
}

TEST_F(PointerRoutingTest, ScrollRectDragMovesContentAndClamps) {
    GameObject* view = Box("view", canvas->transform(), {0.5f, 0.5f}, {0.f, 0.f}, {400.f, 400.f});
    GameObject* content = GameObject::CreateUI("content", view->transform());
    RectTransform* crt = Rt(content);
    // Anchor and pivot both lie at the top centre, so y = 0 lines the content's top up with the
    // view's top and a growing y reveals what is below. The range is 0 to 1000 - 400 = 600, and
    // the normalized position runs the other way, from 1 at the top to 0 at the bottom.
    crt->setAnchors({0.5f, 1.f}, {0.5f, 1.f});
    crt->setPivot({0.5f, 1.f});
    crt->setSizeDelta({400.f, 1000.f});
    crt->setAnchoredPosition({0.f, 0.f});
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->setContent(crt);
    scroll->setHorizontal(false);
    scroll->setMovementType(ScrollRect::MovementType::Clamped);
    scroll->setInertia(false);
    stepper.Step();
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.f, 1e-4f);

    // The content follows the finger from where the drag began (the first 25-pixel step, past the
    // threshold): 75 screen pixels of the 100 moved, 150 canvas units.
    input->ScriptDrag(Screen({0.f, 0.f}), Screen({0.f, 200.f}), 4);
    stepper.Steps(8);
    EXPECT_NEAR(crt->anchoredPosition().y, 150.f, 0.5f);
    EXPECT_FALSE(scroll->dragging());

    // Far past the end it stops at the end: 1000 - 400 hidden units.
    input->ScriptDrag(Screen({0.f, -150.f}), Screen({0.f, 600.f}), 4);
    stepper.Steps(8);
    EXPECT_NEAR(crt->anchoredPosition().y, 600.f, 0.5f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.f, 1e-3f);
    // And never past the start.
    input->ScriptDrag(Screen({0.f, 150.f}), Screen({0.f, -620.f}), 8);
    stepper.Steps(12);
    EXPECT_NEAR(crt->anchoredPosition().y, 0.f, 0.5f);
}

TEST_F(PointerRoutingTest, ScrollRectGlidesAfterReleaseAndElasticSpringsBack) {
    GameObject* view = Box("view", canvas->transform(), {0.5f, 0.5f}, {0.f, 0.f}, {400.f, 400.f});
    GameObject* content = GameObject::CreateUI("content", view->transform());
    RectTransform* crt = Rt(content);
    crt->setAnchors({0.5f, 1.f}, {0.5f, 1.f});
    crt->setPivot({0.5f, 1.f});
    crt->setSizeDelta({400.f, 3000.f});
    // Inertia and movement type stay at their defaults, since gliding and springing back are what
    // this test watches. The tall content leaves 3000 - 400 = 2600 units of travel, so the glide
    // has room to die out before an end.
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->setContent(crt);
    scroll->setHorizontal(false);
    stepper.Step();

    input->ScriptDrag(Screen({0.f, -100.f}), Screen({0.f, 100.f}), 5);
    stepper.Steps(7);
    const float released = crt->anchoredPosition().y;
    EXPECT_GT(scroll->velocity().y, 0.f);
    stepper.Steps(30);
    const float later = crt->anchoredPosition().y;
    EXPECT_GT(later, released + 10.f);  // inertia carried it on
    stepper.Run(5.0);
    // Compared for exact equality: the velocity must be brought to zero, and not merely decay
    // towards it.
    EXPECT_EQ(scroll->velocity().y, 0.f);  // and it came to rest

    // Pulled down past the top, it springs back to the top after release.
    scroll->setVerticalNormalizedPosition(1.f);
    stepper.Step();
    input->ScriptDrag(Screen({0.f, 0.f}), Screen({0.f, -100.f}), 4);
    stepper.Steps(6);
    EXPECT_LT(crt->anchoredPosition().y, -10.f);  // rubber band: followed, but less than the finger
    EXPECT_GT(crt->anchoredPosition().y, -200.f);
    stepper.Run(2.0);
    EXPECT_NEAR(crt->anchoredPosition().y, 0.f, 0.5f);
}

// A list that hands horizontal drags to an outer pager, as the home screen does.
class ForwardingScroll : public ScrollRect {
public:
    Ref<ScrollRect> outer;
    void OnBeginDrag(PointerEventData& d) override {
        if (outer)
            outer->OnBeginDrag(d);
        ScrollRect::OnBeginDrag(d);
    }
    void OnDrag(PointerEventData& d) override {
        if (outer)
            outer->OnDrag(d);
        ScrollRect::OnDrag(d);
    }
    void OnEndDrag(PointerEventData& d) override {
        if (outer)
            outer->OnEndDrag(d);
        ScrollRect::OnEndDrag(d);
    }
};

TEST_F(PointerRoutingTest, InnerScrollerCanShareItsDragWithAnOuterOne) {
    GameObject* pager = Box("pager", canvas->transform(), {0.5f, 0.5f}, {0.f, 0.f}, {400.f, 400.f});
    GameObject* strip = GameObject::CreateUI("strip", pager->transform());
    Rt(strip)->setSizeDelta({1200.f, 400.f});
    auto* outer = pager->AddComponent<ScrollRect>();
    outer->setContent(Rt(strip));
    outer->setVertical(false);
    outer->setInertia(false);
    // Unrestricted movement on both scrollers keeps clamping and spring-back out of the measured
    // distances.
    outer->setMovementType(ScrollRect::MovementType::Unrestricted);

    GameObject* list = Box("list", strip->transform(), {0.5f, 0.5f}, {0.f, 0.f}, {400.f, 400.f});
    GameObject* items = GameObject::CreateUI("items", list->transform());
    Rt(items)->setSizeDelta({400.f, 2000.f});
    auto* inner = list->AddComponent<ForwardingScroll>();
    inner->setContent(Rt(items));
    inner->setHorizontal(false);
    inner->setInertia(false);
    inner->setMovementType(ScrollRect::MovementType::Unrestricted);
    inner->outer = outer;
    stepper.Step();

    // Two steps: the drag begins at the first, so each scroller moves by the second.
    input->ScriptDrag(Screen({0.f, 0.f}), Screen({-120.f, 80.f}), 2);
    stepper.Steps(5);
    EXPECT_NEAR(Rt(strip)->anchoredPosition().x, -60.f, 1.f);
    EXPECT_NEAR(Rt(items)->anchoredPosition().y, 40.f, 1.f);
}

}  // namespace
}  // namespace ui_test
