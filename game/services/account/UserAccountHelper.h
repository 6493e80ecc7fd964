#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/framework/net/BackendCallResult.h"
#include "game/framework/net/Command.h"
#include "game/framework/net/CommandReplies.h"
#include "game/framework/net/IBackendAccount.h"
#include "game/services/persistence/BackendIntegrationData.h"

namespace game {

class IBadWordFilter;

// The player's identity on the backend: id, login token, CRM id, nickname and avatar. Registers or
// logs in with "mobile_init", retries in the background after a failure, and announces the end of
// every attempt with the login-finished event. Main thread only.
class UserAccountHelper : public IBackendAccount {
public:
    static constexpr const char* DefaultUserNameSelf = "Player";
    static constexpr const char* DefaultUserNameOther = "Quenby";
    // Protected-storage name of the account record's token.
    static constexpr const char* kProtectedTokenName = "backend_integration_token";
    // Seconds between login attempts, before the longer pauses of later attempts.
    static constexpr float kRetryDelaySeconds = 15.f;

    UserAccountHelper() = default;

    void Init();
    BackendIntegrationData GetBackendData();
    void SaveBackendData(bool shouldSave);

    int GetUserId() const override;
    std::string GetToken() const override;
    std::string GetCrmId() const;
    void SetUserId(int userId);
    void SetToken(const std::string& token);
    void SetCrmId(std::optional<std::string> crmId);

    bool IsSornLoggedIn() const override { return _isSornLoggedIn; }
    void SornLogin(bool showLoading, bool showBlackLoading) override;
    void SornRegister();
    void SornLogout() override;
    void SornLoginCallback(BackendCallResult result, std::shared_ptr<CommandReplies> replies);

    std::string GetName();
    std::string GetAvatar();
    int GetNameChangeCount();
    bool HasName();
    bool CanChangeName();
    static std::string GetDefaultName(bool isSelf) {
        return isSelf ? DefaultUserNameSelf : DefaultUserNameOther;
    }
    static bool IsNameLengthValid(const std::string& name);
    bool IsNameValid(const std::string& name);

    using NameCallback = std::function<void(bool)>;
    // Makes the "set_nickname" command (the commands sit above the account service); bound at start-up.
    static inline std::function<std::unique_ptr<Command>(const std::string& nickname,
                                                         const std::string& avatar, bool isChange)>
        SetNicknameFactory;
    void SetName(const std::string& nickname, NameCallback callback);
    void ChangeName(const std::string& nickname, NameCallback callback);
    void ChangeAvatar(const std::string& avatar, NameCallback callback);
    void SendSetNickNameCommand(const std::string& nickname, const std::string& avatar, bool isChange,
                                NameCallback callback);

    // The social-network id under DataStoreKey::FacebookId; nullopt when no text is stored.
    std::optional<std::string> GetBackendFacebookId();
    void SetBackendFacebookId(const std::optional<std::string>& id);
    std::string BackendFacebookIdAsString() { return GetBackendFacebookId().value_or(""); }
    bool IsFacebookUser() { return GetBackendFacebookId().has_value(); }

    // The game-platform id kept by the main save file.
    std::string GetPersistedPlatformId();
    void SetPersistedPlatformId(const std::string& id);

    bool loginLoopActive() const { return _loginLoopActive; }

private:
    void StartLoginLoop();

    BackendIntegrationData _backendData;
    bool _loginLoopActive = false;
    bool _registerSendable = true;
    bool _loginSendable = true;
    bool _isSornLoggedIn = false;
};

}  // namespace game
