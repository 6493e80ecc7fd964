#pragma once

#include <atomic>
#include <functional>
#include <future>
#include <mutex>
#include <string>

#include "engine/serial/Tables.h"

namespace game {

// Counts per operation name how often an action has run across launches, so it can run once or at most
// n times in the life of the installation. The counts live in "once.dat".
class RememberOperation {
public:
    using Action = std::function<void()>;

    // Sets the file under the data folder and reads it, once per run.
    static void Init();
    static void Init(const std::string& folder);
    static void DoOnce(const std::string& operationName, const Action& operation);
    static void DoNTimes(const std::string& operationName, const Action& operation, int n);
    // -1 before Init, 0 for a name never counted.
    static int DoneCount(const std::string& operationName);
    static void RemoveAllData();
    static void Load();
    // Writes the counts now on the calling thread (the workers call it after every change).
    static void Save();
    // Waits for the queued writes (tests and shutdown).
    static void WaitForPendingWrites();
    // Forgets the file and the counts, as a new process would start (tests).
    static void Reset();

private:
    static void QueueSave();

    static inline std::string _path;
    static inline engine::nrbf::StringTable doneOnce;
    static inline std::atomic<bool> _loaded{false};
    // An unreadable file that could not be moved aside: never written over (guarded by the write lock).
    static inline bool keepFile_ = false;
    static inline std::mutex tableLock;
    static inline std::mutex pendingLock;
    static inline std::vector<std::future<void>> pending;
};

}  // namespace game
