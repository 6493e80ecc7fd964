#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/io/IoResult.h"
#include "engine/serial/Reader.h"

namespace game {

// Reads a store's current file, falling back to its backup, so that no file the game could not read is
// ever lost: a file that cannot be read, or that held entries of types the game does not bind, is moved
// aside next to itself under a name that says why and when, with an error line and one crash report, so
// that no later write overwrites it or copies it over the backup. Callers hold DataService's write lock.
class StoreFileLoader {
public:
    // Parses one file's bytes into the store's table: empty on success, else why the bytes are not a table.
    // Entries left out for their type go to `skipped`.
    using Parse =
        std::function<std::string(engine::io::Bytes bytes, std::vector<engine::nrbf::SkippedEntry>& skipped)>;

    struct Outcome {
        bool loaded = false;     // a file gave the table
        bool keepFiles = false;  // a file that must be kept could not be moved aside: write nothing
        std::string keepReason;
    };

    // `owner` prefixes the log lines; `crashName` names the crash report of an unreadable file.
    static Outcome Load(const std::string& path, const std::string& backupPath, const Parse& parse,
                        const std::string& owner, const std::string& crashName);
};

}  // namespace game
