/*
 * Keeps a second run out of a data folder by holding an flock on a file inside it. Acquire opens
 * the file, tries the lock without waiting and stores the descriptor only on success, so Held is
 * true exactly while fd_ is open. Moving hands the descriptor over, and Release or the destructor
 * closes it, which drops the lock. InUse and Unsupported sort a failed result by its error code.
 */
#include "engine/io/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

namespace engine {

namespace {

// Call it right after the failing system call, before another one can overwrite errno.
std::error_code LastError() {
    return std::error_code(errno, std::generic_category());
}

// The holder's process id as it wrote it; empty when it is not there (yet).
std::string HolderOf(int fd) {
    char text[32] = {};
    const ssize_t n = ::pread(fd, text, sizeof(text) - 1, 0);
    std::string pid;
    for (ssize_t i = 0; i < n && text[i] >= '0' && text[i] <= '9'; ++i) {
        pid += text[i];
    }
    return pid;
}

}  // namespace

DataFolderLock::~DataFolderLock() {
    Release();
}

// The source is left at -1, so its destructor does not close the descriptor that now belongs here.
DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
    if (this != &other) {
        Release();
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

io::IoResult DataFolderLock::Acquire(const std::filesystem::path& folder) {
    // An flock belongs to the open file, not to the process, so taking the same folder again
    // without this would be refused by this object's own lock. A failed Acquire therefore leaves
    // nothing held.
    Release();
    const std::filesystem::path file = folder / kFileName;
    // Close-on-exec: a program the run starts must not keep the folder locked after the run ends.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        const auto code = LastError();
        return io::IoResult::Fail("cannot open " + file.string() + ": " + code.message(), code);
    }
    int locked = 0;
    // A signal can interrupt the call, which is then repeated; other errors end the loop.
    do {
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        const auto code = LastError();
        if (errno == EWOULDBLOCK) {
            const std::string pid = HolderOf(fd);
            ::close(fd);
            // This code is what InUse looks for, so the two must change together.
            return io::IoResult::Fail(
                folder.string() + " is in use by " + (pid.empty() ? "another process" : "process " + pid),
                std::make_error_code(std::errc::resource_unavailable_try_again));
        }
        ::close(fd);
        return io::IoResult::Fail("cannot lock " + file.string() + ": " + code.message(), code);
    }
    // Only to name the holder to a refused start: the lock holds without it.
    const std::string pid = std::to_string(::getpid()) + "\n";
    // The file is emptied only once the lock is held, so a refused start leaves the holder's id
    // readable.
    if (::ftruncate(fd, 0) == 0) {
        [[maybe_unused]] const ssize_t written = ::pwrite(fd, pid.data(), pid.size(), 0);
    }
    // From here the object owns the descriptor; closing it earlier would give up the lock.
    fd_ = fd;
    return io::IoResult::Ok();
}

bool DataFolderLock::InUse(const io::IoResult& result) {
    return !result && result.code == std::errc::resource_unavailable_try_again;
}

bool DataFolderLock::Unsupported(const io::IoResult& result) {
    return !result &&
           (result.code == std::errc::no_lock_available ||
            result.code == std::errc::operation_not_supported || result.code == std::errc::invalid_argument);
}

void DataFolderLock::Release() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

}  // namespace engine
