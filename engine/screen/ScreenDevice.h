#pragma once

#include <vector>

#include "engine/core/Rect.h"

namespace engine {

// What stands behind the screen: the window (through the renderer) or a test's fake. A resolution
// asked for may take effect later, or never, as on a phone.
class ScreenDevice {
public:
    virtual ~ScreenDevice() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual void RequestResolution(int width, int height, bool fullScreen) = 0;
    // Pixels from the bottom-left; the whole screen unless the device has a notch.
    virtual Rect safeArea() const {
        return {0.f, 0.f, static_cast<float>(width()), static_cast<float>(height())};
    }
    virtual std::vector<Rect> cutouts() const { return {}; }
    // Called once a frame, before anything else of the frame runs.
    virtual void OnFrame() {}
};

}  // namespace engine
