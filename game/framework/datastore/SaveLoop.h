#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game {

class Task;

// The background save of one store, shared by the framework store and the main save file. The store's
// table lives on the main thread; a pass of the loop (every `interval` real seconds, so a game paused at
// time scale 0 still saves) serialises it there and hands the bytes to a save worker, which writes them
// under DataService's write lock. Nothing is written before the run's first-save gate opens, after the
// run's wipe, or once the store found a file it could not move aside (Block).
class SaveLoop {
public:
    using Bytes = std::vector<std::uint8_t>;

    struct Hooks {
        std::string owner;  // "DataService", "DataPersister": the prefix of the log lines
        float interval = 1.f;
        // Main thread: the table as bytes; none when it cannot be serialised (logged by the hook).
        std::function<std::optional<Bytes>()> snapshot;
        // Any thread, under the write lock: writes the bytes as the store's file; false when it failed.
        std::function<bool(const Bytes&)> writeFile;
    };

    // Starts the loop as an application task.
    explicit SaveLoop(Hooks hooks);
    // Stops the loop and waits for a write under way.
    ~SaveLoop();
    SaveLoop(const SaveLoop&) = delete;
    SaveLoop& operator=(const SaveLoop&) = delete;

    // A change is pending: the next pass writes it.
    void MarkDirty() { state_->saveRequired = true; }
    bool SaveRequired() const { return state_->saveRequired.load(); }
    bool IsSaving() const { return state_->isSaving.load(); }
    void WaitForPendingWrite();
    // Writes the newest state now, on the calling thread, when the gate is open and a change is pending;
    // a write under way is waited for first (it holds an older snapshot). A failed write stays pending.
    void ForceSave();
    // From now on nothing is written (logged once): the store's file must be kept as it is.
    void Block(std::string why);

private:
    struct State {
        std::atomic<bool> saveRequired{false};
        std::atomic<bool> isSaving{false};
        std::atomic<bool> alive{true};
    };

    void Pass();
    bool CanWrite() const;
    // Serialises on this thread and clears the pending mark; none when the table cannot be written.
    std::optional<Bytes> TakeSnapshot();
    // One write under the lock, on a worker or the caller; ends the write under way, and keeps the change
    // pending when it failed.
    static void Write(State& state, const std::function<bool(const Bytes&)>& writeFile, const Bytes& bytes);

    Hooks hooks_;
    std::string blockedWhy_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
    std::future<void> pendingWrite_;
    std::unique_ptr<Task> task_;
};

}  // namespace game
