#pragma once

#include <atomic>
#include <future>
#include <memory>
#include <optional>
#include <string>

#include "engine/serial/Tables.h"
#include "game/framework/datastore/SaveLoop.h"

namespace game {

class Task;

// The main save file under the typed accessors: a string-keyed table held in memory on the main
// thread, loaded once, marked dirty on every change and written by a save loop of application lifetime
// on a worker, at most once every 1.1 s (real time) once the run's first save was triggered.
class HashtableSaver {
public:
    static constexpr float kSaveInterval = 1.1f;

    // The file under the persistent data folder.
    explicit HashtableSaver(const std::string& fileName);
    HashtableSaver(const std::string& folder, const std::string& fileName);
    virtual ~HashtableSaver();
    HashtableSaver(const HashtableSaver&) = delete;
    HashtableSaver& operator=(const HashtableSaver&) = delete;

    void LoadData();
    bool HasKeyInCache(const std::string& key) const;
    // The stored value, or a null value.
    engine::nrbf::Value GetValueFromCache(const std::string& key) const;
    // Stores the value and marks a change pending; `save` has no effect (the loop writes).
    void SetValueInCache(const std::string& key, engine::nrbf::Value value, bool save = false);
    void RemoveKeyInCache(const std::string& key);
    void ClearCache();
    void SaveData();
    virtual void ForceSave();

    const std::string& FilePath() const { return filePath_; }
    const engine::nrbf::StringTable& dataCache() const { return dataCache_; }
    bool SaveRequired() const { return state_->saveRequired.load(); }
    bool IsSaving() const { return state_->isSaving.load(); }
    void WaitForPendingWrite();

protected:
    // Called on the main thread right before a write's snapshot is taken, so a subclass can put into the
    // table what it holds elsewhere (records changed in place since their setter last ran).
    virtual void BeforeSnapshot() {}

private:
    struct SaveState {
        std::atomic<bool> saveRequired{false};
        std::atomic<bool> isSaving{false};
    };

    void SaveLoopPass();
    std::optional<std::vector<std::uint8_t>> Snapshot() const;

    engine::nrbf::StringTable dataCache_;
    bool loaded_ = false;
    std::string filePath_;
    std::shared_ptr<SaveState> state_ = std::make_shared<SaveState>();
    std::shared_ptr<SaveLoopContext> loop_ = std::make_shared<SaveLoopContext>();
    std::future<void> pendingWrite_;
    std::unique_ptr<Task> saveLoop_;
};

}  // namespace game
