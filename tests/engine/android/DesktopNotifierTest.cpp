/*
 * Tests the notifier from scheduling to delivery. The fixture tests run it on a temporary folder,
 * a clock they move by hand and a display that only records, so due times and the stored file can
 * be checked without waiting. The D-Bus tests then take the real display and send to a fake
 * notification service on a private bus. That service answers on its own thread and hands its
 * records over under a lock.
 */
#include "engine/android/DesktopNotifier.h"

#include <dbus/dbus.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/android/FreedesktopNotifications.h"
#include "tests/support/TempDir.h"

namespace {

using engine::DesktopNotifier;
using engine::FreedesktopNotifications;

struct Shown {
    std::string title;
    std::string message;
};

// Stands in for the real display and reports success. The notifier owns it, so what it records
// goes to a list kept outside, which must outlive the notifier.
class RecordingDisplay final : public engine::INotificationDisplay {
public:
    explicit RecordingDisplay(std::vector<Shown>& out) : out_(out) {}
    bool Show(const std::string& title, const std::string& message) override {
        out_.push_back({title, message});
        return true;
    }

private:
    std::vector<Shown>& out_;
};

class DesktopNotifierTest : public ::testing::Test {
protected:
    // Each call builds a new notifier on the same folder, which plays the part of the next run of
    // the program. The clock reads the fixture's now through this, so changing now also moves the
    // time for notifiers already made.
    std::unique_ptr<DesktopNotifier> Make() {
        return std::make_unique<DesktopNotifier>(
            dir.path(), [this] { return now; }, std::make_unique<RecordingDisplay>(shown));
    }

    testing_support::TempDir dir;
    std::int64_t now = 1'700'000'000;
    std::vector<Shown> shown;
};

TEST_F(DesktopNotifierTest, TheFileHoldsEachNotificationWithItsDueTimeOnTheClock) {
    auto notifier = Make();
    notifier->Schedule(3600, "Korvane", "lives full", 2);
    now += 10;
    notifier->Schedule(86400, "Korvane", "come back", 1);
    notifier->Schedule(7200, "Korvane", "lives full later", 2);  // replaces id 2

    // Read from the file itself, not from the notifier's memory, so this shows that Schedule has
    // already written it.
    const auto stored = DesktopNotifier::Read(dir / DesktopNotifier::kFileName);
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].id, 1);
    // A due time counts from the clock at the moment of Schedule. Both remaining entries were
    // scheduled after the clock moved by 10 s, hence 1'700'000'010.
    EXPECT_EQ(stored[0].due, 1'700'000'010 + 86400);
    EXPECT_EQ(stored[1].id, 2);
    EXPECT_EQ(stored[1].due, 1'700'000'010 + 7200);
    EXPECT_EQ(stored[1].message, "lives full later");

    // What a run left scheduled is still there for the next one.
    notifier.reset();
    EXPECT_EQ(Make()->Scheduled().size(), 2u);
    Make()->CancelAll();
    EXPECT_TRUE(DesktopNotifier::Read(dir / DesktopNotifier::kFileName).empty());
}

TEST_F(DesktopNotifierTest, ADueNotificationIsShownOnce) {
    auto notifier = Make();
    notifier->Schedule(60, "Korvane", "first", 5);
    notifier->Schedule(120, "Korvane", "second", 1);
    EXPECT_EQ(notifier->ShowDue(), 0);
    // The clock now equals the first due time exactly, and that already counts as due.
    now += 60;
    EXPECT_EQ(notifier->ShowDue(), 1);
    EXPECT_EQ(notifier->ShowDue(), 0);
    // At 660 s the second one is 540 s overdue and is still shown, not dropped.
    now += 600;
    EXPECT_EQ(notifier->ShowDue(), 1);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].message, "first");
    EXPECT_EQ(shown[1].message, "second");
}

TEST_F(DesktopNotifierTest, AnUnreadableFileStartsEmpty) {
    std::FILE* f = std::fopen((dir / DesktopNotifier::kFileName).c_str(), "w");
    // The list holds a bare number where an object belongs and then breaks off inside an object,
    // as a half-written file would.
    std::fputs("{\"notifications\": [1, {\"id\": 3", f);
    std::fclose(f);
    EXPECT_TRUE(Make()->Scheduled().empty());
}

// A private session bus (dbus-daemon) for the test alone.
class PrivateBus {
public:
    // With --fork the daemon moves to the background, so pclose returns while the bus keeps
    // running. It prints the address first and the process id second, in the order they are read.
    // If it does not start, the address stays empty, and the test checks for that.
    PrivateBus() {
        std::FILE* out = ::popen("dbus-daemon --session --fork --print-address=1 --print-pid=1", "r");
        if (!out) {
            return;
        }
        char line[512];
        if (std::fgets(line, sizeof line, out)) {
            address_ = Trim(line);
        }
        if (std::fgets(line, sizeof line, out)) {
            pid_ = std::stoi(line);
        }
        ::pclose(out);
    }
    ~PrivateBus() {
        // The guard matters: kill with -1 would signal every process the user may signal.
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
        }
    }
    const std::string& address() const { return address_; }

private:
    // fgets keeps the line break, which would otherwise become part of the bus address.
    static std::string Trim(std::string s) {
        while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) {
            s.pop_back();
        }
        return s;
    }
    std::string address_;
    pid_t pid_ = -1;
};

