/*
 * Reports system errors as IoResult values and builds its public calls on a few private helpers. A
 * write fills a temporary file, syncs and closes it, renames it over the target and then syncs the
 * folder; renaming before the sync could expose unwritten content after a crash. Both readers
 * share one template loop, and a copy is a full read followed by an atomic write. The clean-up
 * functions recognise temporary files by name alone, so their patterns must change together with
 * TemporaryPrefix.
 */
#include "engine/io/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>

namespace engine::io {

namespace {

// Call it before anything else can change errno. The generic category makes the code comparable
// with std::errc values, which IoResult::NotFound relies on.
std::error_code LastError() {
    return std::error_code(errno, std::generic_category());
}

IoResult Failure(const std::string& what, const std::filesystem::path& path) {
    const std::error_code code = LastError();
    return IoResult::Fail(what + " " + path.string() + ": " + code.message(), code);
}

// Closes the descriptor on every path out of a function.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return fd_; }
    // Leaves -1 behind, so the destructor cannot close a number that may by then belong to another
    // file.
    int Release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

// One write may take only part of the data: if 60 of 100 bytes go out, the next turn starts 60
// bytes further with 40 left. A call interrupted by a signal is repeated, and empty data succeeds
// without a write.
bool WriteAll(int fd, const std::uint8_t* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

template <typename Container>
IoValue<Container> ReadAll(const std::filesystem::path& path) {
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0)
        return Failure("cannot open", path);
    struct stat st {};
    if (::fstat(fd.Get(), &st) != 0)
        return Failure("cannot stat", path);
    // A folder can be opened read-only, so it is caught here rather than at the first read.
    if (S_ISDIR(st.st_mode)) {
        return IoResult::Fail("cannot read " + path.string() + ": it is a folder",
                              std::make_error_code(std::errc::is_a_directory));
    }
    Container out;
    // Only a hint that saves reallocations: the loop reads until read returns 0, so a file that
    // reports size 0, as many under /proc do, is still read whole.
    out.reserve(static_cast<size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd.Get(), buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return Failure("cannot read", path);
        }
        if (n == 0)
            break;
        out.insert(out.end(), buf, buf + n);
    }
    return out;
}

// Temporary files of an atomic write: hidden, beside the target, so the rename stays on one file system.
std::string TemporaryPrefix(const std::filesystem::path& path) {
    return "." + path.filename().string() + ".tmp-";
}

}  // namespace

IoResult WriteFileAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> data,
                         const AtomicWriteOptions& options) {
    if (path.filename().empty())
        return IoResult::Fail("cannot write " + path.string() + ": no file name");
    const std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
    if (options.createFolders) {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec)
            return IoResult::Fail("cannot create folder " + folder.string() + ": " + ec.message(), ec);
    }

    // mkstemp replaces the six X in place, so `temp` then holds the real name that the rename and
    // the unlinks need.
    std::string temp = (folder / (TemporaryPrefix(path) + "XXXXXX")).string();
    FileDescriptor fd(::mkstemp(temp.data()));
    if (fd.Get() < 0)
        return Failure("cannot create a temporary file in", folder);
    const auto fail = [&](const std::string& what) {
        // Built first, because close and unlink may overwrite errno.
        IoResult result = Failure(what, temp);
        ::close(fd.Release());
        ::unlink(temp.c_str());
        return result;
    };
    // mkstemp gives access to the owner only, so the wanted mode is set before the rename shows
    // the file under its final name.
    if (::fchmod(fd.Get(), options.mode) != 0)
        return fail("cannot set permissions of");
    if (!WriteAll(fd.Get(), data.data(), data.size()))
        return fail("cannot write");
    if (::fsync(fd.Get()) != 0)
        return fail("cannot sync");
    // Closed by hand because close can report a late write error, which the destructor would
    // ignore.
    if (::close(fd.Release()) != 0) {
        IoResult result = Failure("cannot close", temp);
        ::unlink(temp.c_str());
        return result;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        IoResult result = Failure("cannot replace", path);
        ::unlink(temp.c_str());
        return result;
    }
    // The rename lasts through a crash only once the folder itself is synced.
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // The target already holds the new content here, so this failure does not mean that the old
    // file is still in place.
    if (dir.Get() < 0 || ::fsync(dir.Get()) != 0) {
        return Failure("file written, but cannot sync its folder", folder);
    }
    return IoResult::Ok();
}

