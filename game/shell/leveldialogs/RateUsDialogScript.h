#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/framework/dialogs/DialogScript.h"

namespace game {

// The older rate dialog, which nothing opens: five stars and the request for a rating.
class RateUsDialogScript : public DialogScript {
public:
    engine::Ref<engine::Text> RateUsText;
    engine::Ref<engine::GameObject> StarsPanel;

    void ArrangePopup(Action onOkButton, Action onCancelButton, engine::Camera* uiCamera);
};

}  // namespace game
