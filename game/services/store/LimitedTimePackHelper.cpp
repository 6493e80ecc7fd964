/*
 * Decides when the pack offer starts and whether it is still on. A persisted PackageGiftEvent
 * holds the time window and a preference holds whether the pack was bought; StartOfferAfterLevel
 * writes both, IsOffered reads both, and MarkBought changes only the preference.
 */
#include "game/services/store/LimitedTimePackHelper.h"

#include "game/framework/net/NetworkHelper.h"
#include "game/framework/prefs/StoredPrefs.h"
#include "game/services/LevelProgressType.h"
#include "game/services/giftevents/FakeNetWorkHelper.h"
#include "game/services/giftevents/GiftEventHelper.h"
#include "game/services/progress/UserLevelDataHelper.h"
#include "game/services/time/TimeHelper.h"

namespace game {

bool LimitedTimePackHelper::ShouldDisplay(int wonLevel) {
    return NetworkHelper::CanConnect() && ShouldDisplayForLevel(wonLevel);
}

// The 60 is compared with the highest level reached, not with the parameter: a player who has
// reached 75 qualifies on level 12 with a try count of 6, but not with 5.
bool LimitedTimePackHelper::ShouldDisplayForLevel(int level) {
    return UserLevelDataHelper::GetMaxReachedCoreLevel() >= 60 &&
           UserLevelDataHelper::GetTryCountForLevel(LevelProgressType::Default, level) > 5;
}

bool LimitedTimePackHelper::StartOfferAfterLevel(int level) {
    if (!ShouldDisplay(level)) {
        return false;
    }
    // Buying the pack does not end its event, so a buyer gets no new offer while time is left.
    if (const auto running = RunningEvent();
        running && GiftEventHelper::LeftDuration(&*running).Ticks() >= 0) {
        return false;
    }
    FakeNetWorkHelper::AddLocalGiftEvent(GiftEventType::PackageGiftEvent, TimeHelper::LocalTimeNow(),
                                         kOfferSeconds, "", 0, 0, 0);
    // Without this, a purchase in an earlier offer would keep IsOffered false during the new one.
    StoredPrefs::SetInt(kBoughtKey, 0);
    return true;
}

std::optional<GiftEvent> LimitedTimePackHelper::RunningEvent() {
    return GiftEventHelper::FindPersistedEventByType(GiftEventType::PackageGiftEvent);
}

bool LimitedTimePackHelper::IsOffered() {
    const auto running = RunningEvent();
    return running && GiftEventHelper::LeftDuration(&*running).Ticks() > 0 && !IsBought();
}

bool LimitedTimePackHelper::IsBought() {
    return StoredPrefs::GetInt(kBoughtKey, 0) == 1;
}

void LimitedTimePackHelper::MarkBought() {
    StoredPrefs::SetInt(kBoughtKey, 1);
    StoredPrefs::Save();
}

}  // namespace game
