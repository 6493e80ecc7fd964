/*
 * Turns pointer input into ShowPressed calls by two routes. UI events set isClick directly, while
 * Update polls the mouse for objects with a 2D collider and keeps its own press state.
 */
#include "game/shell/widgets/PressFeedback.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"

namespace game {

namespace {
constexpr float kPointRadius = 0.001f;
}  // namespace

bool PressFeedback::PointerOverCollider() const {
    const auto* own = GetComponent<engine::Collider2D>();
    const engine::Camera* camera = engine::Camera::main();
    if (!own || !own->enabled() || !camera) {
        return false;
    }
    const engine::Vector3 world = camera->ScreenToWorldPoint(engine::Input::Get().mousePosition());
    const auto hits = engine::Physics2D::Get().OverlapCircleAll({world.x, world.y}, kPointRadius);
    // Its own collider only has to be among the hits, so one overlapping it does not block the
    // press.
    return std::find(hits.begin(), hits.end(), own) != hits.end();
}

void PressFeedback::Update() {
    auto& input = engine::Input::Get();
    // Where the pointer is matters only as it goes down and while it stays down after a press: a
    // screen at rest asks the physics nothing.
    if (!_pressedOnCollider && !input.GetMouseButtonDown(0)) {
        return;
    }
    // Without a collider the press is left to the pointer events.
    if (!GetComponent<engine::Collider2D>()) {
        return;
    }
    const bool over = PointerOverCollider();
    if (input.GetMouseButtonDown(0) && over) {
        _pressedOnCollider = true;
        _overCollider = true;
        isClick = true;
        ShowPressed(true);
    } else if (_pressedOnCollider && input.GetMouseButtonUp(0)) {
        _pressedOnCollider = false;
        isClick = false;
        ShowPressed(false);
    } else if (_pressedOnCollider && over != _overCollider) {
        // Called only on a change: dragging off shows the released look, dragging back the pressed
        // one, and the press lasts until the button goes up.
        ShowPressed(over);
    }
    _overCollider = over;
}

void PressFeedback::OnPointerDown(engine::PointerEventData&) {
    isClick = true;
    ShowPressed(true);
}

void PressFeedback::OnPointerUp(engine::PointerEventData&) {
    isClick = false;
    ShowPressed(false);
}

void PressFeedback::OnPointerEnter(engine::PointerEventData&) {
    // Leaving does not clear isClick, so coming back before the release shows the press again.
    if (isClick) {
        ShowPressed(true);
    }
}

void PressFeedback::OnPointerExit(engine::PointerEventData&) {
    if (isClick) {
        ShowPressed(false);
    }
}

}  // namespace game
