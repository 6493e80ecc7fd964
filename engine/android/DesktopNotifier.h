#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/android/INotificationDisplay.h"

namespace engine {

// The desktop stand-in's local notifications. What is scheduled is kept in "notifications.json" in
// the data folder, each with its due time on the notifier's clock (tests inject one), rewritten on
// every change; cancelling empties it. While it watches, each notification is shown once when it
// comes due, through the display (the desktop's notification service). Thread safe.
class DesktopNotifier {
public:
    static constexpr const char* kFileName = "notifications.json";
    using UtcSeconds = std::function<std::int64_t()>;

    struct Notification {
        int id = 0;
        std::string title;
        std::string message;
        int delay = 0;
        std::int64_t due = 0;  // Unix seconds
        bool shown = false;
    };

    // A null clock reads the system's UTC time.
    DesktopNotifier(std::filesystem::path dataFolder, UtcSeconds now = {},
                    std::unique_ptr<INotificationDisplay> display = {});
    ~DesktopNotifier();
    DesktopNotifier(const DesktopNotifier&) = delete;
    DesktopNotifier& operator=(const DesktopNotifier&) = delete;

    // A null clock restores the system's.
    void SetClock(UtcSeconds now);

    // One notification per id: a new one replaces the old.
    void Schedule(int delay, const std::string& title, const std::string& message, int id);
    void CancelAll();
    // Shows every notification due by now that was not shown yet; returns how many were shown.
    int ShowDue();
    std::vector<Notification> Scheduled() const;
    const std::filesystem::path& File() const { return file_; }

    // Looks for due notifications every interval on a thread of its own until destroyed.
    void StartWatching(std::chrono::milliseconds interval = std::chrono::seconds(1));

    // The notifications of a file; none when it is missing or unreadable.
    static std::vector<Notification> Read(const std::filesystem::path& file);

private:
    void WriteLocked();
    void Report(const std::string& what);

    std::filesystem::path file_;
    UtcSeconds now_;
    std::unique_ptr<INotificationDisplay> display_;
    mutable std::mutex mutex_;
    std::vector<Notification> scheduled_;
    bool reportedWrite_ = false;
    bool reportedShow_ = false;

    std::condition_variable wake_;
    bool stopping_ = false;
    std::thread watcher_;
};

}  // namespace engine
