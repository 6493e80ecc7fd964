#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/serial/Json.h"
#include "game/framework/net/BackendCaller.h"
#include "game/framework/net/Command.h"
#include "game/services/commands/RefreshingType.h"

namespace game {

// "mobile_init": registration (no id held) and login. Its reply sets the account identity, the
// nickname data, a few flags and the server clock.
class MobileInitCommand : public Command {
public:
    static constexpr const char* kType = BackendCaller::kMobileInitType;
    // Platform numbers of the "p" parameter: Android 11, iOS 8, and 40 for this desktop build.
    static constexpr int kAndroidPlatform = 11;
    static constexpr int kIosPlatform = 8;
    static constexpr int kDesktopPlatform = 40;

    MobileInitCommand();

    std::optional<engine::Json> GetTimeoutEvtData() override;
    bool ShouldSendTimeout() override { return true; }
    void ProcessReply(CommandReply& reply) override;

    static void UpdateUserData(CommandReply& reply);
    static int GetPlatformValue();
    static RefreshingType DetectRefreshingType(const std::string& text);
    static void ResetUserIdAndTokenFromConfiguration();
    // The backend's default nickname: "Player" and five digits.
    static bool IsDefaultNick(const std::string& nick);

    static inline std::int32_t _focusSessionId = 0;
};

}  // namespace game