IoResult WriteFileAtomic(const std::filesystem::path& path, std::string_view text,
                         const AtomicWriteOptions& options) {
    return WriteFileAtomic(
        path, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
        options);
}

IoValue<Bytes> ReadFileBytes(const std::filesystem::path& path) {
    return ReadAll<Bytes>(path);
}

IoValue<std::string> ReadFileText(const std::filesystem::path& path) {
    return ReadAll<std::string>(path);
}

IoResult CopyFile(const std::filesystem::path& from, const std::filesystem::path& to,
                  const AtomicWriteOptions& options) {
    IoValue<Bytes> content = ReadFileBytes(from);
    // Converting to IoResult drops the value but keeps message and code, so NotFound() still works
    // for the caller; `to` is untouched so far.
    if (!content)
        return content;
    return WriteFileAtomic(to, content.value, options);
}

IoValue<std::filesystem::path> SetFileAside(const std::filesystem::path& file, std::string_view why) {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &tm);
    const std::string base = file.string() + "." + std::string(why) + "-" + stamp;
    std::filesystem::path target = base;
    std::error_code ec;
    // For "a.json" and the reason "bad" the names tried are "a.json.bad-<stamp>", then the same
    // with "-1", "-2" and so on. An error in exists counts as false and ends the loop.
    for (int n = 1; std::filesystem::exists(target, ec); ++n) {
        target = base + "-" + std::to_string(n);
    }
    std::filesystem::rename(file, target, ec);
    if (ec) {
        return IoResult::Fail("cannot move " + file.string() + " aside: " + ec.message(), ec);
    }
    return target;
}

namespace {

// Removes the regular files of the folder whose names `stale` accepts.
template <typename Stale>
int RemoveFilesIn(const std::filesystem::path& folder, Stale stale) {
    int removed = 0;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        // Kept apart from `ec`, so an entry whose type cannot be read is skipped without ending
        // the walk.
        std::error_code typeError;
        if (stale(it->path().filename().string()) && it->is_regular_file(typeError)) {
            std::error_code removeError;
            if (std::filesystem::remove(it->path(), removeError)) {
                ++removed;
            }
        }
    }
    return removed;
}

// mkstemp fills in exactly six characters.
constexpr std::size_t kTemporarySuffix = 6;

}  // namespace

int RemoveStaleTemporaryFiles(const std::filesystem::path& path) {
    const std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
    const std::string prefix = TemporaryPrefix(path);
    return RemoveFilesIn(folder, [&prefix](const std::string& name) {
        // For "a.json" the prefix ".a.json.tmp-" has 12 characters, so only names of exactly 18
        // that start with it match.
        return name.size() == prefix.size() + kTemporarySuffix && name.compare(0, prefix.size(), prefix) == 0;
    });
}

int RemoveStaleTemporaryFilesIn(const std::filesystem::path& folder) {
    // "." + a name of one character at least + ".tmp-" + the six characters.
    static const std::string marker = ".tmp-";
    return RemoveFilesIn(folder, [](const std::string& name) {
        // The min keeps the unsigned subtraction from wrapping on names shorter than 11
        // characters. The shortest match has 13: in ".a.tmp-Ab12Cd" `at` is 13 - 11 = 2, where the
        // marker starts.
        const std::size_t at = name.size() - std::min(name.size(), marker.size() + kTemporarySuffix);
        return name.size() >= 2 + marker.size() + kTemporarySuffix && name[0] == '.' &&
               name.compare(at, marker.size(), marker) == 0;
    });
}

}  // namespace engine::io
