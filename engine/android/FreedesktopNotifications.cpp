/*
 * Shows a notification by sending one D-Bus method call and waiting for its reply. Show checks the
 * texts, opens a Connection for this call alone, lets AppendNotify fill in the arguments, then
 * blocks until a reply, an error or the timeout. Each return leaves lastError_ set to the reason
 * or cleared. Messages are unreferenced by hand, while the Connection closes itself when Show
 * returns.
 */
#include "engine/android/FreedesktopNotifications.h"

#include <dbus/dbus.h>

#include <cstdint>
#include <utility>

namespace engine {

namespace {

// A private connection, closed and released when it goes.
class Connection {
public:
    // Leaves conn_ null on failure, which Show detects through get(). dbus_bus_get_private also
    // registers with the bus; a connection opened by address needs that as a second step, and is
    // released if it fails.
    Connection(const std::string& address, DBusError* error) {
        if (address.empty()) {
            conn_ = dbus_bus_get_private(DBUS_BUS_SESSION, error);
            return;
        }
        conn_ = dbus_connection_open_private(address.c_str(), error);
        if (conn_ && !dbus_bus_register(conn_, error)) {
            Release();
        }
    }
    ~Connection() { Release(); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    DBusConnection* get() const { return conn_; }

private:
    // libdbus requires a private connection to be closed before its last reference is dropped.
    // Clearing conn_ keeps the destructor from releasing it again after a failed registration.
    void Release() {
        if (conn_) {
            dbus_connection_close(conn_);
            dbus_connection_unref(conn_);
            conn_ = nullptr;
        }
    }
    DBusConnection* conn_ = nullptr;
};

// The order of the appends forms the signature "susssasa{sv}i" that Notify takes, so none may be
// moved or left out. Returns false at the first append that fails, and the caller then drops the
// message.
bool AppendNotify(DBusMessage* msg, const char* app, const char* summary, const char* body) {
    DBusMessageIter args;
    DBusMessageIter inner;
    dbus_message_iter_init_append(msg, &args);
    // Zero asks for a new notification rather than the replacement of an earlier one.
    const dbus_uint32_t replaces = 0;
    const char* icon = "";
    const dbus_int32_t expire = -1;  // the server's default
    bool ok = dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &app) &&
              dbus_message_iter_append_basic(&args, DBUS_TYPE_UINT32, &replaces) &&
              dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &icon) &&
              dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &summary) &&
              dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &body);
    // No actions, no hints.
    ok = ok && dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "s", &inner) &&
         dbus_message_iter_close_container(&args, &inner);
    // Even an empty array is opened and closed, because its type must appear in the signature.
    ok = ok && dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sv}", &inner) &&
         dbus_message_iter_close_container(&args, &inner);
    return ok && dbus_message_iter_append_basic(&args, DBUS_TYPE_INT32, &expire);
}

}  // namespace

FreedesktopNotifications::FreedesktopNotifications(std::string appName, std::string busAddress)
    : appName_(std::move(appName)), busAddress_(std::move(busAddress)) {}

bool FreedesktopNotifications::Show(const std::string& title, const std::string& message) {
    // libdbus refuses (or aborts on) text that is not UTF-8.
    if (!dbus_validate_utf8(appName_.c_str(), nullptr) || !dbus_validate_utf8(title.c_str(), nullptr) ||
        !dbus_validate_utf8(message.c_str(), nullptr)) {
        lastError_ = "the notification text is not UTF-8";
        return false;
    }
    DBusError error;
    dbus_error_init(&error);
    Connection conn(busAddress_, &error);
    if (!conn.get()) {
        lastError_ =
            std::string("no session bus: ") + (dbus_error_is_set(&error) ? error.message : "unknown");
        dbus_error_free(&error);
        return false;
    }
    DBusMessage* msg = dbus_message_new_method_call(kService, kPath, kService, kMethod);
    if (!msg || !AppendNotify(msg, appName_.c_str(), title.c_str(), message.c_str())) {
        if (msg) {
            dbus_message_unref(msg);
        }
        lastError_ = "out of memory building the notification";
        return false;
    }
    // Holds the calling thread for up to kReplyTimeoutMs. An error reply also comes back as null,
    // with its text in error.
    DBusMessage* reply = dbus_connection_send_with_reply_and_block(conn.get(), msg, kReplyTimeoutMs, &error);
    dbus_message_unref(msg);
    if (!reply) {
        lastError_ = std::string("the notification service did not answer: ") +
                     (dbus_error_is_set(&error) ? error.message : "unknown");
        dbus_error_free(&error);
        return false;
    }
    dbus_message_unref(reply);
    lastError_.clear();
    return true;
}

}  // namespace engine
