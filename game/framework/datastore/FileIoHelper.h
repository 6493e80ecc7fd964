#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/serial/Reader.h"
#include "engine/serial/Result.h"
#include "engine/serial/Value.h"

namespace game {

// Bytes and files of the framework store: the current file (the table's MS-NRBF with every byte
// inverted) with its ".old" backup, and the read-only legacy file (Triple-DES of the same table).
// Callers hold DataService's write lock around the file operations; DataService reads the current file
// through StoreFileLoader.
class FileIoHelper {
public:
    using Bytes = std::vector<std::uint8_t>;

    static FileIoHelper& Instance();

    // MS-NRBF of data; throws std::runtime_error when it cannot be written (after one retry if asked).
    Bytes Serialize(const engine::nrbf::Value& data, bool retry) const;
    // The graph read from MS-NRBF bytes; throws std::runtime_error on bad input.
    engine::nrbf::Value Deserialize(const Bytes& bytes) const;

    // Writes the snapshot as the new current file: the previous file becomes ".old", then the inverted
    // bytes replace the current file atomically. False (logged) when the write failed; the previous
    // file is then still in place.
    bool SaveClear(const std::string& filePath, const Bytes& snapshot) const;
    bool SaveClear(const std::string& filePath, const engine::nrbf::Value& data) const;

    std::optional<engine::nrbf::Value> LoadFromEncryptedPath(const std::string& filePath, bool tryOld) const;
    // The graph of a current file's bytes; entries of the root table whose types the game does not bind
    // are left out and listed in `skipped`. The store reports what cannot be read (StoreFileLoader).
    engine::nrbf::Result<engine::nrbf::Value> DeserializeFromClearBytes(
        Bytes readBytes, std::vector<engine::nrbf::SkippedEntry>& skipped) const;
    std::optional<engine::nrbf::Value> DeserializeFromEncryptedBytes(const Bytes& readBytes,
                                                                     bool useOldKey) const;
    void CopyBackupToOriginal(const std::string& filePath, const std::string& filePathOld) const;

private:
    FileIoHelper();
};

}  // namespace game
