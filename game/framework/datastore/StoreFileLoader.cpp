/*
 * Tries the current file, then the backup, and stops at the first one that parses. A file that
 * fails to parse, or parses with entries skipped, is moved aside, logged and reported. The outcome
 * tells the caller separately whether a table was loaded and whether writing is forbidden.
 */
#include "game/framework/datastore/StoreFileLoader.h"

#include <filesystem>

#include "engine/io/Files.h"
#include "game/framework/crash/CrashReports.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"

namespace game {

namespace {

// Readable form of a key for the log: its text, the number of an enum, or a general description
// for other kinds.
std::string KeyText(const engine::nrbf::Value& key) {
    if (const auto* text = key.AsString()) {
        return *text;
    }
    if (const auto* number = key.AsEnum()) {
        return std::to_string(number->value);
    }
    return engine::nrbf::Describe(key);
}

}  // namespace

StoreFileLoader::Outcome StoreFileLoader::Load(const std::string& path, const std::string& backupPath,
                                               const Parse& parse, const std::string& owner,
                                               const std::string& crashName) {
    Outcome outcome;
    // Moves a file aside; when that fails, the store must not write over it or back it up.
    auto setAside = [&](const std::string& file, const char* why) -> std::string {
        auto aside = engine::io::SetFileAside(file, why);
        if (!aside) {
            // Stays set even if the backup then loads: with an unreadable current file that cannot
            // be moved and a good backup, the outcome has both loaded and keepFiles true.
            outcome.keepFiles = true;
            outcome.keepReason = aside.error;
            return "left in place (" + aside.error + ")";
        }
        return "kept as " + aside.value.string();
    };
    for (const std::string& file : {path, backupPath}) {
        std::error_code ec;
        if (!std::filesystem::exists(file, ec)) {
            LogManager::Debug(LogTags::IO, "{0} > File not found: {1}", owner, file);
            continue;
        }
        std::vector<engine::nrbf::SkippedEntry> skipped;
        std::string error;
        auto bytes = engine::io::ReadFileBytes(file);
        // Measured before the bytes are moved into parse, which would leave nothing to count for
        // the log line.
        const auto size = static_cast<std::int64_t>(bytes.value.size());
        error = bytes ? parse(std::move(bytes.value), skipped) : bytes.error;
        if (error.empty()) {
            LogManager::Debug(LogTags::IO, "{0} > Load file: {1} - bytes: {2}", owner, file, size);
            outcome.loaded = true;
            if (skipped.empty()) {
                return outcome;
            }
            for (const auto& entry : skipped) {
                LogManager::Error(
                    LogTags::IO,
                    "{0} > Left out the entry {1} of {2}: its type {3} is not one the game reads", owner,
                    KeyText(entry.key), file, entry.typeName);
            }
            // The table already holds the readable entries, so the backup is not tried; the
            // original is moved because the next save would drop the skipped ones.
            const std::string where = setAside(file, "unbound");
            LogManager::Error(LogTags::IO, "{0} > The original of {1} is {2}", owner, file, where);
            CrashReports::Record(crashName, "Entries of unknown types left out", file + " " + where);
            return outcome;
        }
        const std::string where = setAside(file, "corrupt");
        LogManager::Error(LogTags::IO, "{0} > Load Error: {1} cannot be read ({2}); {3}", owner, file, error,
                          where);
        CrashReports::Record(crashName, "Load Error", error + "\n" + file + " " + where);
    }
    // No file gave a table. If both were simply absent, keepFiles is still false and the store may
    // write its first file.
    return outcome;
}

}  // namespace game
