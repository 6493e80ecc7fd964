#pragma once

#include <filesystem>

#include "engine/io/IoResult.h"

namespace engine {

// One running game per data folder. Two runs on one folder would write over each other's saves, and
// each one's start-up sweep would remove the other's in-flight temporary files. The lock is an
// exclusive flock on "instance.lock" in the folder, held for the whole run; the kernel drops it when
// the process ends, however it ends, so a run killed with SIGKILL leaves nothing that blocks the next
// start. The file keeps the holder's process id, so a refused start can name it. The file itself stays
// (removing it would let a third run lock a new file beside a held one).
class DataFolderLock {
public:
    static constexpr const char* kFileName = "instance.lock";

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Takes the lock of the folder (which must exist); fails, naming the holder, when another run
    // holds it. A lock already held by this object is released first.
    io::IoResult Acquire(const std::filesystem::path& folder);
    void Release();
    bool Held() const { return fd_ >= 0; }

    // Whether a failed Acquire means another run holds the folder.
    static bool InUse(const io::IoResult& result);
    // Whether a failed Acquire means the folder's file system cannot lock at all (some network shares):
    // a run may go on there unlocked, as it did before the lock existed.
    static bool Unsupported(const io::IoResult& result);

private:
    int fd_ = -1;
};

}  // namespace engine
