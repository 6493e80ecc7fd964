/*
 * Maps points between world, viewport (0 to 1 across the view) and screen (pixels) for an
 * orthographic view centred on the transform's position. Conversions between world and screen go
 * through the viewport. A camera is registered with the Renderer for its lifetime, and main()
 * searches the Renderer's list.
 */
#include "engine/render/Camera.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"

namespace engine {

Camera::Camera() : renderer_(&Engine::Get().GetSystem<Renderer>()) {
    renderer_->Register(this);
}

Camera::~Camera() {
    // Uses the pointer stored at construction, so the Renderer must outlive the camera.
    renderer_->Unregister(this);
}

int Camera::pixelWidth() const {
    return renderer_->width();
}
int Camera::pixelHeight() const {
    return renderer_->height();
}

// A positive aspect_ overrides the renderer's ratio; a height of 0 gives 1 instead of a division
// by zero.
float Camera::aspect() const {
    if (aspect_ > 0.f) {
        return aspect_;
    }
    const int h = pixelHeight();
    return h > 0 ? float(pixelWidth()) / float(h) : 1.f;
}

float Camera::UnitsPerPixel() const {
    const int h = pixelHeight();
    return h > 0 ? orthographicSize_ * 2.f / float(h) : 0.f;
}

// orthographicSize_ is half the view height: with size 5, aspect 2 and the camera at x 0, halfW is
// 10 and world x 5 gives 5 / 20 + 0.5 = 0.75.
Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Vector3 c = transform()->position();
    const float halfW = orthographicSize_ * aspect();
    return {(world.x - c.x) / (2.f * halfW) + 0.5f, (world.y - c.y) / (2.f * orthographicSize_) + 0.5f,
            world.z - c.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    const Vector3 c = transform()->position();
    const float halfW = orthographicSize_ * aspect();
    return {c.x + (v.x - 0.5f) * 2.f * halfW, c.y + (v.y - 0.5f) * 2.f * orthographicSize_, c.z + v.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    const float w = float(pixelWidth());
    const float h = float(pixelHeight());
    return {w > 0.f ? s.x / w : 0.f, h > 0.f ? s.y / h : 0.f, s.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
    return {v.x * float(pixelWidth()), v.y * float(pixelHeight()), v.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

// An enabled camera tagged MainCamera wins, otherwise the first enabled one in the list; null
// without an engine, a renderer or an enabled camera.
Camera* Camera::main() {
    Engine* e = Engine::Current();
    Renderer* r = e ? e->FindSystem<Renderer>() : nullptr;
    if (!r) {
        return nullptr;
    }
    Camera* first = nullptr;
    for (Camera* c : r->cameras()) {
        if (!c->isActiveAndEnabled()) {
            continue;
        }
        if (c->gameObject()->CompareTag("MainCamera")) {
            return c;
        }
        if (!first) {
            first = c;
        }
    }
    return first;
}

}  // namespace engine
