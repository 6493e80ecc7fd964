#pragma once

#include <vector>

#include "engine/core/Rect.h"
#include "engine/render/Renderer.h"
#include "engine/screen/ScreenDevice.h"

namespace testing_support {

// A phone screen for tests: a resolution asked for shows after a set number of frames, or never. The
// renderer's screen size follows, so cameras see the same aspect as the screen.
class FakeScreenDevice final : public engine::ScreenDevice {
public:
    static constexpr int kNever = -1;

    FakeScreenDevice(engine::Renderer& renderer, int width, int height, int framesToApply = 0)
        : renderer_(renderer), framesToApply_(framesToApply) {
        Apply(width, height);
    }

    int width() const override { return width_; }
    int height() const override { return height_; }
    void RequestResolution(int width, int height, bool) override {
        ++requests;
        pendingWidth_ = width;
        pendingHeight_ = height;
        countdown_ = framesToApply_;
        if (countdown_ == 0) {
            Apply(width, height);
        }
    }
    engine::Rect safeArea() const override {
        return {0.f, 0.f, static_cast<float>(width_), static_cast<float>(height_) - safeAreaShortBy};
    }
    std::vector<engine::Rect> cutouts() const override { return cutoutList; }
    void OnFrame() override {
        if (countdown_ > 0 && --countdown_ == 0) {
            Apply(pendingWidth_, pendingHeight_);
        }
    }

    float safeAreaShortBy = 0.f;
    std::vector<engine::Rect> cutoutList;
    int requests = 0;

private:
    void Apply(int width, int height) {
        width_ = width;
        height_ = height;
        renderer_.SetScreenSize(width, height);
    }

    engine::Renderer& renderer_;
    int framesToApply_ = 0;
    int width_ = 0;
    int height_ = 0;
    int pendingWidth_ = 0;
    int pendingHeight_ = 0;
    int countdown_ = 0;
};

}  // namespace testing_support
