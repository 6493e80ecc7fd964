/*
 * Keeps scheduled notifications in memory and mirrors them to a JSON file, so that a restart picks
 * them up. Schedule, CancelAll and ShowDue change the list under one mutex and rewrite the whole
 * file before letting go of it. Showing is split in two: due entries are marked and copied under
 * the lock, then passed to the display without it. The optional watcher thread repeats ShowDue
 * until the destructor stops it.
 */
#include "engine/android/DesktopNotifier.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/io/Files.h"

namespace engine {

namespace {

// Wall clock rather than steady clock: due times are saved and must mean the same in the next run.
std::int64_t SystemUtcSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

DesktopNotifier::DesktopNotifier(std::filesystem::path dataFolder, UtcSeconds now,
                                 std::unique_ptr<INotificationDisplay> display)
    : file_(std::move(dataFolder) / kFileName),
      now_(now ? std::move(now) : UtcSeconds(SystemUtcSeconds)),
      display_(std::move(display)) {
    // What an earlier run left scheduled is still due.
    scheduled_ = Read(file_);
}

DesktopNotifier::~DesktopNotifier() {
    {
        // Set under the mutex so that the watcher cannot test the flag, miss the wake-up and sleep
        // on for another interval.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (watcher_.joinable()) {
        watcher_.join();
    }
}

void DesktopNotifier::SetClock(UtcSeconds now) {
    std::lock_guard lock(mutex_);
    now_ = now ? std::move(now) : UtcSeconds(SystemUtcSeconds);
}

void DesktopNotifier::Schedule(int delay, const std::string& title, const std::string& message, int id) {
    std::lock_guard lock(mutex_);
    std::erase_if(scheduled_, [id](const Notification& n) { return n.id == id; });
    // A negative delay counts as due at once, though the delay field keeps the number given: at
    // clock 1000, delay 60 is due at 1060 and delay -5 at 1000.
    scheduled_.push_back({id, title, message, delay, now_() + std::max(delay, 0), false});
    WriteLocked();
}

void DesktopNotifier::CancelAll() {
    std::lock_guard lock(mutex_);
    scheduled_.clear();
    WriteLocked();
}

int DesktopNotifier::ShowDue() {
    std::vector<Notification> due;
    {
        std::lock_guard lock(mutex_);
        const std::int64_t now = now_();
        for (Notification& n : scheduled_) {
            if (!n.shown && n.due <= now) {
                // Marked and saved before the display is tried, so a second caller cannot pick it
                // again; one that fails to show is not retried.
                n.shown = true;
                due.push_back(n);
            }
        }
        if (!due.empty()) {
            WriteLocked();
        }
    }
    int shown = 0;
    for (const Notification& n : due) {
        if (display_ && display_->Show(n.title, n.message)) {
            ++shown;
        } else if (display_) {
            // Report locks the mutex itself, so this loop must run after the block above has
            // released it.
            Report("a due notification could not be shown on the desktop");
        }
    }
    return shown;
}

std::vector<DesktopNotifier::Notification> DesktopNotifier::Scheduled() const {
    std::lock_guard lock(mutex_);
    return scheduled_;
}

void DesktopNotifier::StartWatching(std::chrono::milliseconds interval) {
    std::lock_guard lock(mutex_);
    if (watcher_.joinable()) {
        return;
    }
    watcher_ = std::thread([this, interval] {
        std::unique_lock lock(mutex_);
        while (!stopping_) {
            wake_.wait_for(lock, interval, [this] { return stopping_; });
            if (stopping_) {
                break;
            }
            // ShowDue takes the same non-recursive mutex and would deadlock if it were still held.
            lock.unlock();
            ShowDue();
            lock.lock();
        }
    });
}

std::vector<DesktopNotifier::Notification> DesktopNotifier::Read(const std::filesystem::path& file) {
    std::vector<Notification> out;
    auto text = io::ReadFileText(file);
    if (!text.ok) {
        return out;
    }
    // Parsing without exceptions: malformed text yields a discarded value, which is not an object
    // and so ends in the empty list. The last argument lets comments pass.
    const nlohmann::json doc = nlohmann::json::parse(text.value, nullptr, false, true);
    if (!doc.is_object() || !doc.contains("notifications") || !doc["notifications"].is_array()) {
        return out;
    }
    for (const auto& item : doc["notifications"]) {
        if (!item.is_object()) {
            continue;
        }
        Notification n;
        n.id = item.value("id", 0);
        n.title = item.value("title", std::string());
        n.message = item.value("message", std::string());
        n.delay = item.value("delay", 0);
        n.due = item.value("due", std::int64_t{0});
        n.shown = item.value("shown", false);
        out.push_back(std::move(n));
    }
    return out;
}

void DesktopNotifier::WriteLocked() {
    nlohmann::json list = nlohmann::json::array();
    for (const Notification& n : scheduled_) {
        list.push_back({{"id", n.id},
                        {"title", n.title},
                        {"message", n.message},
                        {"delay", n.delay},
                        {"due", n.due},
                        {"shown", n.shown}});
    }
    const nlohmann::json doc = {{"notifications", list}};
    // Invalid UTF-8 in a title or message becomes replacement characters; the default handler
    // would throw.
    const auto written =
        io::WriteFileAtomic(file_, doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace));
    // Only the first failure is printed; the list in memory stays in use and each later change
    // tries the write again.
    if (!written.ok && !reportedWrite_) {
        reportedWrite_ = true;
        std::fprintf(stderr, "notifications: cannot write %s: %s\n", file_.string().c_str(),
                     written.error.c_str());
    }
}

void DesktopNotifier::Report(const std::string& what) {
    std::lock_guard lock(mutex_);
    if (!reportedShow_) {
        reportedShow_ = true;
        std::fprintf(stderr, "notifications: %s\n", what.c_str());
    }
}

}  // namespace engine
