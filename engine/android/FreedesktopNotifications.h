#pragma once

#include <string>

#include "engine/android/INotificationDisplay.h"

namespace engine {

// Shows notifications through the desktop's notification service ("org.freedesktop.Notifications")
// on the D-Bus session bus: the bus of the session, or the one at a given address. Every Show opens
// its own private connection, so it may run on any thread.
class FreedesktopNotifications final : public INotificationDisplay {
public:
    static constexpr const char* kService = "org.freedesktop.Notifications";
    static constexpr const char* kPath = "/org/freedesktop/Notifications";
    static constexpr const char* kMethod = "Notify";
    static constexpr int kReplyTimeoutMs = 2000;

    // An empty address means the session bus of the environment.
    explicit FreedesktopNotifications(std::string appName, std::string busAddress = {});

    bool Show(const std::string& title, const std::string& message) override;
    // Why the last Show failed, empty after a success.
    const std::string& lastError() const { return lastError_; }

private:
    std::string appName_;
    std::string busAddress_;
    std::string lastError_;
};

}  // namespace engine
