#include "game/framework/datastore/DataService.h"

#include <filesystem>

#include "engine/routine/Routine.h"
#include "game/framework/Constants.h"
#include "game/framework/datastore/FileIoHelper.h"
#include "game/framework/datastore/SaveLoop.h"
#include "game/framework/datastore/SaveWorkers.h"
#include "game/framework/datastore/StoredTypes.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/framework/tasks/Task.h"

namespace game {

namespace fs = std::filesystem;
using engine::nrbf::Value;

namespace {
std::mutex writeLock;

}  // namespace

std::mutex& DataService::GetWriteLock() {
    return writeLock;
}

const std::vector<std::string>& DataService::KnownFileNames() {
    static const std::vector<std::string> names = {ClearFileName,     std::string(ClearFileName) + ".old",
                                                   EncryptedFileName, std::string(EncryptedFileName) + ".old",
                                                   "persist.dat",     "persist.dat.backup",
                                                   "once.dat"};
    return names;
}

IDataService& DataService::GetInstance() {
    if (!_instance) {
        static std::unique_ptr<DataService> owned;
        owned = std::make_unique<DataService>(Constants::PersistentDataPath());
    }
    return *_instance;
}

DataService::DataService(std::string folder) : folder_(std::move(folder)) {
    if (!_instance) {
        _instance = this;
    }
    StoredTypes::DataStoreKeyType();  // the key enum must be bound before anything is read
    _encryptedFilePath = (fs::path(folder_) / EncryptedFileName).string();
    _clearFilePath = (fs::path(folder_) / ClearFileName).string();
    Load();
    StartSaveLoop();
}

DataService::~DataService() {
    loop_->alive = false;
    if (saveLoop_) {
        saveLoop_->Stop();
    }
    WaitForPendingWrite();
    if (_instance == this) {
        _instance = nullptr;
    }
}

void DataService::StartSaveLoop() {
    loop_->pass = [this] { SaveLoopPass(); };
    loop_->interval = kSaveInterval;
    // Passed as a named value: g++ 12 destroys a temporary coroutine argument twice.
    std::shared_ptr<SaveLoopContext> context = loop_;
    saveLoop_ = std::make_unique<Task>(SaveLoop(context), true, LifeTime::App, 0.f);
}

void DataService::Load() {
    if (!_values.empty()) {
        return;
    }
    std::lock_guard lock(writeLock);
    const auto& keyType = StoredTypes::DataStoreKeyType();
    auto adopt = [&](const std::optional<Value>& root, bool requireEntries) -> bool {
        if (!root) {
            return false;
        }
        auto table = engine::nrbf::EnumTableFrom(*root, keyType);
        if (!table) {
            LogManager::Error(LogTags::IO, "DataService > Stored table is not readable: {0}",
                              table.error().ToString());
            return false;
        }
        if (requireEntries && table->empty()) {
            return false;
        }
        _values = std::move(table).value();
        return true;
    };
    auto& files = FileIoHelper::Instance();
    if (!adopt(files.LoadFromClearPath(_clearFilePath, true), true) &&
        !adopt(files.LoadFromEncryptedPath(_encryptedFilePath, true), false)) {
        _values.clear();
    }
}

void DataService::Save() {
    state_->saveRequired = true;
}

void DataService::SetValue(DataStoreKey key, Value value) {
    _values[static_cast<std::int64_t>(key)] = std::move(value);
}

Value DataService::GetValue(DataStoreKey key) {
    auto it = _values.find(static_cast<std::int64_t>(key));
    return it == _values.end() ? Value() : it->second;
}

void DataService::Remove(DataStoreKey key) {
    std::lock_guard lock(writeLock);
    _values.erase(static_cast<std::int64_t>(key));
}

void DataService::RemoveAllData() {
    _values.clear();
    // A wiped store must not come back from the legacy file at the next launch.
    {
        std::lock_guard lock(writeLock);
        std::error_code ec;
        fs::remove(_encryptedFilePath, ec);
        fs::remove(_encryptedFilePath + ".old", ec);
    }
    Save();
}

std::optional<std::vector<std::uint8_t>> DataService::Snapshot() {
    auto bytes = engine::nrbf::WriteEnumTable(StoredTypes::DataStoreKeyType(), _values);
    if (!bytes) {
        LogManager::Error(LogTags::IO, "FileIoHelper > Can not serialize: {0}", bytes.error().ToString());
        return std::nullopt;
    }
    return std::move(bytes).value();
}

bool DataService::WriteSnapshot(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::lock_guard lock(writeLock);
    if (preventSave) {
        return true;
    }
    return FileIoHelper::Instance().SaveClear(path, bytes);
}

void DataService::SaveLoopPass() {
    if (preventSave || state_->isSaving || !state_->saveRequired) {
        return;
    }
    LogManager::Debug(LogTags::IO, "DataService > Save is Called!");
    state_->saveRequired = false;
    auto snapshot = Snapshot();
    if (!snapshot) {
        return;  // the table itself cannot be written; retrying the same table would fail again
    }
    state_->isSaving = true;
    auto state = state_;
    pendingWrite_ = SaveWorkers::Run([state, path = _clearFilePath, bytes = std::move(*snapshot)] {
        if (!WriteSnapshot(path, bytes)) {
            state->saveRequired = true;  // keep the change for the next pass
        }
        state->isSaving = false;
    });
}

void DataService::WaitForPendingWrite() {
    if (pendingWrite_.valid()) {
        pendingWrite_.wait();
    }
}

void DataService::ForceSave() {
    if (preventSave) {
        return;
    }
    // A write under way holds an older snapshot: let it end, then write the newest state.
    WaitForPendingWrite();
    if (!state_->saveRequired) {
        return;
    }
    LogManager::Debug(LogTags::IO, "DataService > ForceSave is Called!");
    state_->saveRequired = false;
    auto snapshot = Snapshot();
    if (!snapshot) {
        return;
    }
    state_->isSaving = true;
    if (!WriteSnapshot(_clearFilePath, *snapshot)) {
        state_->saveRequired = true;
    }
    state_->isSaving = false;
}

void DataService::WipeFiles(const std::string& folder) {
    if (folder.empty() || !fs::path(folder).is_absolute()) {
        LogManager::Error(LogTags::IO, "DataService > Refusing to wipe files of the folder \"{0}\"", folder);
        return;
    }
    for (const auto& name : KnownFileNames()) {
        std::error_code ec;
        fs::remove(fs::path(folder) / name, ec);
        if (ec) {
            LogManager::Error(LogTags::IO, "DataService > Could not delete {0}: {1}", name, ec.message());
        }
    }
}

void DataService::RemoveAllAndPreventSave() {
    DataService* store = _instance;
    std::lock_guard lock(writeLock);
    preventSave = true;
    if (store) {
        store->_values.clear();
    }
    WipeFiles(store ? store->folder_ : Constants::PersistentDataPath());
}

void DataService::StartNewRun() {
    preventSave = false;
}

}  // namespace game
