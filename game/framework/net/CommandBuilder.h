/*
 * Holds the backend's command names as compile-time strings and makes new, empty command lists. A
 * name given to a Command as its type is written out by Command::ToJSONString as the "cmd" member,
 * so changing a text here changes what is sent. The class has no state.
 */
#pragma once

#include <memory>

#include "game/framework/net/CommandList.h"

namespace game {

// The command type names of the backend, and the factory of empty batches.
class CommandBuilder {
public:
    // The same text as BackendCaller::kMobileInitType; whoever changes one has to change the
    // other, or a check of the reply's type would no longer match.
    static constexpr const char* MobileInitCommand = "mobile_init";
    static constexpr const char* AllPackagesCommand = "all_packages";
    static constexpr const char* SyncProgressCommand = "synchronize_progress";
    static constexpr const char* MobileFBConnectCommand = "mobile_fb_connect";
    // Also the beginning of "inbox_quota" below, so types have to be compared whole, not by
    // prefix.
    static constexpr const char* InboxCommand = "inbox";
    static constexpr const char* GameFriendsCommand = "game_friends";
    static constexpr const char* GiveInviteBonusCommand = "give_invite_bonus";
    // The text does not follow the constant's name, so search for the text itself when tracing a
    // request.
    static constexpr const char* GetBalanceCommand = "hc_balance";
    static constexpr const char* AddCoinCommand = "add_coin";
    static constexpr const char* LeaderBoardCommand = "get_leaderboard";
    static constexpr const char* BuyPackageCommand = "buy_package";
    static constexpr const char* FBRequestSend = "request_send";
    static constexpr const char* FBRequestAccept = "request_accept";
    static constexpr const char* FBRequestReject = "request_reject";
    // Shares its beginning with the next entry, "request_ans_check"; the two are separate
    // commands.
    static constexpr const char* FBRequestAcceptAndSend = "request_ans";
    static constexpr const char* FBRequestAcceptAndSendCheck = "request_ans_check";
    static constexpr const char* OnlineLevelsCommand = "get_all_levels";
    static constexpr const char* MarketingLevelsCommand = "get_marketing_levels";
    static constexpr const char* OnlineSingleLevelCommand = "get_level";
    static constexpr const char* UpdateLevelCommand = "update_level";
    // The three store variants differ only in the middle part of the text: "and", "amz" and "ios".
    static constexpr const char* GetAndroidPurchasablePackagesCommand = "get_and_products";
    static constexpr const char* GetAmazonPurchasablePackagesCommand = "get_amz_products";
    static constexpr const char* GetIOSPurchasablePackagesCommand = "get_ios_products";
    static constexpr const char* GetVersionsCommand = "get_client_versions";
    static constexpr const char* ClaimSpinCommand = "claim_spin";
    static constexpr const char* GetSpinRewardsCommand = "get_spin_rewards";
    static constexpr const char* FBInboxQuotaCommand = "inbox_quota";
    static constexpr const char* SendSupportTicketCommand = "send_ticket";
    static constexpr const char* FacebookShareCommand = "get_og_url";
    static constexpr const char* GiftEventsCommand = "get_gift_events";
    static constexpr const char* GetChallengesCommand = "get_challenges";
    static constexpr const char* GetBundleUrlsCommand = "get_bundle_urls";
    static constexpr const char* GetServerTimeCommand = "get_server_time";
    static constexpr const char* SendHelpshiftCommand = "send_helpshift";
    // From here on most constants drop the Command suffix; they are used in the same way.
    static constexpr const char* GetTournament = "get_tournament";
    static constexpr const char* GetTournamentGrades = "get_tournament_grades";
    static constexpr const char* ClaimTournamentReward = "claim_tournament_reward";
    static constexpr const char* SetNickname = "set_nickname";
    static constexpr const char* LinkDeviceCommand = "link_device";
    static constexpr const char* GameCenter = "game_center";
    static constexpr const char* GetLeague = "get_league";
    static constexpr const char* JoinLeague = "join_league";
    static constexpr const char* SyncLeague = "sync_league";
    static constexpr const char* ClaimLeague = "claim_league";
    static constexpr const char* GetPiggyBank = "get_piggy_bank";
    static constexpr const char* GetGlobalLeaderboard = "get_global_leaderboard";
    static constexpr const char* GetInventory = "get_inventory";
    static constexpr const char* ClaimCoin = "claim_coin";
    static constexpr const char* SyncInventory = "sync_inventory";
    // This text is contained in "delete_privacy_consent", so a substring search would confuse the
    // two.
    static constexpr const char* PrivacyConsent = "privacy_consent";
    static constexpr const char* DeletePrivacyConsent = "delete_privacy_consent";
    static constexpr const char* SyncTreasure = "sync_treasure";
    static constexpr const char* ClaimTreasure = "claim_treasure";
    static constexpr const char* SyncStamp = "sync_stamp";
    static constexpr const char* GetDailyChallengeConfig = "get_daily_challenge_config";
    static constexpr const char* SyncDailyChallenge = "sync_daily_challenge";

    // Each call returns a separate list, so batches do not share commands. Shared ownership fits
    // BackendCaller, whose request routine and replies both hold the list after the caller has let
    // go.
    static std::shared_ptr<CommandList> CreateCollection() { return std::make_shared<CommandList>(); }
};

}  // namespace game
