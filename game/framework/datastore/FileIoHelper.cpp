/*
 * Converts value graphs to files and back in two formats. Saving serialises, copies the current
 * file to ".old", inverts the bytes and replaces the file; reading that format starts from bytes
 * the caller has already loaded. The legacy path opens its file itself, decrypts and parses it,
 * and tries the backup once. No lock is taken here and the object keeps no state between calls.
 */
#include "game/framework/datastore/FileIoHelper.h"

#include <filesystem>
#include <stdexcept>

#include "engine/io/Files.h"
#include "engine/serial/Writer.h"
#include "game/framework/crash/CrashReports.h"
#include "game/framework/datastore/StoredTypes.h"
#include "game/framework/datastore/TripleDesEncryption.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/framework/settings/BuildSettings.h"

namespace game {

namespace fs = std::filesystem;

namespace {
// Inversion undoes itself, so the same loop serves writing and reading: 0x01 becomes 0xFE and then
// 0x01 again. The cast is needed because ~ works on an int and would set the higher bits too.
void Invert(FileIoHelper::Bytes& bytes) {
    for (auto& b : bytes) {
        b = static_cast<std::uint8_t>(~b);
    }
}

// A failed query counts as "not there", because the error_code overload returns false instead of
// throwing.
bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}
}  // namespace

FileIoHelper& FileIoHelper::Instance() {
    static FileIoHelper instance;
    return instance;
}

FileIoHelper::FileIoHelper() = default;

FileIoHelper::Bytes FileIoHelper::Serialize(const engine::nrbf::Value& data, bool retry) const {
    auto bytes = engine::nrbf::Writer{}.Write(data);
    if (bytes) {
        return std::move(bytes).value();
    }
    // The second attempt passes false, so there are at most two, and the error is logged once,
    // after the last.
    if (retry) {
        return Serialize(data, false);
    }
    LogManager::Error(LogTags::IO, "FileIoHelper > Can not serialize: {0}", bytes.error().ToString());
    throw std::runtime_error(bytes.error().ToString());
}

engine::nrbf::Value FileIoHelper::Deserialize(const Bytes& bytes) const {
    auto value = StoredTypes::Reader().Read(bytes);
    if (!value) {
        throw std::runtime_error(value.error().ToString());
    }
    return std::move(value).value();
}

bool FileIoHelper::SaveClear(const std::string& filePath, const engine::nrbf::Value& data) const {
    Bytes bytes;
    try {
        bytes = Serialize(data, true);
    } catch (const std::exception& e) {
        LogManager::Error(LogTags::IO, "FileIoHelper > Saving clearly to: {0} {1}", filePath, e.what());
        return false;
    }
    return SaveClear(filePath, bytes);
}

bool FileIoHelper::SaveClear(const std::string& filePath, const Bytes& snapshot) const {
    // The previous file is kept as ".old" by copy, so the current file is never missing: a crash in
    // the middle leaves either the old or the new content in place.
    if (Exists(filePath)) {
        // A failed copy ends the save before the current file is touched, so there is no
        // replacement without a fresh backup.
        auto copied = engine::io::CopyFile(filePath, filePath + ".old");
        if (!copied) {
            LogManager::Error(LogTags::IO, "FileIoHelper > Saving clearly to: {0} {1}", filePath,
                              copied.error);
            return false;
        }
    }
    // The inversion works on a copy because the caller's snapshot is const and stays plain NRBF.
    Bytes inverted = snapshot;
    Invert(inverted);
    auto written = engine::io::WriteFileAtomic(filePath, inverted);
    if (!written) {
        LogManager::Error(LogTags::IO, "FileIoHelper > Saving clearly to: {0} {1}", filePath, written.error);
        return false;
    }
    LogManager::Debug(LogTags::IO, "FileIoHelper > WriteAllBytes file: {0} - bytes: {1}", filePath,
                      static_cast<std::int64_t>(inverted.size()));
    return true;
}

