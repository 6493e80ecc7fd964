#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/framework/net/BackendCallResult.h"
#include "game/framework/net/CommandList.h"
#include "game/framework/net/CommandReplies.h"
#include "game/framework/net/PingData.h"
#include "game/framework/tasks/LifeTime.h"

namespace engine::net {
class HttpClient;
}

namespace game {

// Sends one batch as one signed form POST, as a frame-stepped task, and reports one outcome to the
// callback. The replies are never consumed here: the callback does it.
class BackendCaller {
public:
    using Callback = std::function<void(BackendCallResult, std::shared_ptr<CommandReplies>)>;

    // Build settings: the backend's address ("https://host"), the signing key and the time-out.
    static constexpr const char* kHostSetting = "backendHost";
    static constexpr const char* kSigningKeySetting = "backendSigningKey";
    static constexpr const char* kPingSetting = "backendPing";
    // The outside site the ping runs compare the backend with.
    static constexpr const char* kPingReferenceSetting = "pingReferenceSite";
    static constexpr const char* kTimeoutSetting = "backendTimeoutSeconds";
    static constexpr const char* AwselbSessionKey = "AWSELB";
    static constexpr const char* kPath = "/vededizedu/";
    static constexpr int Timeout = 15;
    static inline std::string AppId = "0212987237";

    static void DoCallAsync(std::shared_ptr<CommandList> commandList, Callback callback, bool asyncParse,
                            bool showLoading, bool showBlackLoading, LifeTime lifeTime);
    // One "mobile_init" alone, without the logged-in check; the command is made by the bound factory.
    static void ExecuteMobileInit(Callback callback, bool showLoading, bool showBlackLoading,
                                  LifeTime lifeTime);
    static void DoCallAsyncWithConsuming(std::shared_ptr<CommandList> commandList, bool lifeTimeScene);

    static void InitFromConfiguration();
    // Forgets the id and token, so a token the backend rejected is not sent again.
    static void ClearCredentials();
    static std::string CreateToken(const std::string& message, const std::string& secret);
    static std::string Encode(int userId, const std::string& token, const std::string& json,
                              const std::string& version);
    static void SetCookies();
    static void UpdateCookies(const std::vector<std::pair<std::string, std::string>>& headers);
    static void ShowLoader(bool showBlackBackground);
    static void HideLoader();
    static bool IsLoadingBeingDisplayed();

    // Probes nothing in the game calls: one GET of the ping address (15 s) as a scene task, then one of
    // the two actions; and two runs of `amount` sequential GETs (4 s each), one to the backend's web
    // server and one to an outside site, whose seconds come back together.
    static void ExecuteIfBackendIsUpAsync(std::function<void()> ifUpAction,
                                          std::function<void()> ifDownAction);
    static void CalculatePingTimes(int amount, std::function<void(PingData)> onComplete);
    // One GET of the address with a 4 s limit; onComplete gets the seconds and the index.
    static void PingAdress(const std::string& address, std::function<void(float, int)> onComplete, int index);

    // The endpoint: the host setting + "/vededizedu/". Empty when the host is not HTTPS, unless it is a
    // plain-HTTP address on this machine (the stand-in backend).
    static std::string BackendPath();
    static double TimeoutSeconds();

    // The form fields of a request, in order, and its signature (also used by the tests).
    struct Envelope {
        std::vector<std::pair<std::string, std::string>> fields;
        std::string signature;
    };
    static Envelope BuildEnvelope(const std::string& commands);
    // The text with the held token, the signature and any "token" member value masked, for logs.
    static std::string Redact(const std::string& text, const std::string& signature);

    // The framework has no command classes of the game: the services bind the "mobile_init" factory.
    static inline std::function<std::unique_ptr<Command>()> MobileInitFactory;
    // The type name of the login command, for whoever reads its reply.
    static constexpr const char* kMobileInitType = "mobile_init";

    static inline int _user_id = 0;
    static inline std::string _token;  // empty while none is held
    static inline engine::Ref<engine::GameObject> LoadingAnimation;
    static inline engine::Ref<engine::GameObject> BackgroundImage;
    static inline std::function<void()> HideLoadingAction;
    static inline std::function<void()> ShowLoadingAction;
    static inline std::map<std::string, std::string> requestHeaders;

    // The transport every request uses; polled by the request routines.
    static engine::net::HttpClient& Client();

private:
    static void Send(std::shared_ptr<CommandList> commandList, Callback callback, bool asyncParse,
                     LifeTime lifeTime);
};

}  // namespace game
