/*
 * Forwards the game's screen calls to a replaceable device, which is present from construction on.
 */
#include "engine/screen/Screen.h"

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/screen/RendererScreenDevice.h"

namespace engine {

Screen::Screen(Engine& engine) : engine_(engine) {
    // Null selects the default device, so the engine must be able to supply its Renderer when a
    // Screen is constructed.
    SetDevice(nullptr);
}

Screen::~Screen() = default;

Screen& Screen::Get() {
    return Engine::Get().GetSystem<Screen>();
}

void Screen::OnInput() {
    device_->OnFrame();
}

void Screen::SetResolution(int width, int height, bool fullScreen) {
    device_->RequestResolution(width, height, fullScreen);
}

void Screen::SetDevice(std::unique_ptr<ScreenDevice> device) {
    device_ =
        device ? std::move(device) : std::make_unique<RendererScreenDevice>(engine_.GetSystem<Renderer>());
}

}  // namespace engine
