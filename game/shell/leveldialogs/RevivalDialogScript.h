#pragma once

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/framework/dialogs/DialogScript.h"

namespace game {

// The older revival dialog: revive for a video (raises the revival event with 1) or end the game.
class RevivalDialogScript : public DialogScript {
public:
    static constexpr int kFirstRevivePrice = 100;
    static constexpr int kVideoRevive = 1;

    engine::Ref<engine::Text> PriceText;
    engine::Ref<engine::GameObject> ParentPanel;
    engine::Event<int> OnRevivalBuyButtonClickedEvents;

    void ArrangePopup(engine::Camera* uiCamera);
    void OnWatchVideoClicked();
    void OnEndGameClicked() { CancelClicked(); }
};

}  // namespace game
