#pragma once

#include <functional>
#include <string>

namespace game {

// The framework's table of values read everywhere: version, language, lives rule, advertisement and
// rate-prompt limits, time-outs and data folders. Entries are set when the program starts; the few that
// change at run time are changed by the owners named beside them.
class Constants {
public:
    static inline bool IsFacebookLoginEnabled = false;
    static inline int facebookLoginTipsLevel = 50;
    static inline int timeToNextWatchReviveVideo = 120;
    static inline int timeToNextWatchAddLivesVideo = 120;
    static inline int maxAddLivesByVideoNumber = 10;
    static inline int maxReviveByVideoNumber = 30;
    static inline int unlockGameFinishAdLevel = 5;
    static inline int MaxReviveByVideoTimesInOneLevel = 1;
    static inline int timeToShowRateDialog = 10800;
    static inline int maxNoVideoNumber = 30;
    static inline int maxNumberToShowRateDialog = 2;
    static inline int timeToShowFullAdsAtEndGame = 900;  // scaled by the plug-in bridge's interval update
    static inline int TestGitDemo = 15;
    static std::string Version;  // GetVersionNo() as text
    static inline bool SimulationModeIsActive = false;
    static inline int MaximumLives = 5;             // the ten-lives switch sets 10
    static inline int TimeInSecondsForLive = 1800;  // start-up test value, or 900 with ten lives
    static inline int PriceAbType = 0;
    static inline int OneDollarDisabledAB = 0;
    static inline int InitialCoin = 50;
    static inline std::string DoubleSpendingABName;
    static inline std::string Language = "en";  // set by the translation front
    static inline bool IsEditor = true;

    static constexpr int unlockEndSkipLevel = 2;
    static constexpr int MaxMapBackground = 4;
    static constexpr int MaxMapLevelCount = 20;
    static constexpr int UnlockDisplayFreeCoinsLevel = 5;
    static constexpr int TimeOutSeconds = 15;
    static constexpr float SceneLoadingDeltaLimitPerFrame = 0.014f;
    static constexpr int FadeSafeCheckCanceler = 99999;
    static constexpr int RandomFloatSensitivity = 100;
    static constexpr int PlayGridRowCount = 9;
    static constexpr int MaxPlayableY = 9;
    static constexpr float MoveAdviseTime = 4.0f;
    static constexpr int TimePerMove = 3;
    static constexpr float BucketComboFallBlockginDurationDecrease = 0.65f;
    static constexpr float GroundDelayedExplodeDuration = 0.15f;
    static constexpr int OutOfMovesOffer = 5;
    static constexpr int OutOfTimeOffer = 15;
    static constexpr int BombCountsOffer = 5;
    static constexpr int OldEpisodeCount = 113;
    static constexpr int LevelCountForOneEpisode = 25;
    static constexpr bool CopyMapBundlesToStreamingAssets = false;
    static constexpr int RotorThreshold = 5;
    static constexpr int TntThreshold = 7;
    static constexpr int BucketThreshold = 9;
    static constexpr int MaxInboxLifeCount = 10;

    // The application's version text with the dots removed, as a number; -1 when it is not one.
    static int GetVersionNo();
    static int GetVersionNo(const std::string& versionText);
    static const char* VersionText();

    // 8 while the gold pass is bought, else 5; asked afresh every call.
    static int GetMaxmumLives();
    // The services bind the gold-pass state here at start-up (the framework cannot see them).
    static void BindPassVip(std::function<bool()> isPassVip);

    // The persistent data folder, asked of the platform once and cached; tests and --data-dir set it.
    static const std::string& PersistentDataPath();
    static void SetPersistentDataPath(std::string path);
    static const std::string& StreamingAssetsPath();

    // The Android version number from the platform's OS text ("Android OS 10 / API-29" gives 10); -1
    // when it cannot be read.
    static int GetAndroidVersion();
    static int GetAndroidVersion(const std::string& operatingSystemInfo);

    // The support mail address and the other store's app id: settings of the build.
    static const std::string& ForcedTicketEmail();
    static const std::string& ITunesStoreId();

private:
    static inline std::string persistentDataPath;
    static inline std::string _streamingAssetsPath;
    static inline std::function<bool()> passVip;
    // Registers putting every value above back to its initial one (the process-wide reset).
    static const bool resetRegistered_;
};

}  // namespace game
