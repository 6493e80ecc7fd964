#pragma once

#include <string>

namespace engine {

// Where a due local notification is shown on the desktop. Called from the notifier's own thread.
class INotificationDisplay {
public:
    virtual ~INotificationDisplay() = default;
    // False when it could not be shown (no notification service, for one).
    virtual bool Show(const std::string& title, const std::string& message) = 0;
};

}  // namespace engine