engine::nrbf::Result<engine::nrbf::Value> FileIoHelper::DeserializeFromClearBytes(
    Bytes readBytes, std::vector<engine::nrbf::SkippedEntry>& skipped) const {
    // The bytes came in by value, so they can be inverted in place without changing the caller's
    // buffer.
    Invert(readBytes);
    return StoredTypes::Reader().Read(readBytes, skipped);
}

std::optional<engine::nrbf::Value> FileIoHelper::DeserializeFromEncryptedBytes(const Bytes& readBytes,
                                                                               bool) const {
    try {
        // Read when needed: the legacy file is opened at most once a run.
        const std::string phrase = BuildSettings::Get(BuildSettings::kLegacyStorePassphrase);
        // Thrown so that a missing passphrase takes the same way out as a failed decryption or
        // parse: one crash record, one log line and an empty result.
        if (phrase.empty()) {
            throw std::runtime_error("no passphrase for the legacy store is set");
        }
        return Deserialize(TripleDesEncryption(phrase).Decrypt(readBytes));
    } catch (const std::exception& e) {
        CrashReports::Record("DeserializeFromEncryptedBytes",
                             "FileIoHelper > Could not deserialize bytes using decryption", e.what());
        LogManager::Error(LogTags::IO, "FileIoHelper > Could not deserialize bytes using decryption! {0}",
                          e.what());
        return std::nullopt;
    }
}

// Needs both files: a missing original is not recreated from the backup. A failed copy is logged
// and the caller carries on.
void FileIoHelper::CopyBackupToOriginal(const std::string& filePath, const std::string& filePathOld) const {
    LogManager::Debug(LogTags::IO, "FileIoHelper > Backup file is promoted as original file.");
    if (Exists(filePath) && Exists(filePathOld)) {
        auto copied = engine::io::CopyFile(filePathOld, filePath);
        if (!copied) {
            LogManager::Error(LogTags::IO, "FileIoHelper > Backup copy failed: {0}", copied.error);
        }
    }
}

// For "a.dat" with tryOld true and undecodable content, the backup is copied over "a.dat", then
// the method calls itself with "a.dat.old" and false. That second call returns its own result
// whatever it is, so the recursion stops one level deep.
std::optional<engine::nrbf::Value> FileIoHelper::LoadFromEncryptedPath(const std::string& filePath,
                                                                       bool tryOld) const {
    const std::string old = filePath + ".old";
    if (Exists(filePath)) {
        LogManager::Debug(LogTags::IO, "FileIoHelper > (ENC) Reading file: {0}", filePath);
        auto read = engine::io::ReadFileBytes(filePath);
        if (read) {
            auto value = DeserializeFromEncryptedBytes(read.value, false);
            if (value || !tryOld) {
                return value;
            }
            LogManager::Debug(
                LogTags::IO,
                "FileIoHelper > (ENC) Will try to load from backup file.: {0} since nothing is read!", old);
        } else {
            CrashReports::Record("LoadFromEncryptedPath",
                                 "Could not load data file,  perhaps first time loading", read.error);
            LogManager::Warning(
                LogTags::IO, "FileIoHelper > Could not load data file,  perhaps first time loading Error:{0}",
                read.error);
            if (!tryOld) {
                return std::nullopt;
            }
            LogManager::Warning(
                LogTags::IO, "FileIoHelper > (ENC) Will try to load from backup file.: {0} due to error: {1}",
                old, read.error);
        }
    } else if (!tryOld || !Exists(old)) {
        // An absent file is no error: it gets a debug line and no crash record, unlike a file that
        // exists but cannot be read.
        LogManager::Debug(LogTags::IO, "FileIoHelper > (ENC) File not found:{0}", filePath);
        return std::nullopt;
    }
    // Reached when the original is unreadable, undecodable or missing beside an existing backup.
    // In the missing case the copy does nothing and the value comes straight from the backup.
    CopyBackupToOriginal(filePath, old);
    return LoadFromEncryptedPath(old, false);
}

}  // namespace game
