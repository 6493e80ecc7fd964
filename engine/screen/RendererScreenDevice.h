#pragma once

#include "engine/screen/ScreenDevice.h"

namespace engine {

class Renderer;

// The desktop screen: the renderer's target. A new resolution resizes the drawing surface at once; the
// window shows it scaled to its own size.
class RendererScreenDevice final : public ScreenDevice {
public:
    explicit RendererScreenDevice(Renderer& renderer) : renderer_(renderer) {}
    int width() const override;
    int height() const override;
    void RequestResolution(int width, int height, bool fullScreen) override;

private:
    Renderer& renderer_;
};

}  // namespace engine
