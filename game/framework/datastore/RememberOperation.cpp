/*
 * Counts how often each named action was performed, skips it once the count reaches its limit, and
 * keeps the counts in "once.dat". Init sets the path and loads the table; performing an action
 * raises its count in memory and queues a write on a worker. File access takes the store's write
 * lock and the table has its own lock; where both are held, the file lock comes first, and new
 * code must keep that order to avoid a deadlock.
 */
#include "game/framework/datastore/RememberOperation.h"

#include <filesystem>

#include "engine/core/StaticReset.h"
#include "engine/io/Files.h"
#include "game/framework/Constants.h"
#include "game/framework/crash/CrashReports.h"
#include "game/framework/datastore/DataService.h"
#include "game/framework/datastore/SaveWorkers.h"
#include "game/framework/datastore/StoredTypes.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/framework/utils/ResetLayer.h"

namespace game {

namespace fs = std::filesystem;

void RememberOperation::Init() {
    Init(Constants::PersistentDataPath());
}

void RememberOperation::Init(const std::string& folder) {
    // A second Init is ignored, even for another folder, until Reset clears the path.
    if (!_path.empty()) {
        return;
    }
    _path = (fs::path(folder) / "once.dat").string();
    Load();
}

// The table is built in a local and swapped in under its lock, so other threads see either the old
// counts or the complete new ones. A missing file gives an empty table.
void RememberOperation::Load() {
    std::lock_guard fileLock(DataService::GetWriteLock());
    engine::nrbf::StringTable table;
    std::error_code ec;
    if (fs::exists(_path, ec)) {
        try {
            auto bytes = engine::io::ReadFileBytes(_path);
            if (!bytes) {
                throw std::runtime_error(bytes.error);
            }
            auto read = engine::nrbf::ReadStringTable(bytes.value, StoredTypes::Reader());
            if (!read) {
                throw std::runtime_error(read.error().ToString());
            }
            // Later code dereferences AsInt32 without a check, so one count of another type
            // rejects the whole file here.
            for (auto& [name, count] : *read) {
                if (!count.AsInt32()) {
                    throw std::runtime_error("count of \"" + name + "\" is not an Int32");
                }
            }
            table = std::move(read).value();
        } catch (const std::exception& e) {
            table.clear();
            CrashReports::Record("Remember Operation Load", "", e.what());
            LogManager::Error(LogTags::IO, "Remember Operation > Load Error: {0} ", e.what());
            // Kept, as the other stores keep theirs: the next count must not write over it.
            auto aside = engine::io::SetFileAside(_path, "corrupt");
            if (aside) {
                LogManager::Error(LogTags::IO, "Remember Operation > The unreadable file is kept as {0}",
                                  aside.value.string());
            } else {
                // Save returns early while this is set, so counts then live in memory alone until
                // Reset.
                keepFile_ = true;
                LogManager::Error(LogTags::IO,
                                  "Remember Operation > The unreadable file stays and is not written: {0}",
                                  aside.error);
            }
        }
    }
    {
        std::lock_guard lock(tableLock);
        doneOnce = std::move(table);
    }
    _loaded = true;
}

void RememberOperation::DoOnce(const std::string& operationName, const Action& operation) {
    DoNTimes(operationName, operation, 1);
}

void RememberOperation::DoNTimes(const std::string& operationName, const Action& operation, int n) {
    if (_path.empty()) {
        LogManager::Warning(LogTags::IO, "Remember Operation > Not initliazed yet!");
        return;
    }
    if (!_loaded) {
        Load();
    }
    {
        std::lock_guard lock(tableLock);
        auto it = doneOnce.find(operationName);
        // With n = 3 and a stored count of 2, the action runs and the count becomes 3; the next
        // call finds 3 >= 3 and returns.
        if (it != doneOnce.end() && *it->second.AsInt32() >= n) {
            return;
        }
        if (it == doneOnce.end()) {
            LogManager::Warning(LogTags::IO, "Remember Operation > Perform:{0}", operationName);
            it = doneOnce.emplace(operationName, engine::nrbf::Value(std::int32_t{0})).first;
        }
        // Raised before the action runs, so an action that asks for its own name again finds
        // itself already counted.
        it->second = engine::nrbf::Value(*it->second.AsInt32() + 1);
    }
    // Runs outside the table lock, which is not recursive, so the action may call back into this
    // class. An empty action is still counted and saved.
    if (operation) {
        operation();  // an action that throws leaves the count raised and queues no write
    }
    QueueSave();
}

int RememberOperation::DoneCount(const std::string& operationName) {
    if (_path.empty()) {
        LogManager::Warning(LogTags::IO, "Remember Operation > Not initliazed yet!");
        // -1 means not initialised, as distinct from 0 for a name not yet performed.
        return -1;
    }
    if (!_loaded) {
        Load();
    }
    std::lock_guard lock(tableLock);
    auto it = doneOnce.find(operationName);
    return it == doneOnce.end() ? 0 : *it->second.AsInt32();
}

void RememberOperation::RemoveAllData() {
    {
        std::lock_guard lock(tableLock);
        doneOnce.clear();
    }
    QueueSave();
}

void RememberOperation::QueueSave() {
    auto done = SaveWorkers::Run([] { Save(); });
    std::lock_guard lock(pendingLock);
    // Drops the futures of finished writes without waiting, so the list does not grow with each
    // save.
    std::erase_if(pending, [](std::future<void>& f) {
        return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    pending.push_back(std::move(done));
}

void RememberOperation::Save() {
    std::lock_guard fileLock(DataService::GetWriteLock());
    // Checked under the write lock, because the wipe sets its flag under the same lock: a save
    // that was queued earlier then cannot recreate the file.
    if (DataService::PreventSave() || _path.empty() || keepFile_) {
        return;
    }
    engine::nrbf::StringTable copy;
    {
        std::lock_guard lock(tableLock);
        // Copying keeps the table lock short while serialising and writing go on. Each queued save
        // takes the table as it is now, so the order in which they run does not matter.
        copy = doneOnce;
    }
    auto bytes = engine::nrbf::WriteStringTable(copy);
    if (!bytes) {
        LogManager::Error(LogTags::IO, "Remember Operation > Save Error: {0} ", bytes.error().ToString());
        return;
    }
    // Written through a temporary file, so a crash mid-write cannot reset every count.
    auto written = engine::io::WriteFileAtomic(_path, *bytes);
    if (!written) {
        LogManager::Error(LogTags::IO, "Remember Operation > Save Error: {0} ", written.error);
    }
}

void RememberOperation::WaitForPendingWrites() {
    std::vector<std::future<void>> waiting;
    {
        std::lock_guard lock(pendingLock);
        // Taken out first so the waiting happens without the list's lock; saves queued meanwhile
        // are not waited for.
        waiting = std::move(pending);
        pending.clear();
    }
    for (auto& f : waiting) {
        f.wait();
    }
}

void RememberOperation::Reset() {
    // Must come before the write lock is taken: a queued Save needs that lock, so waiting while
    // holding it would deadlock.
    WaitForPendingWrites();
    std::lock_guard fileLock(DataService::GetWriteLock());
    keepFile_ = false;
    std::lock_guard lock(tableLock);
    _path.clear();
    doneOnce.clear();
    _loaded = false;
}

namespace {
const bool registered = engine::StaticReset::Register(ResetLayer::Framework, "RememberOperation",
                                                      [] { RememberOperation::Reset(); });
}  // namespace

}  // namespace game
