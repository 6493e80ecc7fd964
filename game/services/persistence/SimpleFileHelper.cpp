#include "game/services/persistence/SimpleFileHelper.h"

#include <filesystem>

#include "engine/io/Files.h"
#include "engine/serial/Writer.h"
#include "game/framework/crash/CrashReports.h"
#include "game/framework/datastore/StoredTypes.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"

namespace game {

namespace fs = std::filesystem;

bool SimpleFileHelper::Save(const std::string& filePath, const engine::nrbf::Value& data) {
    auto bytes = engine::nrbf::Writer{}.Write(data);
    if (!bytes) {
        LogManager::Error(LogTags::IO, "SimpleFileHelper > Save Error: {0} ", bytes.error().ToString());
        return false;
    }
    return Save(filePath, *bytes);
}

bool SimpleFileHelper::Save(const std::string& filePath, const std::vector<std::uint8_t>& snapshot) {
    std::error_code ec;
    if (fs::exists(filePath, ec)) {
        auto copied = engine::io::CopyFile(filePath, filePath + BACKUP_KEYWORD);
        if (!copied) {
            LogManager::Error(LogTags::IO, "SimpleFileHelper > Couldn't backup the file: {0} ", copied.error);
        }
    }
    auto written = engine::io::WriteFileAtomic(filePath, snapshot);
    if (!written) {
        LogManager::Error(LogTags::IO, "SimpleFileHelper > Save Error: {0} ", written.error);
        return false;
    }
    LogManager::Debug(LogTags::IO, "SimpleFileHelper > Save file: {0} - bytes: {1}", filePath,
                      static_cast<std::int64_t>(snapshot.size()));
    return true;
}

std::optional<engine::nrbf::Value> SimpleFileHelper::Load(const std::string& filePath, bool tryBackup) {
    std::error_code ec;
    if (!fs::exists(filePath, ec)) {
        return tryBackup ? PromoteBackupFile(filePath) : std::nullopt;
    }
    std::string error;
    auto bytes = engine::io::ReadFileBytes(filePath);
    if (bytes) {
        auto value = StoredTypes::Reader().Read(bytes.value);
        if (value) {
            LogManager::Debug(LogTags::IO, "SimpleFileHelper > Load file: {0} - bytes: {1}", filePath,
                              static_cast<std::int64_t>(bytes.value.size()));
            return std::move(value).value();
        }
        error = value.error().ToString();
    } else {
        error = bytes.error;
    }
    CrashReports::Record("SimpleFileHelper Load", "Load Error", error);
    LogManager::Error(LogTags::IO, "SimpleFileHelper > Load Error: {0} ", error);
    return tryBackup ? PromoteBackupFile(filePath) : std::nullopt;
}

std::optional<engine::nrbf::Value> SimpleFileHelper::PromoteBackupFile(const std::string& filePath) {
    if (!OverwriteFileWithFile(filePath + BACKUP_KEYWORD, filePath)) {
        return std::nullopt;
    }
    LogManager::Debug(LogTags::IO, "SimpleFileHelper > Backup file is promoted: {0}", filePath);
    return Load(filePath, false);
}

bool SimpleFileHelper::OverwriteFileWithFile(const std::string& filePathBackup, const std::string& filePath) {
    std::error_code ec;
    if (!fs::exists(filePathBackup, ec)) {
        return false;
    }
    auto copied = engine::io::CopyFile(filePathBackup, filePath);
    if (!copied) {
        CrashReports::Record("SimpleFileHelper OverwriteFileWithFile", "Copy Backup Error", copied.error);
        LogManager::Error(LogTags::IO, "SimpleFileHelper > Copy Backup Error: {0} ", copied.error);
        return false;
    }
    return true;
}

}  // namespace game
