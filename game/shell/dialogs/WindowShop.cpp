/*
 * Fits the shop page to the screen: the canvas takes the camera if one is given, and its size
 * delta becomes the renderer's width and height, so a 1080 by 1920 renderer gives {1080, 1920}.
 * Without a canvas nothing happens, and without a renderer the size stays as it was.
 */
#include "game/shell/dialogs/WindowShop.h"

#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"

namespace game {

void WindowShop::ArrangePopup(engine::Camera* uiCamera) {
    engine::Canvas* canvas = DialogCanvas.get();
    if (!canvas) {
        return;
    }
    if (uiCamera) {
        canvas->setWorldCamera(uiCamera);
    }
    if (auto* renderer = engine::Engine::Get().FindSystem<engine::Renderer>()) {
        if (auto* rect = canvas->rectTransform()) {
            rect->setSizeDelta(
                {static_cast<float>(renderer->width()), static_cast<float>(renderer->height())});
        }
    }
}

}  // namespace game