// Owns the notification service's name on the bus and records every Notify it answers.
class FakeNotificationServer {
public:
    struct Call {
        std::string app, summary, body;
        dbus_int32_t expire = 0;
    };

    // Opens a private connection, because libdbus lets only those be closed by their user, and
    // registers it before asking for the name, as the bus requires. On any failure ready_ stays
    // false and no thread starts; the destructor copes with both states.
    explicit FakeNotificationServer(const std::string& address) {
        DBusError error;
        dbus_error_init(&error);
        conn_ = dbus_connection_open_private(address.c_str(), &error);
        if (!conn_ || !dbus_bus_register(conn_, &error) ||
            dbus_bus_request_name(conn_, FreedesktopNotifications::kService, DBUS_NAME_FLAG_DO_NOT_QUEUE,
                                  &error) != DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER) {
            dbus_error_free(&error);
            return;
        }
        ready_ = true;
        // Started last, in the body, when the connection is set up and the members declared after
        // thread_ exist too.
        thread_ = std::thread([this] { Serve(); });
    }
    // The thread must be joined before the connection is closed, since Serve uses it. The loop
    // sees stop_ after a wait of about 20 ms at most.
    ~FakeNotificationServer() {
        stop_ = true;
        if (thread_.joinable()) {
            thread_.join();
        }
        if (conn_) {
            dbus_connection_close(conn_);
            dbus_connection_unref(conn_);
        }
    }
    bool ready() const { return ready_; }
    std::vector<Call> Calls() {
        std::lock_guard lock(mutex_);
        return calls_;
    }

private:
    void Serve() {
        while (!stop_) {
            dbus_connection_read_write(conn_, 20);
            // One read can bring several messages, so the queue is drained before the next wait. A
            // popped message belongs to the caller and is released below, whether it was a Notify
            // or not.
            while (DBusMessage* m = dbus_connection_pop_message(conn_)) {
                // The second argument is the interface; the service uses the same string for its
                // interface and its bus name.
                if (dbus_message_is_method_call(m, FreedesktopNotifications::kService, "Notify")) {
                    // Recorded before the reply goes out, so a client that has its reply finds the
                    // call in Calls() without waiting.
                    Record(m);
                    DBusMessage* reply = dbus_message_new_method_return(m);
                    const dbus_uint32_t id = 7;
                    dbus_message_append_args(reply, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID);
                    dbus_connection_send(conn_, reply, nullptr);
                    // Sending only queues the reply; the flush writes it out while the client
                    // waits.
                    dbus_connection_flush(conn_);
                    dbus_message_unref(reply);
                }
                dbus_message_unref(m);
            }
        }
    }
    // Walks the arguments of Notify by position: 0 is the app name, 3 the summary, 4 the body and
    // 7 the timeout. A string at another place, such as the icon at 2, is passed over, and an
    // array counts as one step.
    void Record(DBusMessage* m) {
        Call call;
        DBusMessageIter it;
        dbus_message_iter_init(m, &it);
        int index = 0;
        do {
            const int type = dbus_message_iter_get_arg_type(&it);
            if (type == DBUS_TYPE_STRING) {
                const char* text = nullptr;
                // The pointer leads into the message, so the text is copied into the call before
                // the message is released.
                dbus_message_iter_get_basic(&it, &text);
                if (index == 0) {
                    call.app = text;
                } else if (index == 3) {
                    call.summary = text;
                } else if (index == 4) {
                    call.body = text;
                }
            } else if (type == DBUS_TYPE_INT32 && index == 7) {
                dbus_message_iter_get_basic(&it, &call.expire);
            }
            ++index;
        } while (dbus_message_iter_next(&it));
        std::lock_guard lock(mutex_);
        calls_.push_back(call);
    }

    DBusConnection* conn_ = nullptr;
    bool ready_ = false;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    std::mutex mutex_;
    std::vector<Call> calls_;
};

TEST(FreedesktopNotificationsTest, NotifyReachesTheServiceOnThePrivateSessionBus) {
    PrivateBus bus;
    ASSERT_FALSE(bus.address().empty()) << "dbus-daemon did not start";
    FreedesktopNotifications display("Korvane", bus.address());
    // Nobody owns the service's name yet.
    EXPECT_FALSE(display.Show("Korvane", "no server"));
    EXPECT_FALSE(display.lastError().empty());

    // The same display is used again after its failed Show, so an earlier failure must not stop it
    // from reaching a service that appears later.
    FakeNotificationServer server(bus.address());
    ASSERT_TRUE(server.ready());
    EXPECT_TRUE(display.Show("Korvane", "Your lives are full!")) << display.lastError();
    const auto calls = server.Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].app, "Korvane");
    EXPECT_EQ(calls[0].summary, "Korvane");
    EXPECT_EQ(calls[0].body, "Your lives are full!");
    // A timeout of -1 leaves it to the service how long the notification stays.
    EXPECT_EQ(calls[0].expire, -1);
    // Text that is not UTF-8 is refused before it reaches the bus.
    EXPECT_FALSE(display.Show("Korvane", std::string("bad \xff text")));
    EXPECT_EQ(server.Calls().size(), 1u);
}

TEST(FreedesktopNotificationsTest, NoBusIsAFailureNotACrash) {
    FreedesktopNotifications display("Korvane", "unix:path=/nonexistent/bus");
    EXPECT_FALSE(display.Show("Korvane", "nobody listens"));
    EXPECT_NE(display.lastError().find("no session bus"), std::string::npos);
}

}  // namespace
