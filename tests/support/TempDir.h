#pragma once

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace testing_support {

// A fresh folder under the system temp dir, removed with everything in it when the test ends (also
// when the test took its permissions away).
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "bbtest-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("mkdtemp failed");
        }
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// The folder as a kill -9 at this moment leaves it: every file that is on the disk now. A file that a
// worker renames or removes while the copy runs (a temporary file of a write) is skipped, as a kill
// would have caught it gone or not yet there.
inline void CopyAsKilled(const std::filesystem::path& from, const std::filesystem::path& to) {
    namespace fs = std::filesystem;
    fs::remove_all(to);
    fs::create_directories(to);
    std::error_code walk;
    for (fs::recursive_directory_iterator it(from, walk), end; !walk && it != end; it.increment(walk)) {
        const fs::path target = to / fs::relative(it->path(), from);
        std::error_code ec;
        if (it->is_directory(ec)) {
            fs::create_directories(target, ec);
        } else {
            fs::copy_file(it->path(), target, fs::copy_options::overwrite_existing, ec);
        }
    }
}

}  // namespace testing_support
