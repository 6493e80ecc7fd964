#pragma once

#include "engine/core/Component.h"
#include "game/level/ui/ILevelMetaDialogs.h"

namespace game {

// The meta game's side of ILevelMetaDialogs: sits on the dialog layer and forwards each opener to the
// dialog manager's Show... of the same name, bound while it lives.
class LevelMetaDialogs : public engine::Component, public ILevelMetaDialogs {
public:
    void Awake() override;
    void OnDestroy() override;

    void ShowShopDialog(Action afterClose) override;
    void ShowBallDialog(Action afterClose) override;
    void ShowPassDialog() override;
    void ShowWinningStreakDialog() override;
    void ShowBeginnerGiftDialog() override;
    void ShowHelpDialog(Action cancel) override;
};

}  // namespace game
