/*
 * Runs the player's climb on the crown event's reward ladder and keeps it in the stored gift-event
 * list. InitializeEvent builds the ladder from a downloaded event and stores it, then
 * FindPersistedEvent picks the open event as CurrentEvent. From there the level handlers move the
 * step: a start holds it aside, a win puts it back one higher, a loss drops it to 0. The working
 * step is _cachedStepNo, and SaveEvent writes each change out so that the next session can tell an
 * abandoned level from a crash.
 */
#include "game/services/giftevents/CrownEventHelper.h"

#include <string>

#include "engine/serial/Json.h"
#include "game/framework/datastore/Services.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/framework/sdk/VellGameSDK.h"
#include "game/services/HelperLocator.h"
#include "game/services/SessionDataHelper.h"
#include "game/services/data/Level.h"
#include "game/services/events/EndLevelData.h"
#include "game/services/events/NotificationCenter.h"
#include "game/services/giftevents/GiftEventHelper.h"
#include "game/services/progress/UserLevelDataHelper.h"
#include "game/services/time/TimeHelper.h"

namespace game {

namespace {

// Does nothing when there is no SDK instance; an empty label selects the call without one.
void Report(const std::string& name, const std::string& label = {}) {
    if (VellGameSDK* sdk = VellGameSDK::Instance()) {
        label.empty() ? sdk->Event(name) : sdk->Event(name, label);
    }
}

}  // namespace

void CrownEventHelper::Init() {
    // Dropping the old connections first keeps a second Init from handling each level twice. The
    // stored event is then looked up before connecting, so the handlers start with CurrentEvent in
    // place.
    Reset();
    FindPersistedEvent();
    NotificationCenter& hub = HelperLocator::GetNotificationCenter();
    subscriptions_.push_back(hub.OnLevelWon.Connect([this](const EndLevelData& d) { OnLevelWon(d); }));
    subscriptions_.push_back(hub.OnLevelFailed.Connect([this](const EndLevelData& d) { OnLevelFailed(d); }));
    subscriptions_.push_back(hub.OnLevelStarted.Connect(
        [this](LevelProgressType t, int l, bool last) { OnLevelStarted(t, l, last); }));
    subscriptions_.push_back(hub.OnMapManagerAwake.Connect([this] { OnMapLoaded(); }));
    subscriptions_.push_back(hub.OnCrownEventFinished.Connect([this] { OnCrownEventFinished(); }));
}

void CrownEventHelper::Reset() {
    ClearCaches();
    subscriptions_.clear();
}

// Clears memory only: the stored list is untouched, so FindPersistedEvent can bring the event
// back. WasCrownSavedFromCrash also stays, until it is consumed.
void CrownEventHelper::ClearCaches() {
    CurrentEvent.reset();
    _cachedStepNo = 0;
    _shouldPlayStepUpAnimation = false;
    _shouldShowInfoPopup = false;
}

void CrownEventHelper::FindPersistedEvent() {
    auto events = GiftEventHelper::LoadEvents();
    std::optional<GiftEvent> found;
    if (events) {
        GiftEvent* latest = events->GetLatestEventOfType(GiftEventType::CrownEvent);
        if (!latest) {
            return;
        }
        // A copy is needed because removing the old entries shifts the list that latest points
        // into.
        const GiftEvent copy = *latest;
        GiftEventHelper::RemoveOldEventsByType(*events, copy);
        GiftEventHelper::StoreEvents(*events);
        if (GiftEventHelper::CheckEventConditions(copy)) {
            found = copy;
        }
    }
    // An event already held is kept with its working step, so looking again during a level does
    // not disturb the climb.
    if (found && CurrentEvent && found->Id == CurrentEvent->Id) {
        return;
    }
    if (!found && !CurrentEvent) {
        _cachedStepNo = 0;
        return;
    }
    CurrentEvent = found;
    if (!CurrentEvent) {
        _cachedStepNo = 0;
        return;
    }
    // The step methods dereference crownEventData without a check and rely on it being filled
    // here.
    if (!CurrentEvent->crownEventData) {
        CurrentEvent->crownEventData.emplace();
    }
    CrownEvent& crown = *CurrentEvent->crownEventData;
    LogManager::Debug(LogTags::CROWN_EVENT, "Crown Event Found: {0} - Step: {1}", CurrentEvent->Name,
                      crown.CurrentStep);
    bool restored = false;
    // CacheStep stores the step as CachedStepForCrash and sets CurrentStep to 0. If a level begun
    // at step 2 never ended, the store holds 0 and 2: after a crash 0 < 2 gives the 2 back, after
    // a plain exit the step stays 0.
    if (HelperLocator::SessionDataHelper().AppCrashedLastSession &&
        crown.CurrentStep < crown.CachedStepForCrash) {
        crown.CurrentStep = crown.CachedStepForCrash;
        LogManager::Debug(LogTags::CROWN_EVENT, "Crown Event Saved from Crash - Cached_Step: {0}",
                          crown.CachedStepForCrash);
        WasCrownSavedFromCrash = true;
        restored = true;
    }
    _cachedStepNo = crown.CurrentStep;
    crown.CachedStepForCrash = 0;
    if (restored) {
        SaveEvent();  // the step given back survives a second crash too
    }
}

// The absence of crownEventData marks the event as new. An updated event arrives with its data, so
// its step survives and only the ladder is rebuilt.
void CrownEventHelper::InitializeEvent(GiftEvent& giftEvent) {
    const bool created = !giftEvent.crownEventData;
    if (created) {
        giftEvent.crownEventData.emplace();
    }
    std::map<int, std::vector<CrownRewardData>> rewards;
    std::string error;
    const auto data = engine::ParseJson(giftEvent.Data, &error);
    const engine::Json* list = nullptr;
    if (data && data->is_object()) {
        if (auto it = data->find("rewards"); it != data->end() && it->is_array()) {
            list = &*it;
        }
    }
    if (!list) {
        LogManager::Error(LogTags::CROWN_EVENT, "Crown event {0} has no reward list: {1}", giftEvent.Name,
                          error.empty() ? std::string("no \"rewards\" array") : error);
    } else {
        // Steps count from 1, as step 0 means nothing climbed. A list of {"tnt":1} and
        // {"tnt":2,"rotor":1} makes step 1 one Tnt and no Puzzle, step 2 two Tnt and one Puzzle,
        // and MaxStep 2.
        int step = 1;
        for (const auto& element : *list) {
            // A missing or non-integer amount reads as 0. For an element that is not an object,
            // end() stands in for a failed find.
            auto amount = [&element](const char* key) {
                auto it = element.is_object() ? element.find(key) : element.end();
                return it != element.end() && it->is_number_integer() ? it->get<int>() : 0;
            };
            rewards[step++] = {{InventoryItemType::Tnt, amount("tnt")},
                               {InventoryItemType::Puzzle, amount("rotor")}};
        }
    }
    // Without a reward list this is 0, and IncrementStep then never climbs.
    giftEvent.crownEventData->MaxStep = static_cast<int>(rewards.size());
    giftEvent.crownEventData->RewardMap = std::move(rewards);
    // The check runs once, for a new event, and writes EventDisabledForMe into it, so it has to
    // come before the event is stored. A player who fails it gets a disabled entry, which
    // FindPersistedEvent then passes over.
    if (created && GiftEventHelper::CheckEventEnterConditions(giftEvent)) {
        Report(giftEvent.Name);
        _shouldShowInfoPopup = true;
    }
    // The ladder goes into the stored list before the current event is looked for there.
    auto events = GiftEventHelper::LoadEvents().value_or(GiftEventsData{});
    auto& all = events.GetAllEvents();
    auto it = std::find_if(all.begin(), all.end(), [&](const GiftEvent& e) { return e.Id == giftEvent.Id; });
    if (it != all.end()) {
        *it = giftEvent;
    } else {
        events.AddEvent(giftEvent);
    }
    GiftEventHelper::StoreEvents(events);
    FindPersistedEvent();
}

// A league level counts whatever its position, a default level only when it is the last one.
bool CrownEventHelper::IsCrownType(LevelProgressType type, bool isLastLevel) {
    return type == LevelProgressType::League || (type == LevelProgressType::Default && isLastLevel);
}

bool CrownEventHelper::IsCrownPlayableLevel(LevelProgressType type, bool isLastLevel) const {
    return CurrentEvent.has_value() && IsCrownType(type, isLastLevel);
}

void CrownEventHelper::OnLevelStarted(LevelProgressType type, int, bool isLastLevel) {
    if (IsCrownPlayableLevel(type, isLastLevel)) {
        CacheStep();
    }
}

// The label is the new step, and a win at the top of the ladder reports nothing. The end date is
// not looked at here, so a level won after the event ran out still climbs until the map loads.
void CrownEventHelper::OnLevelWon(const EndLevelData& endLevelData) {
    if (IsCrownPlayableLevel(endLevelData.LevelType, endLevelData.IsLastLevel) && IncrementStep()) {
        Report(CurrentEvent->Name, std::to_string(_cachedStepNo));
    }
}

void CrownEventHelper::OnLevelFailed(const EndLevelData& endLevelData) {
    if (IsCrownPlayableLevel(endLevelData.LevelType, endLevelData.IsLastLevel)) {
        ResetStep();
    }
}

// An event that ended or was closed during play is let go here, between levels.
void CrownEventHelper::OnMapLoaded() {
    if (CurrentEvent && !GiftEventHelper::CheckEventConditions(*CurrentEvent)) {
        ClearCaches();
    }
}

// Needs CurrentEvent. The stored step becomes 0 before play begins, so leaving the level costs the
// climb unless a win puts it back; CurrentStep() still shows the held step meanwhile.
void CrownEventHelper::CacheStep() {
    CrownEvent& crown = *CurrentEvent->crownEventData;
    _cachedStepNo = crown.CurrentStep;
    crown.CachedStepForCrash = crown.CurrentStep;
    crown.CurrentStep = 0;
    _shouldPlayStepUpAnimation = false;
    LogManager::Debug(LogTags::CROWN_EVENT, "Step Cached to {0}", _cachedStepNo);
    SaveEvent();
}

// Returns whether the step rose. At MaxStep nothing rises, but the held step must still be written
// back, since CacheStep left 0 in its place.
bool CrownEventHelper::IncrementStep() {
    CrownEvent& crown = *CurrentEvent->crownEventData;
    bool climbed = false;
    if (_cachedStepNo < crown.MaxStep) {
        const int old = _cachedStepNo++;
        climbed = true;
        // Plays the animation once per step. With 1 as the highest played, climbing again from 0
        // to 1 stays quiet (0 < 1), while going from 1 to 2 plays and records 2.
        if (old >= crown.MaxPlayedAnimationStep) {
            crown.MaxPlayedAnimationStep = _cachedStepNo;
            _shouldPlayStepUpAnimation = true;
        }
        LogManager::Debug(LogTags::CROWN_EVENT, "Step Incremented to: {0}", _cachedStepNo);
    }
    crown.CurrentStep = _cachedStepNo;
    crown.CachedStepForCrash = 0;
    SaveEvent();
    return climbed;
}

void CrownEventHelper::ResetStep() {
    CrownEvent& crown = *CurrentEvent->crownEventData;
    _cachedStepNo = 0;
    crown.CurrentStep = 0;
    crown.CachedStepForCrash = 0;
    LogManager::Debug(LogTags::CROWN_EVENT, "Step Reset to {0}", _cachedStepNo);
    SaveEvent();
}

// Unlike IsCrownPlayableLevel, this asks for a step above 0: at step 0 it is false even for a
// level whose win would count.
bool CrownEventHelper::IsCrownLevel(const Level& level) const {
    if (!CurrentEvent || CurrentStep() <= 0) {
        return false;
    }
    if (level.LevelType != LevelProgressType::Default) {
        return level.LevelType == LevelProgressType::League;
    }
    return level.LevelNo == UserLevelDataHelper::GetLeaderboardLevel();
}

// Zero without an event, negative once the end has passed.
engine::TimeSpan CrownEventHelper::LeftDuration() const {
    if (!CurrentEvent) {
        return engine::TimeSpan();
    }
    return engine::TimeSpan(CurrentEvent->EndDate.Ticks() - TimeHelper::GetServerTimeLocal().Ticks());
}

// Null for step 0 or a step beyond the ladder. The pointer leads into CurrentEvent and dies when
// that is replaced or cleared.
const std::vector<CrownRewardData>* CrownEventHelper::GetRewardsForStep(int step) const {
    if (!CurrentEvent || !CurrentEvent->crownEventData) {
        return nullptr;
    }
    const auto& map = CurrentEvent->crownEventData->RewardMap;
    auto it = map.find(step);
    return it == map.end() ? nullptr : &it->second;
}

// Independent of any event: step 2 gives two Tnt and two Puzzle, and steps outside 1 to 3 give an
// empty list.
std::vector<CrownRewardData> CrownEventHelper::GetDefaultRewardsForStep(int step) {
    if (step < 1 || step > 3) {
        return {};
    }
    return {{InventoryItemType::Tnt, step}, {InventoryItemType::Puzzle, step}};
}

void CrownEventHelper::SaveEvent() {
    if (!CurrentEvent) {
        return;
    }
    // The list is loaded afresh for each save, so entries of other kinds written since the last
    // one are kept.
    auto events = GiftEventHelper::LoadEvents().value_or(GiftEventsData{});
    auto& all = events.GetAllEvents();
    auto it =
        std::find_if(all.begin(), all.end(), [this](const GiftEvent& e) { return e.Id == CurrentEvent->Id; });
    if (it != all.end()) {
        *it = *CurrentEvent;
    } else {
        events.AddEvent(*CurrentEvent);
    }
    GiftEventHelper::StoreEvents(events);
    Services::GetDataService().Save();
}

}  // namespace game
