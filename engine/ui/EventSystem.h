#pragma once

#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventData.h"

namespace engine {

class Engine;
class Input;

// Routes the pointer to the UI, once a frame right after the input is read: each pointer happening of
// the frame is raycast against the canvases with an enabled GraphicRaycaster (overlays above camera
// canvases, higher sort order first, then later siblings first), and the handlers found on the hit
// object or its parents are called. A press becomes a drag once the pointer has moved pixelDragThreshold
// pixels from where it went down; a click is sent only on release over the pressed object and only
// when no drag began. One per engine: Engine::GetSystem<EventSystem>(), or EventSystem::Get().
class EventSystem final : public FrameSystem {
public:
    explicit EventSystem(Engine& engine);
    int Priority() const override { return -900; }
    void OnInput() override;
    void OnSceneUnloading() override;

    static EventSystem& Get();

    int pixelDragThreshold() const { return dragThreshold_; }
    void setPixelDragThreshold(int pixels) { dragThreshold_ = pixels < 0 ? 0 : pixels; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool v) { enabled_ = v; }

    // Every raycast target under the screen point, top-most first.
    std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) const;
    // Whether the pointer was over a UI raycast target when last routed.
    bool IsPointerOverGameObject() const { return static_cast<bool>(pointer_.pointerEnter); }

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    void SetSelectedGameObject(GameObject* object);
    const PointerEventData& pointer() const { return pointer_; }

private:
    void Process(const struct PointerEvent& e);
    void UpdateHover(GameObject* hit);

    Engine& engine_;
    Input& input_;
    PointerEventData pointer_;
    bool pressed_ = false;
    int dragThreshold_ = 10;
    bool enabled_ = true;
    Ref<GameObject> selected_;
    std::vector<Ref<GameObject>> hovered_;  // the hovered object and its parents with enter handlers
};

}  // namespace engine
