#include "game/framework/datastore/DataService.h"

#include <filesystem>

#include "engine/core/StaticReset.h"
#include "engine/io/DataFolderLock.h"
#include "engine/io/Files.h"
#include "game/framework/Constants.h"
#include "game/framework/datastore/FileIoHelper.h"
#include "game/framework/datastore/SaveLoop.h"
#include "game/framework/datastore/StoreFileLoader.h"
#include "game/framework/datastore/StoredTypes.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/framework/prefs/StoredPrefs.h"
#include "game/framework/settings/BuildSettings.h"
#include "game/framework/utils/ResetLayer.h"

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

namespace {
// The store GetInstance made, if it made one.
std::unique_ptr<DataService>& Owned() {
    static std::unique_ptr<DataService> owned;
    return owned;
}
}  // namespace

IDataService& DataService::GetInstance() {
    if (!_instance) {
        Owned() = std::make_unique<DataService>(Constants::PersistentDataPath());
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
    {
        // Every write holds the lock, so no temporary file found under it belongs to a live write.
        std::lock_guard lock(writeLock);
        RemoveStaleTemporaryFiles(folder_);
    }
    loop_ = std::make_unique<SaveLoop>(
        SaveLoop::Hooks{"DataService", kSaveInterval, [this] { return Snapshot(); },
                        [path = _clearFilePath](const std::vector<std::uint8_t>& bytes) {
                            return FileIoHelper::Instance().SaveClear(path, bytes);
                        }});
    Load();
}

DataService::~DataService() {
    loop_.reset();
    if (_instance == this) {
        _instance = nullptr;
    }
}

void DataService::Load() {
    if (!_values.empty()) {
        return;
    }
    std::lock_guard lock(writeLock);
    const auto& keyType = StoredTypes::DataStoreKeyType();
    auto parse = [&](std::vector<std::uint8_t> bytes, std::vector<engine::nrbf::SkippedEntry>& skipped) {
        auto root = FileIoHelper::Instance().DeserializeFromClearBytes(std::move(bytes), skipped);
        if (!root) {
            return root.error().ToString();
        }
        auto table = engine::nrbf::EnumTableFrom(*root, keyType);
        if (!table) {
            return table.error().ToString();
        }
        _values = std::move(table).value();
        return std::string();
    };
    auto outcome = StoreFileLoader::Load(_clearFilePath, _clearFilePath + ".old", parse, "FileIoHelper",
                                         "DeserializeFromClearBytes");
    if (outcome.keepFiles) {
        loop_->Block(outcome.keepReason);
    }
    if (!_values.empty()) {
        return;
    }
    // An empty current table falls back to the legacy store, which is only ever read.
    auto legacy = FileIoHelper::Instance().LoadFromEncryptedPath(_encryptedFilePath, true);
    if (!legacy) {
        return;
    }
    auto table = engine::nrbf::EnumTableFrom(*legacy, keyType);
    if (!table) {
        LogManager::Error(LogTags::IO, "DataService > Stored table is not readable: {0}",
                          table.error().ToString());
        return;
    }
    _values = std::move(table).value();
}

void DataService::Save() {
    loop_->MarkDirty();
}

void DataService::SetValue(DataStoreKey key, Value value) {
    _values[static_cast<std::int64_t>(key)] = std::move(value);
    // Every change reaches the disk through the loop, also when a caller forgets Save.
    Save();
}

Value DataService::GetValue(DataStoreKey key) {
    auto it = _values.find(static_cast<std::int64_t>(key));
    return it == _values.end() ? Value() : it->second;
}

void DataService::Remove(DataStoreKey key) {
    {
        std::lock_guard lock(writeLock);
        _values.erase(static_cast<std::int64_t>(key));
    }
    Save();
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

void DataService::ForceSave() {
    loop_->ForceSave();
}

void DataService::RemoveStaleTemporaryFiles(const std::string& folder) {
    int removed = 0;
    for (const auto& name : KnownFileNames()) {
        removed += engine::io::RemoveStaleTemporaryFiles(fs::path(folder) / name);
    }
    if (removed > 0) {
        LogManager::Warning(LogTags::IO,
                            "DataService > Removed {0} temporary files left by an interrupted save",
                            static_cast<std::int64_t>(removed));
    }
}

void DataService::WipeFiles(const std::string& folder) {
    if (folder.empty() || !fs::path(folder).is_absolute()) {
        LogManager::Error(LogTags::IO, "DataService > Refusing to wipe files of the folder \"{0}\"", folder);
        return;
    }
    // Every file of the folder but the logs: the stores, their backups and set-aside copies, the
    // preferences, the protected values and their key, the device id. Sub-folders ("temp/") stay, and
    // so do the machine's settings override, which holds no player data, and the running game's lock
    // of the folder.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        std::error_code typeError;
        if (!entry.is_regular_file(typeError) && !entry.is_symlink(typeError)) {
            continue;
        }
        if (name.ends_with("log") || name == BuildSettings::kOverrideFileName ||
            name == engine::DataFolderLock::kFileName) {
            continue;
        }
        std::error_code removeError;
        fs::remove(entry.path(), removeError);
        if (removeError) {
            LogManager::Error(LogTags::IO, "DataService > Could not delete {0}: {1}", name,
                              removeError.message());
        }
    }
    if (ec) {
        LogManager::Error(LogTags::IO, "DataService > Could not list the data folder: {0}", ec.message());
    }
}

void DataService::RemoveAllAndPreventSave() {
    DataService* store = _instance;
    {
        std::lock_guard lock(writeLock);
        preventSave = true;
        if (store) {
            store->_values.clear();
        }
        // The secrets and preferences go from memory too, so nothing reads them back in this run.
        StoredPrefs::DeleteAll();
        WipeFiles(store ? store->folder_ : Constants::PersistentDataPath());
    }
    // Nothing written after the wipe brings a preference or a secret back to the disk.
    StoredPrefs::Seal();
}

void DataService::StartNewRun() {
    preventSave = false;
}

namespace {
// The store made by GetInstance goes (its loop finishes a write under way first); writes are allowed
// again, as in a new launch.
const bool registered = engine::StaticReset::Register(ResetLayer::Framework, "DataService", [] {
    Owned().reset();
    DataService::StartNewRun();
});
}  // namespace

}  // namespace game
