#pragma once

#include "game/meta/home/LevelButtonBase.h"

#include <optional>

#include "game/services/persistence/GiftEvent.h"

namespace game {

// The limited-time pack's button: shown while the pack's gift event runs and the pack was not bought, with
// the time left.
class BeginnerGiftBtn : public LevelButtonBase {
public:
    std::optional<GiftEvent> currentGiftEvent;
    bool ShouldShow() const override;
    void UpdateState() override;
    void OnClick() override;

protected:
    void FirstStart() override;

private:
    engine::Routine Tick();
};

}  // namespace game
