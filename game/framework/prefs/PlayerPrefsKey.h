#pragma once

#include <string_view>

namespace game {

// Names of the stored preferences kept by the framework's counters.
class PlayerPrefsKey {
public:
    static constexpr std::string_view LAST_WATCH_DAILY_AWARD_VIDEO_TIME = "last_watch_daily_award_video_time";
    static constexpr std::string_view LAST_WATCH_REVIVE_VIDEO_TIME = "last_watch_revive_video_time";
    static constexpr std::string_view REVIVE_BY_VIDEO_NUMBER = "revive_by_video_number";
    static constexpr std::string_view LAST_WATCH_ADD_LIVES_VIDEO_TIME = "last_watch_add_lives_video_time";
    static constexpr std::string_view ADD_LIVES_BY_VIDEO_NUMBER = "add_lives_by_video_number";
    static constexpr std::string_view LAST_WATCH_LUCKY_WHEEL_VIDEO_TIME = "last_watch_lucky_wheel_video_time";
    static constexpr std::string_view SPIN_LUCKY_WHEEL_BY_VIDEO_NUMBER = "spin_lucky_wheel_by_video_number";
    static constexpr std::string_view LOADING_VIDEO_AD_FAILED = "LoadingVideoAdFailed";
    static constexpr std::string_view LAST_SHOW_RATE_DIALOG_TIME = "last_show_rate_dialog_time";
    static constexpr std::string_view SHOW_RATE_DIALOG_NUMBER = "show_rate_dialog_number";
    static constexpr std::string_view LAST_SHOW_FULL_ADS_AT_END_GAME_TIME =
        "last_show_full_ads_at_end_game_time";
    static constexpr std::string_view DAILY_ONLINE_TIME = "daily_online_time";
    static constexpr std::string_view LAST_UPDATE_FACEBOOK_AVATAR_TIME = "LastUpdateFacebookAvatarTime";
    static constexpr std::string_view LAST_CHECKIN_TIME = "last_checkIn_time";
    static constexpr std::string_view CONSECUTIVE_CHECKIN_DAYS = "consecutive_checkIn_days";
    static constexpr std::string_view CHECKIN_PREFIX = "checkIn_";
    static constexpr std::string_view CHECKIN_GIFT_BOX_PREFIX = "checkInGiftBox_";
};

}  // namespace game
