#pragma once

#include <atomic>
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tools/devbackend/core/StorePackages.h"

namespace devbackend {

// What the stand-in does to the next replies when told to.
enum class Fault {
    None,
    Delay,                 // answers after the given delay (past the client's time-out)
    Drop,                  // closes the connection in the middle of the reply
    Http500,               // HTTP 500
    EmptyBody,             // 200 with no body
    NotJson,               // 200 with a body that is not JSON
    ObjectInsteadOfArray,  // one reply object instead of the array
    UnknownIds,            // ids that match no command
    RepeatedIds,           // every reply twice
    MissingIds,            // replies without "id"
    Reordered,             // replies in reverse order
    MissingMembers,        // replies without "result"
    WrongTypes,            // every member of every result of another JSON kind
    InvalidToken,          // every command refused with "Invalid token."
};

// A local stand-in of the game's web backend: the signed form POST on "/vededizedu/", the commands
// the game sends, per-user state in SQLite, the load-balancer cookie, and faults on request. It serves
// plain HTTP and binds to loopback only.
class DevBackend {
public:
    // The largest form body read; a larger one gets 413. The game's largest, a start-up batch with a
    // sync of all 200 levels, is some 25 KB form-encoded: this leaves room and still bounds a request.
    static constexpr std::size_t kMaxFormBytes = 256 * 1024;

    struct Options {
        std::string database = ":memory:";
        std::string signingKey;
        std::string appId = "0212987237";
        // The nickname word list ("Config/bad_words" of the assets); empty: no word is refused.
        std::string badWordsFile;
        // The folder of the meta-game default tables ("DailyCheckIn.json", ...) that the table requests
        // answer with; empty, or a table missing there: the reply's "ballInfos" is empty.
        std::string tablesFolder;
    };
    struct Response {
        int status = 200;
        std::string body;
        std::vector<std::pair<std::string, std::string>> headers;
        bool drop = false;
    };

    explicit DevBackend(Options options);
    ~DevBackend();
    DevBackend(const DevBackend&) = delete;
    DevBackend& operator=(const DevBackend&) = delete;

    // Listens on 127.0.0.1 (port 0: any free port) on a thread of its own; returns the port, or -1.
    int Start(int port = 0);
    void Stop();
    int Port() const { return port_; }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }

    // The next `times` requests (-1: all until cleared) get the fault.
    void InjectFault(Fault fault, int times = 1, int delayMilliseconds = 0);
    void ClearFaults();
    void SetServerTimeOffset(int seconds);
    // Whether the leaderboard names the player's location, or answers "0" for none.
    void SetUserLocationKnown(bool known);
    // What "get_and_products" answers from now on (the built-in packages by default).
    void SetStoreScreens(StoreScreens screens);

    // One request as the HTTP layer hands it over: the form fields and the "cookie" header.
    Response Handle(const std::map<std::string, std::string>& form, const std::string& cookie);

    // What tests look at.
    int RequestCount() const { return requests_.load(); }
    int CookieReturnedCount() const { return cookiesBack_.load(); }
    std::vector<std::string> CommandsSeen() const;
    int UserCount();
    std::optional<std::string> NickOf(int userId);
    int NickChanges(int userId);
    std::map<int, std::pair<int, int>> LevelsOf(int userId);
    std::map<int, int> InventoryOf(int userId);
    std::string TokenOf(int userId);

    static std::optional<Fault> FaultFromName(const std::string& name);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::thread thread_;
    int port_ = -1;
    std::atomic<int> requests_{0};
    std::atomic<int> cookiesBack_{0};
};

}  // namespace devbackend
