#pragma once

#include <string>

namespace game {

// A mirror of the backend identity in the stored preferences, so a player whose data store was lost
// gets the account back on the next start. The login token is kept in protected storage; a clear
// copy left under "user_token" by an older build is still read. Main thread only.
class EssentialDataHelper {
public:
    int GetUserId() const;
    void SetUserId(int userId);
    std::string GetUserToken() const;
    void SetUserToken(const std::string& token);
    std::string GetCrmId() const;
    void SetCrmId(const std::string& crmId);
    std::string GetFbId() const;
    void SetFbId(const std::string& fbId);
    std::string GetUserFbId() const;
    void SetUserFbId(const std::string& userFbId);
    // Default 1; the setter saves the preferences.
    int GetMaxLevel() const;
    void SetMaxLevel(int maxLevel);
    // Stored as "True"/"False"; the setter saves the preferences.
    bool GetIsDeviceBanned() const;
    void SetIsDeviceBanned(bool banned);

    void Save();
    // Deletes every stored preference of the app (not only the mirror) and saves.
    void RemoveAllData();

    // The account service holds no id while the mirror does.
    bool DidUserLostProgress() const;
    // Copies the mirror's identity back into the account service and restarts the syncs from scratch.
    void RecoverUserData();
};

}  // namespace game
