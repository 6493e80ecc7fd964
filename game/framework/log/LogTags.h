/*
 * Holds the constant bracketed texts that callers pass as the tag argument of the LogManager
 * calls. The members are static constexpr views of string literals, so no LogTags object is
 * needed, the views stay valid for the whole run, and many source files can include the header
 * without duplicate definitions. The texts contain no curly braces, so none can be taken for a
 * "{0}" item of a message template. No two texts are equal, so a line's tag identifies one
 * constant.
 */
#pragma once

#include <string_view>

namespace game {

// The fixed bracketed texts every log line starts with. Some texts are irregular on purpose (no blank
// before the bracket of GAME_PLATFORM, a leading blank on the last five): stored logs are read by them.
struct LogTags {
    static constexpr std::string_view SCREEN_ORIENTATION = "[ Screen Orientation ]";
    static constexpr std::string_view AB_TESTING = "[ AB Testing ]";
    static constexpr std::string_view APP_FOCUS = "[ Application Focus ]";
    static constexpr std::string_view ANALYTICS = "[ Analytics ]";
    static constexpr std::string_view ANIMATION = "[ Animation ]";
    static constexpr std::string_view BOARD = "[ Board ]";
    static constexpr std::string_view BOOSTER = "[ Booster ]";
    static constexpr std::string_view CLOUD = "[ Cloud ]";
    static constexpr std::string_view CURRENCY = "[ Currency ]";
    static constexpr std::string_view COINS = "[ Coins ]";
    static constexpr std::string_view CRM = "[ Crm ]";
    static constexpr std::string_view DIALOG = "[ Dialog ]";
    // The name is plural but the text is not: search stored logs for the text "[ Event ]".
    // GIFT_EVENT does not match that search, because its bracket opens on another word.
    static constexpr std::string_view EVENTS = "[ Event ]";
    // The closing bracket matters in a search: "[ Facebook ]" finds this tag alone, while "[
    // Facebook" also finds FRIENDS and FB_REQUEST.
    static constexpr std::string_view FACEBOOK = "[ Facebook ]";
    static constexpr std::string_view FRIENDS = "[ Facebook Friends ]";
    static constexpr std::string_view FB_REQUEST = "[ Facebook Req ]";
    static constexpr std::string_view GENERAL = "[ General ]";
    static constexpr std::string_view INIT = "[ Init ]";
    static constexpr std::string_view IO = "[ I/O ]";
    static constexpr std::string_view LEAGUE = "[ League ]";
    static constexpr std::string_view LEVEL = "[ Level ]";
    static constexpr std::string_view LIFE = "[ Life ]";
    static constexpr std::string_view MAP = "[ Map ]";
    static constexpr std::string_view NETWORK = "[ Network Request ]";
    static constexpr std::string_view PAYMENT = "[ Payment ]";
    static constexpr std::string_view PLUGINS = "[ External Plugins ]";
    static constexpr std::string_view PROGRESS = "[ Progress ]";
    static constexpr std::string_view PURCHASE = "[ Purchase ]";
    static constexpr std::string_view USER_INFO = "[ User Info ]";
    static constexpr std::string_view SCENE = "[ Scene ]";
    static constexpr std::string_view SOCIAL = "[ Social ]";
    static constexpr std::string_view TUTORIAL = "[ Tutorial ]";
    static constexpr std::string_view WHEEL = "[ Wheel ]";
    static constexpr std::string_view GIFT_EVENT = "[ Gift Event ]";
    static constexpr std::string_view CRITICAL = "[ Critical ]";
    // Differs from LEVEL only after the first word, so a search for "[ Level" returns both tags.
    static constexpr std::string_view LEVELSELECT = "[ Level Selection ]";
    static constexpr std::string_view TOURNAMENT = "[ Tournament ]";
    static constexpr std::string_view ADVERTISEMENT = "[ Advertisement ]";
    static constexpr std::string_view OFFER_FLOW = "[ Offer Flow ]";
    static constexpr std::string_view GAME_PLATFORM = "[ Game Platform]";
    static constexpr std::string_view CHALLENGES = "[ Challenges ]";
    static constexpr std::string_view CROWN_EVENT = "[ Crown ]";
    static constexpr std::string_view TIME = "[ Time ]";
    static constexpr std::string_view TOY_BUNDLE = "[ Toy Bundle ]";
    static constexpr std::string_view PIGGY_BANK = "[ Piggy Bank ]";
    static constexpr std::string_view STAR_CHEST = "[ Star Chest ]";
    static constexpr std::string_view SUPPORT = "[ Support ]";
    static constexpr std::string_view GDPR = "[ Gdpr ]";
    // The leading blank is part of the value: an equality test against "[ Treasure ]" fails, while
    // a substring search for it still succeeds.
    static constexpr std::string_view TREASURE = " [ Treasure ]";
    static constexpr std::string_view MAP_BUNDLE = " [ Map Bundle ]";
    static constexpr std::string_view STAMP = " [ Stamp ]";
    static constexpr std::string_view AudioManager = " [ AudioManager ]";
    static constexpr std::string_view VellGameSDK = " [ VellGameSDK ]";
};

}  // namespace game
