/*
 * Holds the backend account in memory and runs its login, registration and name changes. Init
 * loads the record, with the token taken from protected storage. SornLogin then picks the path:
 * recover a lost id, register when there is none, or log in. Both requests end in
 * SornLoginCallback, which frees the send flags, decides whether the player is logged in, starts
 * the retry loop after a failure and tells the listeners. Name and avatar are read from the save
 * file, and their changes go out as one command.
 */
#include "game/services/account/UserAccountHelper.h"

#include "engine/core/StaticReset.h"
#include "engine/routine/Routine.h"
#include "engine/text/Unicode.h"
#include "game/framework/Constants.h"
#include "game/framework/datastore/Services.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/framework/net/BackendCaller.h"
#include "game/framework/prefs/StoredPrefs.h"
#include "game/framework/tasks/Task.h"
#include "game/framework/utils/ResetLayer.h"
#include "game/framework/utils/UnboundHook.h"
#include "game/services/HelperLocator.h"
#include "game/services/account/EssentialDataHelper.h"
#include "game/services/account/IBadWordFilter.h"
#include "game/services/events/EventCenter.h"
#include "game/services/events/NotificationCenter.h"
#include "game/services/persistence/DataPersisterTypes.h"
#include "game/services/persistence/IDataPersister.h"

