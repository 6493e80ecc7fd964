#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/framework/dialogs/DialogScript.h"

namespace game {

// The older no-lives dialog: the lives and the time to the next one (or the unlimited time left), and
// the price of one life.
class NoLivesLeftDialogScript : public DialogScript {
public:
    engine::Ref<engine::Text> TitleText;
    engine::Ref<engine::Text> LivesText;
    engine::Ref<engine::Text> TimeText;
    engine::Ref<engine::Text> TimeToNextLiveText;
    engine::Ref<engine::Text> PriceText;
    engine::Ref<engine::GameObject> UnlimitedImage;

    void Prepare(engine::Camera* uiCamera, const std::string& title, const std::string& funnelID,
                 bool isAuto);
    void Translate() override;
    void Update() override;
    void NoConnText();

    // The price of one life in coins.
    static int LifePrice();
};

}  // namespace game
