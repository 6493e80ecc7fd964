/*
 * Turns the frame's pointer events into handler calls on UI objects. OnInput brings the layout up
 * to date and hands the events in order to Process, which finds the object under the pointer with
 * RaycastAll, refreshes the hover chain and then runs the press, drag or release step. A single
 * PointerEventData lives across events: the down stores the press and drag targets that later
 * moves and the up read back. Handlers receive that same object by reference, so the order in
 * which its fields are set before a call matters.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/GraphicRaycaster.h"

namespace engine {

EventSystem::EventSystem(Engine& engine) : engine_(engine), input_(engine.GetSystem<Input>()) {}

EventSystem& EventSystem::Get() {
    return Engine::Get().GetSystem<EventSystem>();
}

// Forgets press, selection and hover without sending up, exit or deselect events. An up that
// arrives later is ignored because pressed_ is false.
void EventSystem::OnSceneUnloading() {
    pointer_ = PointerEventData{};
    pressed_ = false;
    selected_.reset();
    hovered_.clear();
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screen) const {
    Renderer* renderer = engine_.FindSystem<Renderer>();
    if (!renderer) {
        return {};
    }
    struct Entry {
        const Canvas* canvas;
        bool overlay;
        float cameraDepth;
        int layer;
        int order;
        std::uint64_t seq;
    };
    std::vector<Entry> canvases;
    for (SortedRenderer* r : renderer->renderers()) {
        auto* c = dynamic_cast<Canvas*>(r);
        if (!c || !c->isActiveAndEnabled()) {
            continue;
        }
        const auto* raycaster = c->GetComponent<GraphicRaycaster>();
        if (!raycaster || !raycaster->isActiveAndEnabled()) {
            continue;
        }
        // A nested canvas drawn inside its parent sorts with the parent.
        const Canvas* sorter = c;
        // Climbs through as many levels as needed, ending at the canvas that has its own place in
        // the draw order.
        while (sorter->IsDrawnByParent()) {
            sorter = sorter->gameObject()->parent()->GetComponentInParent<Canvas>();
        }
        const Camera* cam = sorter->eventCamera();
        // One that sorts with another renderer takes presses where it is drawn: at that one's place.
        const SortedRenderer* place = sorter->sortingGroup() ? sorter->sortingGroup() : sorter;
        // The place comes from the sorter but the sequence from the canvas itself, so canvases
        // sharing one sorter tie on the first four keys and seq decides between them.
        canvases.push_back({c, sorter->IsOverlay(), cam ? cam->depth() : 0.f,
                            renderer->sortingLayers().ValueOf(place->sortingLayerName()),
                            place->sortingOrder(), c->sequence()});
    }
    std::stable_sort(canvases.begin(), canvases.end(), [](const Entry& a, const Entry& b) {
        if (a.overlay != b.overlay)
            return a.overlay;
        if (a.cameraDepth != b.cameraDepth)
            return a.cameraDepth > b.cameraDepth;
        if (a.layer != b.layer)
            return a.layer > b.layer;
        if (a.order != b.order)
            return a.order > b.order;
        return a.seq > b.seq;  // a nested canvas (made later) above its parent
    });
    std::vector<RaycastResult> out;
    // Canvases are visited front to back and each appends its own hits top-most first, so the
    // first element is the one Process acts on.
    for (const Entry& e : canvases) {
        e.canvas->Raycast(screen, out);
    }
    return out;
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    if (selected_.get() == object) {
        return;
    }
    if (GameObject* old = selected_.get()) {
        // Cleared before the call, so OnDeselect sees nothing selected and a nested request to
        // select null returns at once.
        selected_.reset();
        ExecuteEvents::Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    }
    selected_ = object;
    if (object) {
        ExecuteEvents::Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
    }
}

// Compares the old and new chains from the hit object to the root, so only the difference gets
// events. Moving from one button to its sibling exits the first and enters the second, while their
// shared parent hears nothing. A null hit exits the whole old chain.
void EventSystem::UpdateHover(GameObject* hit) {
    std::vector<Ref<GameObject>> now;
    for (GameObject* o = hit; o; o = o->parent()) {
        now.emplace_back(o);
    }
    auto contains = [](const std::vector<Ref<GameObject>>& v, GameObject* o) {
        return std::any_of(v.begin(), v.end(), [o](const Ref<GameObject>& r) { return r.get() == o; });
    };
    // The new state is stored before any handler runs, and the loops use local copies, so they do
    // not depend on hovered_ staying unchanged during the calls.
    const auto before = hovered_;
    hovered_ = now;
    pointer_.pointerEnter = hit;
    for (const auto& r : before) {
        if (GameObject* o = r.get(); o && !contains(now, o)) {
            ExecuteEvents::Execute<IPointerExitHandler>(
                o, [&](IPointerExitHandler& h) { h.OnPointerExit(pointer_); });
        }
    }
    // Enters run from the root down to the hit object, the reverse of the exits above.
    for (auto it = now.rbegin(); it != now.rend(); ++it) {
        if (GameObject* o = it->get(); o && !contains(before, o)) {
            ExecuteEvents::Execute<IPointerEnterHandler>(
                o, [&](IPointerEnterHandler& h) { h.OnPointerEnter(pointer_); });
        }
    }
}

void EventSystem::OnInput() {
    // With no events this frame the hover state is left alone, so UI that moves under a resting
    // pointer gets no enter or exit until the next event.
    if (!enabled_ || input_.pointerEvents().empty()) {
        return;
    }
    // Hits are tested against the layout as it stands now, not as it was last drawn.
    if (Renderer* r = engine_.FindSystem<Renderer>()) {
        r->PrepareRenderers();
    }
    for (const PointerEvent& e : input_.pointerEvents()) {
        Process(e);
    }
}

void EventSystem::Process(const PointerEvent& e) {
    PointerEventData& p = pointer_;
    p.used = false;
    if (e.kind == PointerEvent::Kind::Scroll) {
        const auto hits = RaycastAll(e.position);
        p.scrollDelta = e.scroll;
        if (!hits.empty()) {
            ExecuteEvents::ExecuteHierarchy<IScrollHandler>(hits.front().gameObject.get(),
                                                            [&](IScrollHandler& h) { h.OnScroll(p); });
        }
        // Non-zero only while scroll handlers run, so handlers of later events do not see an old
        // scroll. Scrolling leaves position and hover untouched.
        p.scrollDelta = {};
        return;
    }
    // Only the primary button drives presses; other buttons only move the pointer.
    if ((e.kind == PointerEvent::Kind::Down || e.kind == PointerEvent::Kind::Up) && e.button != 0) {
        return;
    }
    // Must be taken before position is overwritten; it is the distance from the last move, down or
    // up handled.
    p.delta = e.position - p.position;
    p.position = e.position;
    const auto hits = RaycastAll(e.position);
    p.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    GameObject* hit = p.pointerCurrentRaycast.gameObject.get();

    if (e.kind == PointerEvent::Kind::Down) {
        if (pressed_) {
            return;  // a second down without an up: keep the first press
        }
        pressed_ = true;
        UpdateHover(hit);
        p.delta = {};
        p.pressPosition = e.position;
        p.pointerPressRaycast = p.pointerCurrentRaycast;
        p.eligibleForClick = true;
        p.dragging = false;
        // Restored ahead of OnInitializePotentialDrag, so a handler that turns the threshold off
        // does so for this press only.
        p.useDragThreshold = true;
        p.button = PointerEventData::InputButton::Left;
        // Pressing within the selected object keeps the selection. Pressing elsewhere, or on
        // nothing, clears it before the down handlers run, which leaves them free to select
        // something new.
        if (ExecuteEvents::GetEventHandler<ISelectHandler>(hit) != selected_.get()) {
            SetSelectedGameObject(nullptr);
        }
        GameObject* press = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
            hit, [&](IPointerDownHandler& h) { h.OnPointerDown(p); });
        // An object that handles clicks but not downs still becomes the press target; otherwise
        // the up would have nothing to click.
        if (!press) {
            press = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
        }
        const double now = engine_.time().unscaledTime();
        if (press && press == p.pointerPress.get() && now - p.clickTime < 0.3) {
            ++p.clickCount;
        } else {
            p.clickCount = 1;
        }
        p.clickTime = now;
        p.pointerPress = press;
        p.rawPointerPress = hit;
        // Looked up separately from the press target, so a button inside a draggable list can be
        // pressed while the list is what drags.
        p.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
        if (GameObject* d = p.pointerDrag.get()) {
            ExecuteEvents::Execute<IInitializePotentialDragHandler>(
                d, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(p); });
        }
        return;
    }

    if (e.kind == PointerEvent::Kind::Move) {
        UpdateHover(hit);
        if (!pressed_) {
            return;
        }
        GameObject* drag = p.pointerDrag.get();
        if (drag && !p.dragging) {
            const float moved = (p.position - p.pressPosition).magnitude();
            // Measured in a straight line from the press point, not along the path. With a
            // threshold of 10, going from (100, 100) to (106, 108) is exactly 10 pixels and starts
            // the drag.
            if (!p.useDragThreshold || moved >= float(dragThreshold_)) {
                p.dragging = true;
                p.eligibleForClick = false;
                ExecuteEvents::Execute<IBeginDragHandler>(drag,
                                                          [&](IBeginDragHandler& h) { h.OnBeginDrag(p); });
                // When another object takes over the drag, the pressed one gets its up now.
                // Dropping the references keeps the release from sending it a second up or a
                // click.
                if (GameObject* press = p.pointerPress.get(); press && press != drag) {
                    ExecuteEvents::Execute<IPointerUpHandler>(
                        press, [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
                    p.pointerPress.reset();
                    p.rawPointerPress.reset();
                }
            }
        }
        // The move that starts a drag also reaches this point, so OnBeginDrag is followed by an
        // OnDrag in the same event if the pointer moved.
        if (p.dragging && p.IsPointerMoving()) {
            if (GameObject* d = p.pointerDrag.get()) {
                ExecuteEvents::Execute<IDragHandler>(d, [&](IDragHandler& h) { h.OnDrag(p); });
            }
        }
        return;
    }

    // Up.
    if (!pressed_) {
        return;
    }
    pressed_ = false;
    UpdateHover(hit);
    if (GameObject* press = p.pointerPress.get()) {
        ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
    }
    // Looked up from what is under the pointer at release, so letting go over a different click
    // handler does not click the pressed one.
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    // Read again because OnPointerUp has run since the last look. A drop goes out before OnEndDrag
    // and before pointerDrag is cleared, so OnDrop can still see what was dragged.
    if (GameObject* press = p.pointerPress.get(); press && press == clickHandler && p.eligibleForClick) {
        ExecuteEvents::Execute<IPointerClickHandler>(press,
                                                     [&](IPointerClickHandler& h) { h.OnPointerClick(p); });
    } else if (p.dragging && hit) {
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(hit, [&](IDropHandler& h) { h.OnDrop(p); });
    }
    if (p.dragging) {
        if (GameObject* d = p.pointerDrag.get()) {
            ExecuteEvents::Execute<IEndDragHandler>(d, [&](IEndDragHandler& h) { h.OnEndDrag(p); });
        }
    }
    p.eligibleForClick = false;
    p.pointerPress.reset();
    p.rawPointerPress.reset();
    p.pointerDrag.reset();
    p.dragging = false;
}

}  // namespace engine
