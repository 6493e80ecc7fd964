/*
 * Answers the screen's size questions and requests straight from the renderer; a request with a
 * zero or negative side is ignored.
 */
#include "engine/screen/RendererScreenDevice.h"

#include "engine/render/Renderer.h"

namespace engine {

int RendererScreenDevice::width() const {
    return renderer_.width();
}

int RendererScreenDevice::height() const {
    return renderer_.height();
}

void RendererScreenDevice::RequestResolution(int width, int height, bool /*fullScreen*/) {
    if (width > 0 && height > 0) {
        renderer_.Resize(width, height);
    }
}

}  // namespace engine
