#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"

namespace game {

// Follows the app's focus for the whole run, on the persistent object "QuilletAppContext". A focus
// gain counts a new focus period and cancels the local notifications; a loss schedules them again
// and writes both stores at once; a quit schedules them unless the loss before it already did.
class VellGameApplicationContext : public engine::Component {
public:
    // Notification ids, as the plug-in keeps them.
    static constexpr int k24HourId = 1;
    static constexpr int kLivesFullId = 2;
    static constexpr int kFirstLifeId = 5;
    static constexpr int kAfterWeekId = 8;
    static constexpr int kUnlimitedHourLeftId = 10;

    void Awake() override;
    void OnApplicationFocus(bool focusStatus) override;
    void OnApplicationQuit() override;

    void HandleFocus(bool focusStatus);
    void ActivateNotifications(bool focusStatus);
    void SendFocusInCommands();
    void SetNotifications();
    void CreateLocalNotification();
    void ShowFocusInDialogs() {}

    static bool IsNotificationsEnabled();
    static void Set24HourNotification();
    static void SetLivesFullNotification();
    static void SetFirstLiveNotification();
    static void SetAfterWeekNotification();
    static void SetUnlimitedLivesAnHourLeftNotif();
    // The translated text, or nothing when the key has no text (that notification is not scheduled).
    static std::optional<std::string> GetText(const std::string& key);
    // Seconds from now to a moment in the night (00:00 to 08:59 local) moved on to 09 of that hour.
    static double CheckAndPostponeNightByDelay(double seconds);
    static bool IsNightByDelay(double seconds);

    bool isInFocus = false;
    bool didSetNotifications = false;
};

}  // namespace game
