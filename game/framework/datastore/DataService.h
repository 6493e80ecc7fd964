#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/serial/Tables.h"
#include "game/framework/datastore/IDataService.h"
#include "game/framework/datastore/SaveLoop.h"

namespace game {

// The framework store on disk: the table lives in memory on the main thread; a save loop of
// application lifetime writes it to "tesso_common_clear.dat" on a worker at most once every 1.3 s
// (real time, so a paused game still saves) once the run's first save was triggered.
class DataService final : public IDataService {
public:
    static constexpr const char* EncryptedFileName = "tesso_common_encrypted.dat";
    static constexpr const char* ClearFileName = "tesso_common_clear.dat";
    static constexpr float kSaveInterval = 1.3f;

    // The one store of the process, on the persistent data folder, made on first use.
    static IDataService& GetInstance();
    // The lock around every file of the framework store, the main save file and the do-once registry.
    static std::mutex& GetWriteLock();
    // Wipes the store and its files and stops all writes for the rest of the run.
    static void RemoveAllAndPreventSave();
    static bool PreventSave() { return preventSave.load(); }
    // What a new launch starts from: writes allowed again (the wipe holds only for its own run).
    static void StartNewRun();

    // A store on folder (GetInstance uses the data folder); loads at once and starts its save loop.
    explicit DataService(std::string folder);
    ~DataService() override;
    DataService(const DataService&) = delete;
    DataService& operator=(const DataService&) = delete;

    void Save() override;
    void Load() override;
    void SetValue(DataStoreKey key, engine::nrbf::Value value) override;
    engine::nrbf::Value GetValue(DataStoreKey key) override;
    void RemoveAllData() override;
    void ForceSave() override;
    void Remove(DataStoreKey key) override;

    bool IsSaving() const { return loop_->IsSaving(); }
    bool SaveRequired() const { return loop_->SaveRequired(); }
    // Waits for a write under way on the worker (tests and shutdown).
    void WaitForPendingWrite() { loop_->WaitForPendingWrite(); }

    // Files of the framework and services that the wipe deletes; nothing else in the folder is touched.
    static const std::vector<std::string>& KnownFileNames();
    // Deletes what a write cut off by a crash left of the known files (the store does it when it is made,
    // the wipe too). Callers hold the write lock.
    static void RemoveStaleTemporaryFiles(const std::string& folder);

private:
    // Serialises the table on this thread; empty when it cannot be written (logged).
    std::optional<std::vector<std::uint8_t>> Snapshot();
    static void WipeFiles(const std::string& folder);

    static inline DataService* _instance = nullptr;
    static inline std::atomic<bool> preventSave{false};

    std::string folder_;
    std::string _encryptedFilePath;
    std::string _clearFilePath;
    engine::nrbf::EnumTable _values;
    std::unique_ptr<SaveLoop> loop_;
};

}  // namespace game
