#pragma once

#include <sys/types.h>

#include <filesystem>
#include <span>
#include <string_view>

#include "engine/io/IoResult.h"

namespace engine::io {

struct AtomicWriteOptions {
    mode_t mode = 0644;          // permissions of the written file, whatever the umask
    bool createFolders = false;  // create missing parent folders first
};

// Replaces `path` with `data` so that a reader sees either the old or the new content, even after a
// crash: a temporary file in the same folder is written and synced, renamed over the target, and
// the folder is synced. On failure the old file is untouched and the temporary file is removed.
IoResult WriteFileAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> data,
                         const AtomicWriteOptions& options = {});
IoResult WriteFileAtomic(const std::filesystem::path& path, std::string_view text,
                         const AtomicWriteOptions& options = {});

IoValue<Bytes> ReadFileBytes(const std::filesystem::path& path);
IoValue<std::string> ReadFileText(const std::filesystem::path& path);

// Copies the content of `from` over `to`, atomically; `to` keeps `options.mode`.
IoResult CopyFile(const std::filesystem::path& from, const std::filesystem::path& to,
                  const AtomicWriteOptions& options = {});

// Moves a file that must not be overwritten (it could not be read) out of the way, next to itself, as
// "<name>.<why>-<UTC time>" (with a counter if that exists), and returns the new path.
IoValue<std::filesystem::path> SetFileAside(const std::filesystem::path& file, std::string_view why);

// Removes what WriteFileAtomic left behind for `path` when the process died in the middle of a write.
// Returns how many temporary files were removed; errors are ignored (the next run tries again).
int RemoveStaleTemporaryFiles(const std::filesystem::path& path);
// The same for every file of the folder at once, whatever its name: for the start of a process, before
// anything in it writes there.
int RemoveStaleTemporaryFilesIn(const std::filesystem::path& folder);

}  // namespace engine::io
