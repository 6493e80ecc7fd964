#pragma once

#include <cstdint>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

namespace engine {

class Renderer;

// An orthographic camera looking down +z from its position. orthographicSize is half the view height
// in world units; the width follows from the aspect (the screen's unless set). Screen points are in
// pixels from the bottom-left; viewport points run 0..1.
class Camera final : public Component {
public:
    enum class ClearFlags { SolidColor, Nothing };

    Camera();
    ~Camera() override;

    float orthographicSize() const { return orthographicSize_; }
    void setOrthographicSize(float size) { orthographicSize_ = size > 1e-4f ? size : 1e-4f; }
    bool orthographic() const { return true; }
    float aspect() const;
    void setAspect(float aspect) { aspect_ = aspect; }
    void ResetAspect() { aspect_ = 0.f; }
    Color backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(Color c) { backgroundColor_ = c; }
    ClearFlags clearFlags() const { return clearFlags_; }
    void setClearFlags(ClearFlags f) { clearFlags_ = f; }
    // Cameras draw in increasing depth.
    float depth() const { return depth_; }
    void setDepth(float d) { depth_ = d; }
    // Bit per object layer; an object is drawn when the bit of its layer is set.
    std::uint32_t cullingMask() const { return cullingMask_; }
    void setCullingMask(std::uint32_t mask) { cullingMask_ = mask; }
    bool Sees(int layer) const { return layer >= 0 && layer < 32 && (cullingMask_ >> layer) & 1u; }

    int pixelWidth() const;
    int pixelHeight() const;
    // World units per screen pixel vertically.
    float UnitsPerPixel() const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    // z of the result is the camera's z plus the screen point's z, as for a 2D game's world point.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;

    // The active camera tagged "MainCamera", else the first active camera; null when none.
    static Camera* main();

private:
    Renderer* renderer_ = nullptr;
    float orthographicSize_ = 5.f;
    float aspect_ = 0.f;
    Color backgroundColor_{0.19f, 0.30f, 0.47f, 1.f};
    ClearFlags clearFlags_ = ClearFlags::SolidColor;
    float depth_ = 0.f;
    std::uint32_t cullingMask_ = 0xffffffffu;
};

}  // namespace engine
