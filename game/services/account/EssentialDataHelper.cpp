/*
 * Keeps a second copy of the player's identity in the stored preferences, apart from the main data
 * store. DidUserLostProgress compares the two, and when only the preferences still know an id,
 * RecoverUserData writes it back to the account service. The copy is useful only if it is kept up
 * to date while the account is intact. The plain id setters leave saving to Save, which the caller
 * must run after them.
 */
#include "game/services/account/EssentialDataHelper.h"

#include "engine/text/Unicode.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/framework/prefs/StoredPrefs.h"
#include "game/services/HelperLocator.h"
#include "game/services/account/UserAccountHelper.h"
#include "game/services/inventory/InventoryHelper.h"
#include "game/services/persistence/IDataPersister.h"

namespace game {

namespace {
constexpr const char* kUserId = "user_id";
constexpr const char* kUserToken = "user_token";
constexpr const char* kCrmId = "crm_id";
constexpr const char* kFbId = "fb_id";
constexpr const char* kUserFbId = "user_fb_id";
constexpr const char* kMaxLevel = "max_level";
constexpr const char* kIsDeviceBanned = "is_device_banned";
}  // namespace

int EssentialDataHelper::GetUserId() const {
    return StoredPrefs::GetInt(kUserId, 0);
}
void EssentialDataHelper::SetUserId(int userId) {
    StoredPrefs::SetInt(kUserId, userId);
}

// The protected copy wins; the clear one is read only when no protected value exists, and an empty
// string means neither is there.
std::string EssentialDataHelper::GetUserToken() const {
    if (auto token = StoredPrefs::GetProtected(kUserToken)) {
        return *token;
    }
    return StoredPrefs::GetString(kUserToken, "");
}

void EssentialDataHelper::SetUserToken(const std::string& token) {
    StoredPrefs::SetProtected(kUserToken, token);
    // A clear copy must not outlive the protected one.
    StoredPrefs::DeleteKey(kUserToken);
}

std::string EssentialDataHelper::GetCrmId() const {
    return StoredPrefs::GetString(kCrmId, "");
}
void EssentialDataHelper::SetCrmId(const std::string& crmId) {
    StoredPrefs::SetString(kCrmId, crmId);
}
std::string EssentialDataHelper::GetFbId() const {
    return StoredPrefs::GetString(kFbId, "");
}
void EssentialDataHelper::SetFbId(const std::string& fbId) {
    StoredPrefs::SetString(kFbId, fbId);
}
std::string EssentialDataHelper::GetUserFbId() const {
    return StoredPrefs::GetString(kUserFbId, "");
}
void EssentialDataHelper::SetUserFbId(const std::string& userFbId) {
    StoredPrefs::SetString(kUserFbId, userFbId);
}

int EssentialDataHelper::GetMaxLevel() const {
    return StoredPrefs::GetInt(kMaxLevel, 1);
}

void EssentialDataHelper::SetMaxLevel(int maxLevel) {
    StoredPrefs::SetInt(kMaxLevel, maxLevel);
    StoredPrefs::Save();
}

bool EssentialDataHelper::GetIsDeviceBanned() const {
    // Lower-casing accepts "True", as the setter writes it, as well as "true". Any other text
    // counts as not banned.
    return engine::unicode::ToLower(StoredPrefs::GetString(kIsDeviceBanned, "false")) == "true";
}

void EssentialDataHelper::SetIsDeviceBanned(bool banned) {
    StoredPrefs::SetString(kIsDeviceBanned, banned ? "True" : "False");
    StoredPrefs::Save();
}

void EssentialDataHelper::Save() {
    StoredPrefs::Save();
}

void EssentialDataHelper::RemoveAllData() {
    StoredPrefs::DeleteAll();
    StoredPrefs::Save();
}

// A new player has 0 on both sides and so is not taken for a lost one.
bool EssentialDataHelper::DidUserLostProgress() const {
    return HelperLocator::UserAccountHelper().GetUserId() == 0 && GetUserId() != 0;
}

// Call it only after DidUserLostProgress returned true: it overwrites the account's id, token and
// CRM id without checking.
void EssentialDataHelper::RecoverUserData() {
    UserAccountHelper& account = HelperLocator::UserAccountHelper();
    account.SetUserId(GetUserId());
    account.SetToken(GetUserToken());
    account.SetCrmId(GetCrmId());
    // Saves after all three setters, so that the stored record holds the complete identity.
    account.SaveBackendData(true);
    // The local inventory delta and the sync id belong to the lost state, so both start over, the
    // id from 0.
    HelperLocator::InventoryHelper().ResetInventoryDelta();
    HelperLocator::GetIDataPersister().SetSyncDeltaID(0, true);
    LogManager::Error(LogTags::USER_INFO, "User has lost its progress, thankfully it has been recovered");
}

}  // namespace game