namespace game {

namespace {

using engine::nrbf::Value;

// Real time: a time scale of 0 (a paused game) must not stop the logins.
engine::Routine LoginLoop(UserAccountHelper& account, bool& active) {
    active = true;
    const engine::WaitForSecondsRealtime wait{UserAccountHelper::kRetryDelaySeconds};
    co_yield wait;
    int count = 0;
    while (!account.IsSornLoggedIn()) {
        account.SornLogin(false, false);
        co_yield wait;
        if (count >= 11) {
            co_yield wait;
        }
        if (count >= 21) {
            co_yield wait;
        }
        if (count >= 31) {
            co_yield wait;
        }
        count = (count + 1) % 60;
    }
    // Lets a later failure start a new loop.
    active = false;
}

// Registration sends the same "mobile_init" call as a login, one end of frame later, and shares
// its callback.
engine::Routine RegisterRoutine(UserAccountHelper& account) {
    LogManager::Debug(LogTags::USER_INFO, "Wait deviceId & gamePlatformId for register");
    co_yield engine::WaitForEndOfFrame{};
    BackendCaller::ExecuteMobileInit(
        [&account](BackendCallResult result, std::shared_ptr<CommandReplies> replies) {
            account.SornLoginCallback(result, std::move(replies));
        },
        false, false, LifeTime::App);
}

}  // namespace

void UserAccountHelper::Init() {
    _backendData = GetBackendData();
    _isSornLoggedIn = false;
}

// A missing record is created with defaults and saved at once. An unreadable one is logged and
// left in the store, while the run goes on with an empty account.
BackendIntegrationData UserAccountHelper::GetBackendData() {
    IDataService& store = Services::GetDataService();
    const Value v = store.GetValue(DataStoreKey::BackendIntegrationData);
    BackendIntegrationData data;
    if (!v.IsNull()) {
        auto read = DataPersisterTypes::Binder().FromValue<BackendIntegrationData>(v);
        if (read) {
            data = read.value();
        } else {
            LogManager::Error(LogTags::USER_INFO, "UserAccountHelper > Unreadable account record: {0}",
                              read.error().message);
        }
    } else {
        store.SetValue(DataStoreKey::BackendIntegrationData, DataPersisterTypes::Binder().ToValue(data));
        store.Save();
    }
    // The token lives in protected storage; a clear one left by an older build is still read.
    if (auto token = StoredPrefs::GetProtected(kProtectedTokenName)) {
        // Overrides whatever token the record itself carried.
        data.Token = *token;
    }
    return data;
}

// Works on a copy, so the token is cleared from what goes to the store but stays usable in memory.
// An empty token deletes the protected one, so it cannot return on the next start.
void UserAccountHelper::SaveBackendData(bool shouldSave) {
    BackendIntegrationData stored = _backendData;
    if (!stored.Token.empty()) {
        StoredPrefs::SetProtected(kProtectedTokenName, stored.Token);
    } else {
        StoredPrefs::DeleteProtected(kProtectedTokenName);
    }
    stored.Token.clear();
    IDataService& store = Services::GetDataService();
    store.SetValue(DataStoreKey::BackendIntegrationData, DataPersisterTypes::Binder().ToValue(stored));
    if (shouldSave) {
        store.Save();
    }
}

int UserAccountHelper::GetUserId() const {
    return _backendData.UserId.value_or(0);
}

std::string UserAccountHelper::GetToken() const {
    return _backendData.Token;
}

std::string UserAccountHelper::GetCrmId() const {
    return _backendData.CrmId.value_or("");
}

void UserAccountHelper::SetUserId(int userId) {
    // An unset id differs from every number, so even setting 0 on a fresh record counts as a
    // change and sends the event.
    const bool changed = _backendData.UserId != userId;
    _backendData.UserId = userId;
    // A first registration hands the id over while the pages already show: they refresh on it.
    if (changed) {
        EventCenter::BroadCast(EventType::UpdatePlayData);
    }
}

void UserAccountHelper::SetToken(const std::string& token) {
    _backendData.Token = token;
}

void UserAccountHelper::SetCrmId(std::optional<std::string> crmId) {
    _backendData.CrmId = std::move(crmId);
}

void UserAccountHelper::SornLogin(bool showLoading, bool showBlackLoading) {
    // One device, one account per data folder: a lost account record comes back from the preference
    // mirror before anything would register a second player.
    if (GetUserId() == 0 && HelperLocator::EssentialDataHelper().DidUserLostProgress()) {
        HelperLocator::EssentialDataHelper().RecoverUserData();
    }
    // Asked again because the recovery above may just have supplied an id; in that case the login
    // below runs and no second account is made.
    if (GetUserId() == 0) {
        SornRegister();
        return;
    }
    if (!_loginSendable) {
        return;
    }
    // Stays false until SornLoginCallback, so calls from the pages and from the retry loop cannot
    // pile up requests.
    _loginSendable = false;
    LogManager::Debug(LogTags::USER_INFO, "Send Sorn login.");
    BackendCaller::ExecuteMobileInit(
        [this](BackendCallResult result, std::shared_ptr<CommandReplies> replies) {
            SornLoginCallback(result, std::move(replies));
        },
        showLoading, showBlackLoading, LifeTime::App);
}

void UserAccountHelper::SornRegister() {
    if (!_registerSendable) {
        return;
    }
    // Set before the task starts, since the request itself leaves only after the end of the frame
    // and a second call could come in between.
    _registerSendable = false;
    LogManager::Debug(LogTags::USER_INFO, "Send Sorn register.");
    Task(RegisterRoutine(*this), true, LifeTime::App, 0.f).Detach();
}

// Keeps the id and token in the record, so the next SornLogin returns to the same account.
void UserAccountHelper::SornLogout() {
    _isSornLoggedIn = false;
    BackendCaller::ClearCredentials();
}

void UserAccountHelper::SornLoginCallback(BackendCallResult result, std::shared_ptr<CommandReplies> replies) {
    // Both flags are freed whatever the result, as either request may have led here; otherwise one
    // failure would block later attempts.
    _registerSendable = true;
    _loginSendable = true;
    bool rejected = true;
    if (result == BackendCallResult::SUCCESS && replies) {
        // Comes before the checks below, so the id and token are read after the replies have been
        // handled.
        replies->ConsumeReplies();
        // Only an accepted "mobile_init" logs in: a rejected one leaves the old id and token unproven.
        for (CommandReply& reply : *replies) {
            if (reply.Command && reply.Command->CommandType == BackendCaller::kMobileInitType &&
                reply.Success) {
                rejected = false;
            }
        }
        // Runs only when the call itself succeeded. After a failed call the flag keeps its earlier
        // value, and that value is what the listeners receive.
        _isSornLoggedIn = !rejected && GetUserId() > 0 && !GetToken().empty();
    }
    if ((result != BackendCallResult::SUCCESS || rejected) && !_loginLoopActive) {
        StartLoginLoop();
    }
    HelperLocator::GetNotificationCenter().TriggerSornLoginFinished(_isSornLoggedIn);
}

void UserAccountHelper::StartLoginLoop() {
    // Raised here already, so that another failure before the loop's first step does not start a
    // second one.
    _loginLoopActive = true;
    Task(LoginLoop(*this, _loginLoopActive), true, LifeTime::App, 0.f).Detach();
}

std::string UserAccountHelper::GetName() {
    return HelperLocator::GetIDataPersister().GetNameData().Name;
}

std::string UserAccountHelper::GetAvatar() {
    return HelperLocator::GetIDataPersister().GetNameData().Avatar;
}

int UserAccountHelper::GetNameChangeCount() {
    return HelperLocator::GetIDataPersister().GetNameData().ChangeCount;
}

bool UserAccountHelper::HasName() {
    return !GetName().empty();
}

// Allows one change: true at a count of 0, false from 1 on.
bool UserAccountHelper::CanChangeName() {
    return GetNameChangeCount() <= 0;
}

bool UserAccountHelper::IsNameLengthValid(const std::string& name) {
    // At least three UTF-16 units, not three visible characters: a character outside the basic
    // plane counts as two, so two emoji pass with 4.
    return engine::unicode::Utf16Length(name) > 2;
}

// The length is tested first, so the word filter is not asked about names that are too short.
bool UserAccountHelper::IsNameValid(const std::string& name) {
    return IsNameLengthValid(name) &&
           HelperLocator::GetIBadWordFilter().IsWordValid(name, Constants::Language);
}

void UserAccountHelper::SetName(const std::string& nickname, NameCallback callback) {
    SendSetNickNameCommand(nickname, GetAvatar(), false, std::move(callback));
}

void UserAccountHelper::ChangeName(const std::string& nickname, NameCallback callback) {
    SendSetNickNameCommand(nickname, GetAvatar(), true, std::move(callback));
}

// Sends the current name along, because the command carries name and avatar together.
void UserAccountHelper::ChangeAvatar(const std::string& avatar, NameCallback callback) {
    SendSetNickNameCommand(GetName(), avatar, true, std::move(callback));
}

void UserAccountHelper::SendSetNickNameCommand(const std::string& nickname, const std::string& avatar,
                                               bool isChange, NameCallback callback) {
    // Without a factory no command can be built; the caller still gets its answer, false, and is
    // not left waiting.
    if (!SetNicknameFactory) {
        UnboundHook::Report("UserAccountHelper::SetNicknameFactory");
        if (callback) {
            callback(false);
        }
        return;
    }
    auto list = std::make_shared<CommandList>();
    list->Add(SetNicknameFactory(nickname, avatar, isChange));
    BackendCaller::DoCallAsync(
        list,
        [callback = std::move(callback)](BackendCallResult result, std::shared_ptr<CommandReplies> replies) {
            bool success = false;
            if (result == BackendCallResult::SUCCESS && replies) {
                replies->ConsumeReplies();
                // The list holds one command, so the first reply decides. A failed call or an
                // empty reply list counts as a refusal.
                success = replies->Count() > 0 && (*replies)[0].Success;
            }
            if (callback) {
                callback(success);
            }
        },
        true, false, false, LifeTime::Scene);
}

std::string UserAccountHelper::GetPersistedPlatformId() {
    return HelperLocator::GetIDataPersister().GetGamePlatformId();
}

void UserAccountHelper::SetPersistedPlatformId(const std::string& id) {
    HelperLocator::GetIDataPersister().SetGamePlatformId(id, true);
}

// A null or a value that is not text gives no id.
std::optional<std::string> UserAccountHelper::GetBackendFacebookId() {
    const Value v = Services::GetDataService().GetValue(DataStoreKey::FacebookId);
    if (const std::string* text = v.AsString()) {
        return *text;
    }
    return std::nullopt;
}

void UserAccountHelper::SetBackendFacebookId(const std::optional<std::string>& id) {
    EssentialDataHelper& mirror = HelperLocator::EssentialDataHelper();
    mirror.SetFbId(id.value_or(""));
    // Unlinking empties the mirror's "fb_id" but leaves "user_fb_id" at the last linked account.
    if (id) {
        mirror.SetUserFbId(*id);
    }
    IDataService& store = Services::GetDataService();
    store.SetValue(DataStoreKey::FacebookId, id ? Value(*id) : Value());
    store.Save();
    LogManager::Debug(LogTags::FACEBOOK, "FBWrapper > BackendFacebookId is set to: {0}", id.value_or(""));
}

namespace {
// Registers the reset during static initialisation, so the factory can be cleared with the other
// service statics without a call from this class.
const bool factoryRegistered =
    engine::StaticReset::Register(ResetLayer::Services, "UserAccountHelper::SetNicknameFactory",
                                  [] { UserAccountHelper::SetNicknameFactory = nullptr; });
}  // namespace

}  // namespace game
