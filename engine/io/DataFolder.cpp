/*
 * Decides where the application's data lives and prepares that folder. Resolve prefers an explicit
 * path and otherwise asks DefaultPath, which looks at the environment and then at the user's home.
 * Neither touches the disk to create anything: Create makes the folder, and CheckWritable needs it
 * to exist.
 */
#include "engine/io/DataFolder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/io/Files.h"

namespace engine {

namespace {

// Uses HOME only if it is an absolute path, then the home in the user database, and as a last
// resort the current directory.
std::filesystem::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/')
        return home;
    // Backing store for the strings that pw points to; it must stay alive until pw_dir has been
    // copied into the returned path.
    std::vector<char> buf(16384);
    passwd pw{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found != nullptr && found->pw_dir) {
        return found->pw_dir;
    }
    return std::filesystem::current_path();
}

}  // namespace

std::filesystem::path DataFolder::DefaultPath(std::string_view appName) {
    if (std::getenv(kForbidDefaultVariable) != nullptr) {
        std::fprintf(stderr,
                     "DataFolder > The default data folder of %.*s was looked up, and %s forbids it: give "
                     "this run a folder of its own\n",
                     static_cast<int>(appName.size()), appName.data(), kForbidDefaultVariable);
        std::fflush(stderr);
        std::abort();
    }
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
        return std::filesystem::path(xdg) / appName;
    }
    return HomeFolder() / ".local" / "share" / appName;
}

DataFolder DataFolder::Resolve(std::string_view appName, const std::filesystem::path& overridePath) {
    // DefaultPath is not evaluated when an override is given, so a run with its own folder does
    // not trigger the abort there.
    return DataFolder(overridePath.empty() ? DefaultPath(appName) : overridePath);
}

DataFolder::DataFolder(std::filesystem::path root) : root_(std::move(root)) {}

io::IoResult DataFolder::Create() const {
    std::error_code ec;
    // An existing folder returns here, before the chmod below, and so keeps the permissions it
    // has.
    if (std::filesystem::is_directory(root_, ec))
        return io::IoResult::Ok();
    std::filesystem::create_directories(root_, ec);
    if (ec) {
        return io::IoResult::Fail("cannot create data folder " + root_.string() + ": " + ec.message(), ec);
    }
    ::chmod(root_.c_str(), 0700);
    return io::IoResult::Ok();
}

int DataFolder::RemoveStaleTemporaryFiles() const {
    return io::RemoveStaleTemporaryFilesIn(root_);
}

io::IoResult DataFolder::CheckWritable() const {
    const std::filesystem::path probe = root_ / ".write-check";
    io::IoResult written = io::WriteFileAtomic(probe, std::string_view("ok"));
    std::error_code ec;
    // Runs whether or not the write succeeded, and its own error is ignored: only the write
    // decides the result.
    std::filesystem::remove(probe, ec);
    if (!written) {
        return io::IoResult::Fail("cannot write in data folder " + root_.string() + ": " + written.error,
                                  written.code);
    }
    return io::IoResult::Ok();
}

}  // namespace engine
