/*
 * Keeps a string-keyed table in memory and hands its serialized bytes to a save loop. Construction
 * builds the loop and then loads the file, with a backup path beside it; from then on reads and
 * changes touch only the table. Setting a value marks the loop dirty, and the loop calls back into
 * Snapshot for the bytes that go to SimpleFileHelper. A load that asks for the files to be kept
 * blocks the loop.
 */
#include "game/services/persistence/HashtableSaver.h"

#include <filesystem>

#include "game/framework/Constants.h"
#include "game/framework/datastore/DataService.h"
#include "game/framework/datastore/SaveLoop.h"
#include "game/framework/datastore/StoreFileLoader.h"
#include "game/framework/datastore/StoredTypes.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/services/persistence/SimpleFileHelper.h"

namespace game {

using engine::nrbf::Value;

HashtableSaver::HashtableSaver(const std::string& fileName)
    : HashtableSaver(Constants::PersistentDataPath(), fileName) {}

HashtableSaver::HashtableSaver(const std::string& folder, const std::string& fileName)
    : filePath_((std::filesystem::path(folder) / fileName).string()) {
    // The loop must exist before LoadData runs, since LoadData may call Block on it. The write
    // hook captures its own copy of the path, so it needs no access to this object; the snapshot
    // hook does use this object.
    loop_ = std::make_unique<SaveLoop>(
        SaveLoop::Hooks{"DataPersister", kSaveInterval, [this] { return Snapshot(); },
                        [path = filePath_](const std::vector<std::uint8_t>& bytes) {
                            return SimpleFileHelper::Save(path, bytes);
                        }});
    LoadData();
}

// Members are destroyed in reverse order of declaration, so loop_ goes first, while the table its
// snapshot hook reads is still alive. Keep loop_ declared last. By then a subclass is already
// gone, so its BeforeSnapshot can no longer be reached from here.
HashtableSaver::~HashtableSaver() = default;

void HashtableSaver::LoadData() {
    if (loaded_) {
        return;
    }
    std::lock_guard lock(DataService::GetWriteLock());
    dataCache_.clear();
    // Returns the error text on failure and an empty string on success. The table is assigned only
    // after both the read and the conversion succeed, so a failed parse leaves no half-filled
    // table.
    auto parse = [this](std::vector<std::uint8_t> bytes, std::vector<engine::nrbf::SkippedEntry>& skipped) {
        auto root = StoredTypes::Reader().Read(bytes, skipped);
        if (!root) {
            return root.error().ToString();
        }
        auto table = engine::nrbf::StringTableFrom(*root);
        if (!table) {
            return table.error().ToString();
        }
        dataCache_ = std::move(table).value();
        return std::string();
    };
    auto outcome = StoreFileLoader::Load(filePath_, filePath_ + SimpleFileHelper::BACKUP_KEYWORD, parse,
                                         "SimpleFileHelper", "SimpleFileHelper Load");
    if (outcome.keepFiles) {
        loop_->Block(outcome.keepReason);
    }
    // Set whatever the outcome was, so a second call returns early instead of clearing changes
    // made in memory since the first.
    loaded_ = true;
}

bool HashtableSaver::HasKeyInCache(const std::string& key) const {
    return dataCache_.count(key) != 0;
}

Value HashtableSaver::GetValueFromCache(const std::string& key) const {
    // A missing key and a key that holds a null value give the same result; HasKeyInCache tells
    // them apart.
    auto it = dataCache_.find(key);
    return it == dataCache_.end() ? Value() : it->second;
}

void HashtableSaver::SetValueInCache(const std::string& key, Value value, bool) {
    dataCache_[key] = std::move(value);
    LogManager::Log("LastSaveLocation: {0}", std::vector<engine::FormatArg>{engine::FormatArg(key)},
                    LogLevel::Log);
    loop_->MarkDirty();
}

void HashtableSaver::RemoveKeyInCache(const std::string& key) {
    dataCache_.erase(key);
}

void HashtableSaver::ClearCache() {
    dataCache_.clear();
}

void HashtableSaver::SaveData() {
    loop_->MarkDirty();
}

std::optional<std::vector<std::uint8_t>> HashtableSaver::Snapshot() {
    // Must run before the table is serialized, or what a subclass puts in here would miss this
    // write.
    BeforeSnapshot();
    auto bytes = engine::nrbf::WriteStringTable(dataCache_);
    if (!bytes) {
        LogManager::Error(LogTags::IO, "SimpleFileHelper > Save Error: {0} ", bytes.error().ToString());
        // When the table cannot be serialized, the loop gets no bytes instead of a partial file.
        return std::nullopt;
    }
    return std::move(bytes).value();
}

void HashtableSaver::ForceSave() {
    loop_->ForceSave();
}

}  // namespace game
