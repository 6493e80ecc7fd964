/*
 * Gives access to the clip members of an AudioLibrary by name and keeps track of the current
 * instance. One constant table of names and member pointers feeds both lookups: Field turns a name
 * into the address of that member in the object it is called on, and FieldNames lists the names in
 * table order. Awake publishes the object through _instance, and OnDestroy withdraws it only if it
 * is still the published one.
 */
#include "game/framework/audio/AudioLibrary.h"

#include <array>
#include <utility>

namespace game {
namespace {

using Member = AudioLibrary::Clip AudioLibrary::*;

// C++ cannot look up a member by its name at run time, so each pair spells the name out beside the
// pointer. A clip member added to the class stays unknown to Field and FieldNames until it gets a
// row here. The size must change with the rows: too small fails to compile, while too large
// compiles and leaves trailing pairs with an empty name and a null member pointer. Some names,
// such as LevelWinCoinReward, have no Clip suffix, so a key cannot be formed by appending one.
constexpr std::array<std::pair<std::string_view, Member>, 89> kFields{{
    {"UiClickClip", &AudioLibrary::UiClickClip},
    {"UiCloseClip", &AudioLibrary::UiCloseClip},
    {"UiPopupStar1Clip", &AudioLibrary::UiPopupStar1Clip},
    {"UiPopupStar2Clip", &AudioLibrary::UiPopupStar2Clip},
    {"UiPopupStar3Clip", &AudioLibrary::UiPopupStar3Clip},
    {"UiLifeFillClip", &AudioLibrary::UiLifeFillClip},
    {"UiBuyBoosterClip", &AudioLibrary::UiBuyBoosterClip},
    {"AddBallClip", &AudioLibrary::AddBallClip},
    {"ButtonClip", &AudioLibrary::ButtonClip},
    {"PowerBallClip", &AudioLibrary::PowerBallClip},
    {"BallClip", &AudioLibrary::BallClip},
    {"BombClip", &AudioLibrary::BombClip},
    {"PowerGetClip", &AudioLibrary::PowerGetClip},
    {"PowerFinishClip", &AudioLibrary::PowerFinishClip},
    {"PowerUseClip", &AudioLibrary::PowerUseClip},
    {"ClearClip", &AudioLibrary::ClearClip},
    {"ChainClip", &AudioLibrary::ChainClip},
    {"GoldClip", &AudioLibrary::GoldClip},
    {"PopupClip", &AudioLibrary::PopupClip},
    {"WarningClip", &AudioLibrary::WarningClip},
    {"StarClip", &AudioLibrary::StarClip},
    {"StartClip", &AudioLibrary::StartClip},
    {"UpClip", &AudioLibrary::UpClip},
    {"ItemBallClip", &AudioLibrary::ItemBallClip},
    {"ItemBombClip", &AudioLibrary::ItemBombClip},
    {"LineClip", &AudioLibrary::LineClip},
    {"LockerClip", &AudioLibrary::LockerClip},
    {"FailClip", &AudioLibrary::FailClip},
    {"MiniPopupClip", &AudioLibrary::MiniPopupClip},
    {"RewardClip", &AudioLibrary::RewardClip},
    {"RevivalClip", &AudioLibrary::RevivalClip},
    {"GoodTextClip", &AudioLibrary::GoodTextClip},
    {"RubyClip", &AudioLibrary::RubyClip},
    {"QuestBallClip", &AudioLibrary::QuestBallClip},
    {"GhostClip", &AudioLibrary::GhostClip},
    {"UiLifeCollectClip", &AudioLibrary::UiLifeCollectClip},
    {"LevelWinCoinReward", &AudioLibrary::LevelWinCoinReward},
    {"BoosterAnvilClip", &AudioLibrary::BoosterAnvilClip},
    {"BoosterBoxingClip", &AudioLibrary::BoosterBoxingClip},
    {"BoosterDiceClip", &AudioLibrary::BoosterDiceClip},
    {"BoosterHammerEnterClip", &AudioLibrary::BoosterHammerEnterClip},
    {"BoosterHammerExitClip", &AudioLibrary::BoosterHammerExitClip},
    {"BoosterHammerUseClip", &AudioLibrary::BoosterHammerUseClip},
    {"ChestCardFlyClip", &AudioLibrary::ChestCardFlyClip},
    {"ChestCardTurnClip", &AudioLibrary::ChestCardTurnClip},
    {"ChestFlyClip", &AudioLibrary::ChestFlyClip},
    {"ComboBombBombClip", &AudioLibrary::ComboBombBombClip},
    {"ComboDiscoDiscoClip", &AudioLibrary::ComboDiscoDiscoClip},
    {"ComboMergeClip", &AudioLibrary::ComboMergeClip},
    {"ComboRocketBombExplodeClip", &AudioLibrary::ComboRocketBombExplodeClip},
    {"ComboRocketBombSpinClip", &AudioLibrary::ComboRocketBombSpinClip},
    {"ComboRocketRocketClip", &AudioLibrary::ComboRocketRocketClip},
    {"FireworkExplode1Clip", &AudioLibrary::FireworkExplode1Clip},
    {"FireworkExplode2Clip", &AudioLibrary::FireworkExplode2Clip},
    {"FireworkUp1Clip", &AudioLibrary::FireworkUp1Clip},
    {"FireworkUp2Clip", &AudioLibrary::FireworkUp2Clip},
    {"GoalBannerInClip", &AudioLibrary::GoalBannerInClip},
    {"GoalBannerOutClip", &AudioLibrary::GoalBannerOutClip},
    {"InvalidTapClip", &AudioLibrary::InvalidTapClip},
    {"ItemSpecialBombClip", &AudioLibrary::ItemSpecialBombClip},
    {"ItemSpecialCreateClip", &AudioLibrary::ItemSpecialCreateClip},
    {"ItemSpecialDiscoExplodeClip", &AudioLibrary::ItemSpecialDiscoExplodeClip},
    {"ItemSpecialDiscoRayClip", &AudioLibrary::ItemSpecialDiscoRayClip},
    {"ItemSpecialRocketClip", &AudioLibrary::ItemSpecialRocketClip},
    {"RemainingPlaceClip", &AudioLibrary::RemainingPlaceClip},
    {"RemainingThrowClip", &AudioLibrary::RemainingThrowClip},
    {"UiGameplayStar1Clip", &AudioLibrary::UiGameplayStar1Clip},
    {"UiGameplayStar2Clip", &AudioLibrary::UiGameplayStar2Clip},
    {"UiGameplayStar3Clip", &AudioLibrary::UiGameplayStar3Clip},
    {"UiGoalCompleteClip", &AudioLibrary::UiGoalCompleteClip},
    {"UiLevelUnlockClip", &AudioLibrary::UiLevelUnlockClip},
    {"UiEpisodeUnlockCelebrationClip", &AudioLibrary::UiEpisodeUnlockCelebrationClip},
    {"UiEpisodeUnlockLandClip", &AudioLibrary::UiEpisodeUnlockLandClip},
    {"UiCoinCollectClip", &AudioLibrary::UiCoinCollectClip},
    {"UiCrownEgoDialog", &AudioLibrary::UiCrownEgoDialog},
    {"UiCrownInfoDialogFill", &AudioLibrary::UiCrownInfoDialogFill},
    {"UiCrownInfoDialogParticle", &AudioLibrary::UiCrownInfoDialogParticle},
    {"SpecialItemPlace", &AudioLibrary::SpecialItemPlace},
    {"DailyBonusCardFly", &AudioLibrary::DailyBonusCardFly},
    {"DailyBonusCardTurn", &AudioLibrary::DailyBonusCardTurn},
    {"DailyBonusCardLand", &AudioLibrary::DailyBonusCardLand},
    {"ChestCardCountIncrease", &AudioLibrary::ChestCardCountIncrease},
    {"StingerBoosterUnlockedClip", &AudioLibrary::StingerBoosterUnlockedClip},
    {"StingerEndGameOfferIntroClip", &AudioLibrary::StingerEndGameOfferIntroClip},
    {"StingerEndGameOfferAcceptedClip", &AudioLibrary::StingerEndGameOfferAcceptedClip},
    {"StingerLevelCompleteClip", &AudioLibrary::StingerLevelCompleteClip},
    {"StingerLevelFailedClip", &AudioLibrary::StingerLevelFailedClip},
    {"StingerCelebrationClip", &AudioLibrary::StingerCelebrationClip},
    {"StingerLogoClip", &AudioLibrary::StingerLogoClip},
}};

}  // namespace

// Searches the table from the top for an exact, case-sensitive match: UiClickClip is found on the
// first comparison, StingerLogoClip on the 89th. An unknown name gives null, so callers must test
// the result before using it.
AudioLibrary::Clip* AudioLibrary::Field(std::string_view name) {
    for (const auto& [n, member] : kFields) {
        if (n == name) {
            // The table holds member pointers, not addresses, so one table serves every instance;
            // this->*member picks the field in this object. The result points inside the library
            // and must not be used after the object is gone.
            return &(this->*member);
        }
    }
    return nullptr;
}

// The views refer to string literals in the table, so they stay valid after the vector and the
// library object are destroyed. Each name returned here is accepted by Field.
std::vector<std::string_view> AudioLibrary::FieldNames() {
    std::vector<std::string_view> out;
    out.reserve(kFields.size());
    for (const auto& entry : kFields) {
        out.push_back(entry.first);
    }
    return out;
}

// The latest object to wake replaces any earlier one without a check.
void AudioLibrary::Awake() {
    _instance = this;
}

void AudioLibrary::OnDestroy() {
    // Guards a newer instance: if A wakes, then B, destroying A leaves _instance on B. Destroying
    // B first clears it and does not bring A back.
    if (_instance.get() == this) {
        _instance.reset();
    }
}

}  // namespace game
