/*
 * Sets the star count, then plays the stars that depend on it, showing the bubble after each coin
 * group.
 */
#include "game/meta/shop/SavingPotStar.h"

#include "engine/core/GameObject.h"

namespace game {

void SavingPotStar::Start() {
    InitProgress(100, 500, 3);
    PlayStars();
}

void SavingPotStar::GroupDone(int group) {
    SavingPot::GroupDone(group);
    if (Bubble) {
        Bubble->SetActive(true);
    }
}

}  // namespace game
