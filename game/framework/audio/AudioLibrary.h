/*
 * Holds the sound clips of the running scene as shared pointers, most in single fields and two
 * groups in lists. AudioManager reads them through Instance: it builds a field's name from an
 * AudioTag or a stinger and asks Field for the slot, while it reads the two lists directly. The
 * field names are therefore data as well as code, and a renamed field goes silent unless the
 * matching text in AudioManager.cpp changes with it.
 */
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace game {

// The scene's clips, one field per sound of the game (set by the content at start-up; a field left
// empty keeps its tag silent). Registers itself as Instance while it exists.
class AudioLibrary : public engine::Component {
public:
    using Clip = std::shared_ptr<engine::AudioClip>;

    // Null while no library is registered. AudioManager checks for that on each lookup and then
    // plays nothing, so a scene without a library stays silent.
    static AudioLibrary* Instance() { return _instance.get(); }

    Clip UiClickClip;
    Clip UiCloseClip;
    Clip UiPopupStar1Clip;
    Clip UiPopupStar2Clip;
    Clip UiPopupStar3Clip;
    Clip UiLifeFillClip;
    Clip UiBuyBoosterClip;
    Clip AddBallClip;
    Clip ButtonClip;
    Clip PowerBallClip;
    Clip BallClip;
    Clip BombClip;
    Clip PowerGetClip;
    Clip PowerFinishClip;
    Clip PowerUseClip;
    Clip ClearClip;
    Clip ChainClip;
    Clip GoldClip;
    Clip PopupClip;
    Clip WarningClip;
    Clip StarClip;
    Clip StartClip;
    Clip UpClip;
    Clip ItemBallClip;
    Clip ItemBombClip;
    Clip LineClip;
    Clip LockerClip;
    Clip FailClip;
    Clip MiniPopupClip;
    Clip RewardClip;
    Clip RevivalClip;
    Clip GoodTextClip;
    Clip RubyClip;
    Clip QuestBallClip;
    Clip GhostClip;
    Clip UiLifeCollectClip;
    // Has no "Clip" suffix, so the usual rule of tag name plus "Clip" would miss it; FieldFor in
    // AudioManager.cpp spells out this name and the others like it.
    Clip LevelWinCoinReward;
    Clip BoosterAnvilClip;
    Clip BoosterBoxingClip;
    Clip BoosterDiceClip;
    Clip BoosterHammerEnterClip;
    Clip BoosterHammerExitClip;
    Clip BoosterHammerUseClip;
    Clip ChestCardFlyClip;
    Clip ChestCardTurnClip;
    Clip ChestFlyClip;
    Clip ComboBombBombClip;
    Clip ComboDiscoDiscoClip;
    Clip ComboMergeClip;
    Clip ComboRocketBombExplodeClip;
    Clip ComboRocketBombSpinClip;
    Clip ComboRocketRocketClip;
    Clip FireworkExplode1Clip;
    Clip FireworkExplode2Clip;
    Clip FireworkUp1Clip;
    Clip FireworkUp2Clip;
    Clip GoalBannerInClip;
    Clip GoalBannerOutClip;
    Clip InvalidTapClip;
    Clip ItemSpecialBombClip;
    Clip ItemSpecialCreateClip;
    Clip ItemSpecialDiscoExplodeClip;
    Clip ItemSpecialDiscoRayClip;
    Clip ItemSpecialRocketClip;
    Clip RemainingPlaceClip;
    Clip RemainingThrowClip;
    Clip UiGameplayStar1Clip;
    Clip UiGameplayStar2Clip;
    Clip UiGameplayStar3Clip;
    Clip UiGoalCompleteClip;
    Clip UiLevelUnlockClip;
    Clip UiEpisodeUnlockCelebrationClip;
    Clip UiEpisodeUnlockLandClip;
    Clip UiCoinCollectClip;
    Clip UiCrownEgoDialog;
    Clip UiCrownInfoDialogFill;
    Clip UiCrownInfoDialogParticle;
    Clip SpecialItemPlace;
    Clip DailyBonusCardFly;
    Clip DailyBonusCardTurn;
    Clip DailyBonusCardLand;
    Clip ChestCardCountIncrease;
    // The stinger fields are looked up by these exact names from the table in
    // AudioManager::StingerClip, not through an AudioTag.
    Clip StingerBoosterUnlockedClip;
    Clip StingerEndGameOfferIntroClip;
    Clip StingerEndGameOfferAcceptedClip;
    Clip StingerLevelCompleteClip;
    Clip StingerLevelFailedClip;
    Clip StingerCelebrationClip;
    Clip StingerLogoClip;
    // Played in rotation, one entry further for each ClassicExplode request; an empty list keeps
    // that tag silent.
    std::vector<Clip> ClassicExplodeClip;
    // Indexed by the distance of the tag from StarChestOpen1, so the order matters: the first
    // entry belongs to that tag. A shorter list leaves the later tags silent.
    std::vector<Clip> StarChesCollect;

    // The single-clip field of that exact name ("UiClickClip"), or null for no such field.
    Clip* Field(std::string_view name);
    // Every single-clip field's name, in declaration order.
    static std::vector<std::string_view> FieldNames();

    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<AudioLibrary> _instance;
};

}  // namespace game
