/*
 * Builds the login and registration request and applies its reply to the account, its mirror in
 * EssentialDataHelper, the persisted player data and the server clock. UpdateUserData directs the
 * reply: a refused token clears the identity and starts a new login, while a success stores the
 * token, then runs ApplyUser, then sets the clock. A user id of 0 in the account marks a
 * registration, which decides whether local records are flagged for upload. The order of steps
 * matters, since ApplyUser reads the token and the old id from the account.
 */
#include "game/services/commands/MobileInitCommand.h"

#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/StaticReset.h"
#include "game/framework/Constants.h"
#include "game/framework/crash/CrashReports.h"
#include "game/framework/datastore/Services.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/framework/net/BackendCaller.h"
#include "game/framework/net/CommandReply.h"
#include "game/framework/net/JsonNode.h"
#include "game/framework/sdk/VellGameSDK.h"
#include "game/framework/utils/ResetLayer.h"
#include "game/services/HelperLocator.h"
#include "game/services/SessionDataHelper.h"
#include "game/services/account/EssentialDataHelper.h"
#include "game/services/account/UserAccountHelper.h"
#include "game/services/persistence/IDataPersister.h"
#include "game/services/progress/UserLevelDataHelper.h"
#include "game/services/time/TimeHelper.h"

namespace game {

namespace {

// Changes only A to Z, whatever the locale, and leaves other bytes as they are.
std::string LowerAscii(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

// A new account starts empty on the server: every local record goes up with the next syncs instead of
// the server's empty tables replacing them.
void MarkLocalRecordsForUpload() {
    IDataPersister& persister = HelperLocator::GetIDataPersister();
    // Starts from the existing flags, so a kind already flagged but no longer in the inventory
    // keeps its flag.
    auto delta = persister.GetInventoryDelta();
    for (const auto& [type, count] : persister.GetInventory()) {
        delta[type] = true;
    }
    persister.SetInventoryDelta(delta);
    auto levels = UserLevelDataHelper::GetAllLevelsData();
    bool changed = false;
    for (auto& [levelNo, record] : levels) {
        if (record.IsSynced) {
            record.IsSynced = false;
            changed = true;
        }
    }
    // The level records are written back only if at least one of them was marked as synced.
    if (changed) {
        UserLevelDataHelper::UpdateBulkLevelData(levels);
    }
    persister.SetSyncDeltaID(0, true);
}

// False when the rest of the reply, the server clock included, is not to be applied.
bool ApplyUser(const engine::Json& result, const engine::Json& user) {
    UserAccountHelper& account = HelperLocator::UserAccountHelper();
    EssentialDataHelper& mirror = HelperLocator::EssentialDataHelper();
    IDataPersister& persister = HelperLocator::GetIDataPersister();
    SessionDataHelper& session = HelperLocator::SessionDataHelper();

    const int userId = JsonNode::Int(user, "id");
    const engine::Json* crm = JsonNode::Find(user, "crm_id");
    const std::string crmId = crm ? JsonNode::AsText(*crm) : std::string();
    std::string fbId = JsonNode::Text(user, "fb_id");
    if (fbId == "0") {
        fbId.clear();
    }
    // The mirror is filled and saved before the early return and the parsing below, so it holds
    // the new identity even when one of those ends the method.
    mirror.SetUserId(userId);
    mirror.SetUserToken(account.GetToken());
    mirror.SetCrmId(crmId);
    mirror.SetUserFbId(fbId);
    mirror.Save();
    session.UserCreatedAt = JsonNode::Int(user, "created_at");

    // Must be read before SetUserId is called. Afterwards the account holds the new id and a
    // registration would look like a login.
    const bool registering = account.GetUserId() == 0;
    // A registration answered with an existing account: new_user is present and false. The account
    // takes the id, but local records are not flagged for upload, and the false result makes
    // UpdateUserData skip the clock. An absent new_user does not count as false and goes on as a
    // new account.
    if (registering && userId != 0 && JsonNode::Has(result, "new_user") &&
        !JsonNode::Bool(result, "new_user")) {
        (void)MobileInitCommand::DetectRefreshingType(JsonNode::Text(result, "detect"));
        account.SetUserId(userId);
        return false;
    }
    // A login with an id already held does not come here, so its sync flags stay as they are.
    if (registering && userId != 0) {
        MarkLocalRecordsForUpload();
    }
    account.SetUserId(userId);
    // The account tells a missing CRM id (nullopt) from an empty one, while the mirror above gets
    // empty text for both.
    if (!crm) {
        account.SetCrmId(std::nullopt);
        LogManager::Debug(LogTags::INIT, "MobileInitCommand > UpdateUserData: Crm id is NULL !");
    } else {
        account.SetCrmId(crmId);
    }
    LogManager::Debug(LogTags::INIT, "MobileInit > UserId {0} with CrmId {1} Starting game..", userId, crmId);
    account.SaveBackendData(false);
    BackendCaller::InitFromConfiguration();

    if (JsonNode::Has(user, "meta")) {
        // The meta field is JSON kept as text inside the JSON reply, so it needs a parse of its
        // own. If that fails, the exception ends ApplyUser: the identity above stays applied, the
        // nickname and flags below are skipped, and UpdateUserData still goes on to the clock.
        auto meta = engine::TryParseJson(JsonNode::Text(user, "meta"));
        if (!meta) {
            throw std::runtime_error("user meta is not JSON");
        }
        std::string name;
        if (JsonNode::Has(*meta, "nick")) {
            const std::string nick = JsonNode::Text(*meta, "nick");
            // A default such as "Player00042" is stored as an empty name, so the player counts as
            // not having chosen one.
            if (!MobileInitCommand::IsDefaultNick(nick)) {
                name = nick;
            }
        }
        // Name, change count and avatar are replaced together, even when the meta has no "nick".
        persister.SetNameData(
            NameData(name, JsonNode::Int(*meta, "nickname_change_count"), JsonNode::Text(*meta, "avatar")),
            false);
        if (JsonNode::Has(*meta, "is_payer")) {
            Services::GetDataService().SetValue(DataStoreKey::IsPayer,
                                                engine::nrbf::Value(JsonNode::Bool(*meta, "is_payer")));
        }
        if (JsonNode::Has(*meta, "is_cheater")) {
            persister.SetIsCheater(JsonNode::Bool(*meta, "is_cheater"), false);
        }
    }
    // The flag is only raised here: a reply without send_ticket does not lower it.
    if (JsonNode::Bool(result, "send_ticket")) {
        session.ForceSendTicket = true;
    }
    if (JsonNode::Has(result, "helpshift_android_enabled")) {
        persister.SetIsHelpshiftActive(JsonNode::Bool(result, "helpshift_android_enabled"));
    }
    // Set on every reply that gets this far, unlike the flags above, which keep their stored value
    // when their key is absent.
    mirror.SetIsDeviceBanned(JsonNode::Text(result, "is_device_banned") == "true");
    const std::string profileText = JsonNode::Text(user, "fb_profile");
    // The text "0" stands for no profile and is not parsed.
    if (JsonNode::Has(user, "fb_profile") && profileText != "0") {
        auto profile = engine::TryParseJson(profileText);
        if (!profile) {
            throw std::runtime_error("fb_profile is not JSON");
        }
        if (JsonNode::Has(*profile, "first_name")) {
            persister.SetFacebookFirstName(JsonNode::Text(*profile, "first_name"), false);
        }
    }
    return true;
}

// The backend refused the stored identity: it is forgotten (account record, preference mirror and
// envelope) and a new account is registered. Nothing the player earned or bought is touched.
void ForgetRejectedIdentity() {
    UserAccountHelper& account = HelperLocator::UserAccountHelper();
    EssentialDataHelper& mirror = HelperLocator::EssentialDataHelper();
    // The id of 0 makes ApplyUser treat the next accepted reply as a registration. The login at
    // the end must come after all the clearing, or it could still go out with the refused
    // identity.
    account.SetToken("");
    account.SetUserId(0);
    account.SetCrmId(std::nullopt);
    account.SaveBackendData(true);
    mirror.SetUserId(0);
    mirror.SetUserToken("");
    mirror.SetCrmId("");
    mirror.Save();
    BackendCaller::ClearCredentials();
    MarkLocalRecordsForUpload();
    LogManager::Warning(LogTags::INIT,
                        "MobileInitCommand > Token refused; registering again, local data kept");
    account.SornLogin(false, false);
}

// The constant exists for its initializer, which registers the reset while static objects are set
// up. The reset returns the static session id to 0.
const bool registered = engine::StaticReset::Register(ResetLayer::Services, "MobileInitCommand",
                                                      [] { MobileInitCommand::_focusSessionId = 0; });

}  // namespace

MobileInitCommand::MobileInitCommand() : Command(kType) {
    AddParam("p", std::to_string(GetPlatformValue()));
    AddParam("client_version", std::string(Constants::VersionText()));
    AddParam("native_device_id", VellGameSDK::GetNativeDeviceId());
    AddParam("iug", std::string());
    // Kept in a static field because UpdateUserData, which compares it, is static. Each new
    // command overwrites it.
    _focusSessionId = HelperLocator::SessionDataHelper().FocusSessionId;
}

std::optional<engine::Json> MobileInitCommand::GetTimeoutEvtData() {
    engine::Json data = engine::Json::object();
    engine::Engine* e = engine::Engine::Current();
    // The scene name is empty text when no engine is running.
    data["scene"] = e ? e->activeScene().name() : std::string();
    return data;
}

void MobileInitCommand::ProcessReply(CommandReply& reply) {
    UpdateUserData(reply);
}

int MobileInitCommand::GetPlatformValue() {
    return kDesktopPlatform;
}

// The match is exact and case-sensitive: "cloud" gives Cloud, while "Cloud" or empty text gives
// None.
RefreshingType MobileInitCommand::DetectRefreshingType(const std::string& text) {
    if (text == "device") {
        return RefreshingType::Device;
    }
    if (text == "cloud") {
        return RefreshingType::Cloud;
    }
    if (text == "gc") {
        return RefreshingType::GamePlatform;
    }
    return RefreshingType::None;
}

bool MobileInitCommand::IsDefaultNick(const std::string& nick) {
    // "Player" has 6 characters and the digits add 5, hence 11. "Player1234" fails on length and
    // "Player12a45" fails in the loop below.
    if (nick.size() != 11 || nick.rfind("Player", 0) != 0) {
        return false;
    }
    for (std::size_t i = 6; i < 11; ++i) {
        if (nick[i] < '0' || nick[i] > '9') {
            return false;
        }
    }
    return true;
}

// Clears and saves the account record only. Unlike ForgetRejectedIdentity, it leaves the mirror
// and the caller's credentials alone and starts no login.
void MobileInitCommand::ResetUserIdAndTokenFromConfiguration() {
    UserAccountHelper& account = HelperLocator::UserAccountHelper();
    account.SetToken("");
    account.SetUserId(0);
    account.SetCrmId(std::nullopt);
    account.SaveBackendData(true);
}

void MobileInitCommand::UpdateUserData(CommandReply& reply) {
    UserAccountHelper& account = HelperLocator::UserAccountHelper();
    const engine::Json& result = reply.Result;
    if (!reply.Success) {
        try {
            const std::string reason = JsonNode::Text(result, "reason");
            // Only this reason costs the player the stored identity; other failures change nothing
            // here. The search ignores case and surrounding words, so "Error: Invalid Token"
            // matches.
            if (!reason.empty() && LowerAscii(reason).find("invalid token") != std::string::npos) {
                ForgetRejectedIdentity();
            }
        } catch (const std::exception& e) {
            LogManager::Error(LogTags::INIT, "MobileInitCommand > UpdateUserData Unknown error:{0}",
                              e.what());
        }
        return;
    }
    // A reply without a token keeps the one held.
    const std::string token = JsonNode::Text(result, "token");
    // Has to come before ApplyUser, which copies the account's token into the mirror.
    if (!token.empty()) {
        account.SetToken(token);
    }
    // Without a user object, only the token and the clock are taken from the reply.
    if (const engine::Json* user = JsonNode::Find(result, "user"); user && user->is_object()) {
        try {
            if (!ApplyUser(result, *user)) {
                return;
            }
        } catch (const std::exception& e) {
            // The exception is recorded and goes no further. Whatever ApplyUser did before it
            // stays in effect, and the clock below is still set.
            CrashReports::Record("Mobile Init", "Process Reply", e.what());
        }
    }
    std::int32_t ts = 0;
    // A timestamp requested in an earlier focus session is dropped, as in GetServerTimeCommand.
    if (JsonNode::TryGetInt(result, "ts", ts) &&
        HelperLocator::SessionDataHelper().FocusSessionId == _focusSessionId) {
        TimeHelper::SetServerTime(ts);
    }
}

}  // namespace game
