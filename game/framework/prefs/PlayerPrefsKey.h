/*
 * Gathers the texts under which preferences are stored, so that the writer and the reader of a
 * value share one spelling, and adds two helpers that delete through StoredPrefs. The constants
 * are compile-time views of literals and can be passed straight to its getters and setters. The
 * text, not the identifier, is what earlier runs have saved: changing it makes the old value
 * unreachable, while renaming the identifier changes nothing on disk.
 */
#pragma once

#include <string_view>

namespace game {

// The names of the stored preferences.
struct PlayerPrefsKey {
    static constexpr std::string_view USER_ID = "user_id";
    static constexpr std::string_view USER_TOKEN = "user_token";
    static constexpr std::string_view CRM_ID = "crm_id";
    static constexpr std::string_view FB_ID = "fb_id";
    static constexpr std::string_view USER_FB_ID = "user_fb_id";
    static constexpr std::string_view MAX_LEVEL = "max_level";
    static constexpr std::string_view BOOSTERS = "boosters";
    static constexpr std::string_view IS_DEVICE_BANNED = "is_device_banned";
    static constexpr std::string_view AWSELB_SESSION_ID = "awselb_session_id";
    static constexpr std::string_view MaxPurchasedPackageValue = "MaxPurchasedPackageValue";
    static constexpr std::string_view CoinPackageDisableABType = "CoinPackageDisableABType";
    static constexpr std::string_view DidSeePrelevelBoosterTutorial = "DidSeePrelevelBoosterTutorial";
    static constexpr std::string_view LastMissionIndexKey = "LastMissionIndexKey";
    static constexpr std::string_view MissionCollectCountKey = "MissionCollectCountKey";
    // The stored text does not follow the identifier here: look for last_crashed in the
    // preferences file.
    static constexpr std::string_view CRASHED_LAST_SESSION = "last_crashed";
    static constexpr std::string_view FB_MOCK_LOGIN_COUNT = "fb_mock_login";
    static constexpr std::string_view RESOLUTION_TIMEOUT = "resolution_timeout";
    // VellGameSDK takes the absence of this key as the first run, then stores a UTC date-time text
    // under it.
    static constexpr std::string_view LastPlayedDate = "last_played_date";
    // VellGameSDK writes this once and reads it back at later starts; a text it cannot read is
    // replaced by the current time.
    static constexpr std::string_view InstalledDate = "installed_date";
    static constexpr std::string_view LastWatchDailyAwardVideoTime = "last_watch_daily_award_video_time";
    static constexpr std::string_view DailyAwardByVideoNumber = "daily_award_by_video_number";
    static constexpr std::string_view DailyGameTimes = "daily_game_times";
    static constexpr std::string_view CheckInPrefix = "checkIn_";
    static constexpr std::string_view CheckInGiftBoxPrefix = "checkInGiftBox_";
    static constexpr std::string_view LastCheckInTime = "last_checkIn_time";
    static constexpr std::string_view ConsecutiveCheckInDays = "consecutive_checkIn_days";
    static constexpr std::string_view LastWatchLuckyWheelVideoTime = "last_watch_lucky_wheel_video_time";
    static constexpr std::string_view SpinLuckyWheelByVideoNumber = "spin_lucky_wheel_by_video_number";
    static constexpr std::string_view LastWatchReviveVideoTime = "last_watch_revive_video_time";
    static constexpr std::string_view ReviveByVideoNumber = "revive_by_video_number";
    static constexpr std::string_view LOADIING_VIDEO_AD_FAILED = "LoadingVideoAdFailed";
    static constexpr std::string_view LastWatchAddLivesVideoTime = "last_watch_add_lives_video_time";
    static constexpr std::string_view AddLivesByVideoNumber = "add_lives_by_video_number";
    static constexpr std::string_view LastShowRateDialogTime = "last_show_rate_dialog_time";
    static constexpr std::string_view ShowRateDialogNumber = "show_rate_dialog_number";
    static constexpr std::string_view LastShowFullAdsAtEndGameTime = "last_show_full_ads_at_end_game_time";
    static constexpr std::string_view DailyOnLineTime = "daily_online_time";
    static constexpr std::string_view LastUpdateFacebookAvatarTime = "LastUpdateFacebookAvatarTime";

    // Reaches further than the names above: it drops every preference and the protected values
    // too.
    static void RemoveKeys();
    // Touches ordinary preferences only; a protected value needs StoredPrefs::DeleteProtected. A
    // missing key is left alone.
    static void DeleteKeyIfExists(std::string_view key);
};

}  // namespace game
