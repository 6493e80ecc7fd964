/*
 * Ties a component's lifetime and enabled state to the engine's renderer, and turns world points
 * into target pixels with y down.
 */
#include "engine/render/SortedRenderer.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace engine {

Vector2 RenderContext::ToPixels(Vector3 world) const {
    // Without a camera only y is turned over: in a target 600 high, y 100 becomes 500.
    if (!camera) {
        return {world.x, float(height) - world.y};
    }
    const Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, float(height) - s.y};
}

SortedRenderer::SortedRenderer() : renderer_(&Engine::Get().GetSystem<Renderer>()) {
    sequence_ = renderer_->Register(this);
}

SortedRenderer::~SortedRenderer() {
    renderer_->Unregister(this);
}

void SortedRenderer::OnEnable() {
    renderer_->NoteEnabled(this, true);
}

void SortedRenderer::OnDisable() {
    renderer_->NoteEnabled(this, false);
}

}  // namespace engine
