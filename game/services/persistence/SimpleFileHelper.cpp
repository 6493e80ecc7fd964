/*
 * Writes a saved object to disk in two stages. The Value overload turns the object into bytes and
 * passes them to the byte overload, which backs up the present file and then replaces it. Failures
 * are logged and come back as false, except a failed backup, which is logged only.
 */
#include "game/services/persistence/SimpleFileHelper.h"

#include <filesystem>

#include "engine/io/Files.h"
#include "engine/serial/Writer.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"

namespace game {

namespace fs = std::filesystem;

bool SimpleFileHelper::Save(const std::string& filePath, const engine::nrbf::Value& data) {
    auto bytes = engine::nrbf::Writer{}.Write(data);
    // Serialising comes first, so an object that cannot be written leaves both the file and its
    // backup as they were.
    if (!bytes) {
        LogManager::Error(LogTags::IO, "SimpleFileHelper > Save Error: {0} ", bytes.error().ToString());
        return false;
    }
    return Save(filePath, *bytes);
}

bool SimpleFileHelper::Save(const std::string& filePath, const std::vector<std::uint8_t>& snapshot) {
    std::error_code ec;
    // The error_code form reports a failed check as false instead of throwing; the backup is then
    // skipped and the write still tried.
    if (fs::exists(filePath, ec)) {
        // The copy has to precede the write, or the backup would hold the new bytes. For "a.dat"
        // it goes to "a.dat.backup". If it fails, saving goes on, since the new data matters more
        // than the older copy.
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

}  // namespace game
