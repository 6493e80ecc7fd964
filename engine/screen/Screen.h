#pragma once

#include <memory>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/core/Rect.h"
#include "engine/screen/ScreenDevice.h"
#include "engine/screen/ScreenOrientation.h"

namespace engine {

class Engine;

// The screen as the game sees it: its resolution in pixels, the safe area and display cut-outs, and
// the rotation settings. The desktop has no rotation: the permissions and the orientation are only
// kept, so that code and tests can read back what was asked. One per engine: Screen::Get().
class Screen final : public FrameSystem {
public:
    explicit Screen(Engine& engine);
    ~Screen() override;
    int Priority() const override { return -2000; }
    void OnInput() override;

    static Screen& Get();

    int width() const { return device_->width(); }
    int height() const { return device_->height(); }
    // Asks for a new rendering resolution; width() shows it once the device has applied it.
    void SetResolution(int width, int height, bool fullScreen);
    Rect safeArea() const { return device_->safeArea(); }
    std::vector<Rect> cutouts() const { return device_->cutouts(); }

    bool autorotateToPortrait = true;
    bool autorotateToPortraitUpsideDown = true;
    bool autorotateToLandscapeLeft = true;
    bool autorotateToLandscapeRight = true;
    ScreenOrientation orientation = ScreenOrientation::Portrait;

    // Replaces the device (tests put a fake in); null restores the renderer's.
    void SetDevice(std::unique_ptr<ScreenDevice> device);
    ScreenDevice& device() { return *device_; }

private:
    Engine& engine_;
    std::unique_ptr<ScreenDevice> device_;
};

}  // namespace engine
