#include "game/services/persistence/HashtableSaver.h"

#include <filesystem>

#include "game/framework/Constants.h"
#include "game/framework/datastore/DataService.h"
#include "game/framework/datastore/FirstSaveGate.h"
#include "game/framework/datastore/SaveLoop.h"
#include "game/framework/datastore/SaveWorkers.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/framework/tasks/Task.h"
#include "game/services/persistence/SimpleFileHelper.h"

namespace game {

using engine::nrbf::Value;

namespace {
bool WriteLocked(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::lock_guard lock(DataService::GetWriteLock());
    if (DataService::PreventSave()) {
        return true;
    }
    return SimpleFileHelper::Save(path, bytes);
}
}  // namespace

HashtableSaver::HashtableSaver(const std::string& fileName)
    : HashtableSaver(Constants::PersistentDataPath(), fileName) {}

HashtableSaver::HashtableSaver(const std::string& folder, const std::string& fileName)
    : filePath_((std::filesystem::path(folder) / fileName).string()) {
    LoadData();
    loop_->pass = [this] { SaveLoopPass(); };
    loop_->interval = kSaveInterval;
    // Passed as a named value: g++ 12 destroys a temporary coroutine argument twice.
    std::shared_ptr<SaveLoopContext> context = loop_;
    saveLoop_ = std::make_unique<Task>(SaveLoop(context), true, LifeTime::App, 0.f);
}

HashtableSaver::~HashtableSaver() {
    loop_->alive = false;
    if (saveLoop_) {
        saveLoop_->Stop();
    }
    WaitForPendingWrite();
}

void HashtableSaver::LoadData() {
    if (loaded_) {
        return;
    }
    std::lock_guard lock(DataService::GetWriteLock());
    auto root = SimpleFileHelper::Load(filePath_, true);
    dataCache_.clear();
    if (root) {
        auto table = engine::nrbf::StringTableFrom(*root);
        if (table) {
            dataCache_ = std::move(table).value();
        } else if (!root->IsNull()) {
            LogManager::Error(LogTags::IO, "SimpleFileHelper > Load Error: {0} ", table.error().ToString());
        }
    }
    loaded_ = true;
}

bool HashtableSaver::HasKeyInCache(const std::string& key) const {
    return dataCache_.count(key) != 0;
}

Value HashtableSaver::GetValueFromCache(const std::string& key) const {
    auto it = dataCache_.find(key);
    return it == dataCache_.end() ? Value() : it->second;
}

void HashtableSaver::SetValueInCache(const std::string& key, Value value, bool) {
    dataCache_[key] = std::move(value);
    LogManager::Log("LastSaveLocation: {0}", std::vector<engine::FormatArg>{engine::FormatArg(key)},
                    LogLevel::Log);
    state_->saveRequired = true;
}

void HashtableSaver::RemoveKeyInCache(const std::string& key) {
    dataCache_.erase(key);
}

void HashtableSaver::ClearCache() {
    dataCache_.clear();
}

void HashtableSaver::SaveData() {
    state_->saveRequired = true;
}

std::optional<std::vector<std::uint8_t>> HashtableSaver::Snapshot() const {
    auto bytes = engine::nrbf::WriteStringTable(dataCache_);
    if (!bytes) {
        LogManager::Error(LogTags::IO, "SimpleFileHelper > Save Error: {0} ", bytes.error().ToString());
        return std::nullopt;
    }
    return std::move(bytes).value();
}

void HashtableSaver::SaveLoopPass() {
    if (!state_->saveRequired || state_->isSaving) {
        return;
    }
    LogManager::Debug(LogTags::IO, "DataPersister > Save is Called!");
    BeforeSnapshot();
    state_->saveRequired = false;
    auto snapshot = Snapshot();
    if (!snapshot) {
        return;
    }
    state_->isSaving = true;
    auto state = state_;
    pendingWrite_ = SaveWorkers::Run([state, path = filePath_, bytes = std::move(*snapshot)] {
        if (!WriteLocked(path, bytes)) {
            state->saveRequired = true;  // retried on the next pass
        }
        state->isSaving = false;
    });
}

void HashtableSaver::WaitForPendingWrite() {
    if (pendingWrite_.valid()) {
        pendingWrite_.wait();
    }
}

void HashtableSaver::ForceSave() {
    if (!FirstSaveGate::IsOpen() || !state_->saveRequired) {
        return;
    }
    // A write under way holds an older snapshot: let it end, then write the newest state.
    WaitForPendingWrite();
    LogManager::Debug(LogTags::IO, "DataPersister > Force Save is Called!");
    BeforeSnapshot();
    auto snapshot = Snapshot();
    if (!snapshot) {
        return;
    }
    state_->isSaving = true;
    WriteLocked(filePath_, *snapshot);
    state_->isSaving = false;
    // The pending mark stays: the loop writes once more on its next pass.
}

}  // namespace game
