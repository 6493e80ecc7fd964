#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/serial/Tables.h"
#include "game/framework/datastore/SaveLoop.h"

namespace game {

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
    bool SaveRequired() const { return loop_->SaveRequired(); }
    bool IsSaving() const { return loop_->IsSaving(); }
    void WaitForPendingWrite() { loop_->WaitForPendingWrite(); }

protected:
    // Called on the main thread right before a write's snapshot is taken, so a subclass can put into the
    // table what it holds elsewhere (records changed in place since their setter last ran).
    virtual void BeforeSnapshot() {}

private:
    std::optional<std::vector<std::uint8_t>> Snapshot();

    engine::nrbf::StringTable dataCache_;
    bool loaded_ = false;
    std::string filePath_;
    std::unique_ptr<SaveLoop> loop_;
};

}  // namespace game
