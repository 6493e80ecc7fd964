#pragma once

#include "engine/core/Ref.h"
#include "game/framework/dialogs/DialogScript.h"

namespace engine {
class Camera;
class Image;
class Text;
}  // namespace engine

namespace game {

// The generic confirmation: its texts are the template's; it only wires the handlers.
class ConfirmDialogScript : public DialogScript {
public:
    engine::Ref<engine::Text> Title;
    engine::Ref<engine::Text> Message;
    engine::Ref<engine::Text> OkButtonText;
    engine::Ref<engine::Text> CancelButtonText;
    engine::Ref<engine::Image> QuitButtonActionImage;

    void ArrangePopup(Action onOkButton, Action onCancelButton, engine::Camera* uiCamera);
};

}  // namespace game
