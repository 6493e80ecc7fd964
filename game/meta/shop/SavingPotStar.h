#pragma once

#include "engine/core/Ref.h"
#include "game/meta/shop/SavingPot.h"

namespace game {

// The piggy bank's star view: plays its stars at start, and shows the bubble after each coin group.
class SavingPotStar : public SavingPot {
public:
    engine::Ref<engine::GameObject> Bubble;

    SavingPotStar() { growFill_ = false; }
    void Start() override;

protected:
    void GroupDone(int group) override;
};

}  // namespace game
