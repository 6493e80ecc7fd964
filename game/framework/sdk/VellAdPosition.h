/*
 * Lists the texts that name where in the game an advertisement is shown. VellGameSDK takes such a
 * text in its show and hide calls and passes it unchanged to the plug-in, so spelling and letter
 * case are part of the value. Nothing in the type enforces the list, because the calls accept any
 * string view.
 */
#pragma once

#include <string_view>

namespace game {

// The advertisement placements; every advertisement request passes one of them.
class VellAdPosition {
public:
    static constexpr std::string_view POSITION_LEVEL_START = "LevelStart";
    static constexpr std::string_view POSITION_LEVEL_FINISH = "LevelFinish";
    static constexpr std::string_view POSITION_LEVEL_FAIL = "LevelFail";
    static constexpr std::string_view POSITION_LEVEL_QUIT = "LevelQuit";
    // The capitals in the second half belong to the text itself and differ from the neighbouring
    // values; a comparison must match them exactly.
    static constexpr std::string_view POSITION_LEVEL_PAUSE = "LevelPAUSE";
    static constexpr std::string_view POSITION_IN_GAME = "InGame";
    static constexpr std::string_view POSITION_END_GAME = "EndGame";
    static constexpr std::string_view POSITION_LEVEL_REVIVE = "LevelRevive";
    static constexpr std::string_view POSITION_FREE_LIFE = "FreeLife";
    static constexpr std::string_view POSITION_FREE_COINS = "FreeCoins";
    static constexpr std::string_view POSITION_PASS_FREE_COINS = "PassFreeCoins";
    static constexpr std::string_view POSITION_FREE_BOOSTER = "FreeBooster";
    static constexpr std::string_view POSITION_Inside_BALL_ADD = "InsideBallAdd";
    static constexpr std::string_view POSITION_LUCKY_WHEEL = "LuckyWheel";
    static constexpr std::string_view POSITION_DAILY_CHECKIN = "DailyCheckIn";
    static constexpr std::string_view POSITION_PRE_LEVEL = "PreLevel";
    static constexpr std::string_view POSITION_BALL_SKIN = "BallSkin";
};

}  // namespace game
