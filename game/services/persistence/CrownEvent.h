#pragma once

#include <map>
#include <vector>

#include "game/services/persistence/CrownRewardData.h"

namespace game {

// The crown ladder kept with its gift event: steps, the step held aside while a crown level plays, and the
// rewards per step (from 1).
struct CrownEvent {
    int MaxStep = 0;
    int CurrentStep = 0;
    int CachedStepForCrash = 0;
    std::map<int, std::vector<CrownRewardData>> RewardMap;
    int MaxPlayedAnimationStep = 0;

    static constexpr const char* kTypeName = "VellGames.Korvane.Helpers.GiftEvents.CrownEvent";

    template <class V>
    static void Fields(V&& v) {
        v("MaxStep", &CrownEvent::MaxStep);
        v("CurrentStep", &CrownEvent::CurrentStep);
        v("CachedStepForCrash", &CrownEvent::CachedStepForCrash);
        v("RewardMap", &CrownEvent::RewardMap);
        v("MaxPlayedAnimationStep", &CrownEvent::MaxPlayedAnimationStep);
    }
};

}  // namespace game
