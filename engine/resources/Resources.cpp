/*
 * Turns resource paths into files under the assets root and reads their text. A path passes two
 * checks: its spelling is examined before the disk is touched, then the file found is resolved
 * through symbolic links and compared with the resolved root. LoadText builds on Find, so both
 * refuse the same paths and report the reason through the same optional error string.
 */
#include "engine/resources/Resources.h"

#include <unistd.h>

#include <cstdlib>

#include "engine/io/Files.h"

namespace engine {

namespace {

void SetError(std::string* error, std::string message) {
    if (error != nullptr)
        *error = std::move(message);
}

// Why a resource path is refused, or empty when it is acceptable.
std::string CheckPath(std::string_view path) {
    if (path.empty())
        return "empty resource path";
    if (path.front() == '/')
        return "absolute resource path \"" + std::string(path) + "\"";
    if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) {
        return "resource path \"" + std::string(path) + "\" has a backslash or NUL";
    }
    size_t start = 0;
    // Compares whole segments, so "a/../b" is refused while "a..b" passes. The bound includes
    // size() so that an empty last segment still ends the loop normally.
    while (start <= path.size()) {
        const size_t end = std::min(path.find('/', start), path.size());
        if (path.substr(start, end - start) == "..") {
            return "resource path \"" + std::string(path) + "\" leads out of the assets folder";
        }
        start = end + 1;
    }
    return {};
}

// Given a null buffer, realpath allocates the result with malloc, hence the free. A path that
// cannot be resolved, such as a missing file, gives an empty string.
std::string RealPath(const std::filesystem::path& path) {
    char* real = ::realpath(path.c_str(), nullptr);
    if (real == nullptr)
        return {};
    std::string out(real);
    std::free(real);
    return out;
}

// `realRoot` is the root's real path, or empty when it could not be resolved.
bool IsInside(const std::filesystem::path& file, const std::filesystem::path& root,
              const std::string& realRoot) {
    const std::string realFile = RealPath(file);
    const std::string base = realRoot.empty() ? RealPath(root) : realRoot;
    if (realFile.empty() || base.empty())
        return false;
    // The root "/" already ends in its separator, so the test below would look for a slash one
    // character too late.
    if (base == "/")
        return realFile.size() > 1;
    // The slash after the prefix matters: with base /game/assets, the file /game/assets2/x shares
    // the prefix but has '2' there and is refused.
    return realFile.size() > base.size() + 1 && realFile.compare(0, base.size(), base) == 0 &&
           realFile[base.size()] == '/';
}

}  // namespace

std::filesystem::path Resources::DefaultAssetsRoot(const std::filesystem::path& overridePath) {
    if (!overridePath.empty())
        return overridePath;
    if (const char* root = std::getenv("PROJECT_ROOT"); root != nullptr && root[0] != '\0') {
        return std::filesystem::path(root) / "assets";
    }
    std::error_code ec;
    // On Linux this link names the running executable: /opt/game/bin/app leads to
    // /opt/game/assets. If it cannot be read, the working folder is used instead.
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec)
        return (exe.parent_path() / ".." / "assets").lexically_normal();
    return std::filesystem::current_path(ec) / "assets";
}

// realRoot_ is computed from root_, not from the moved-from parameter, which relies on root_ being
// declared first.
Resources::Resources(std::filesystem::path assetsRoot)
    : root_(std::move(assetsRoot)), realRoot_(root_.is_absolute() ? RealPath(root_) : std::string()) {}

std::optional<std::filesystem::path> Resources::Find(std::string_view resourcePath,
                                                     std::string* error) const {
    if (std::string problem = CheckPath(resourcePath); !problem.empty()) {
        SetError(error, std::move(problem));
        return std::nullopt;
    }
    const std::filesystem::path base = root_ / resourcePath;
    // Extensions are appended to the name rather than replacing part of it, so "v1.2" looks for
    // "v1.2.json". The first regular file wins; folders are passed over.
    for (const std::filesystem::path& candidate : {std::filesystem::path(base.string() + ".json"),
                                                   std::filesystem::path(base.string() + ".txt"), base}) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(candidate, ec))
            continue;
        // A symbolic link inside the folder must not lead outside it.
        if (!IsInside(candidate, root_, realRoot_)) {
            // Ends the search at once: a .json that leads outside is an error even if a .txt
            // beside it would do.
            SetError(error, "resource \"" + std::string(resourcePath) + "\" leads out of the assets folder");
            return std::nullopt;
        }
        return candidate;
    }
    SetError(error, "no resource \"" + std::string(resourcePath) + "\" in " + root_.string());
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view resourcePath, std::string* error) const {
    const auto file = Find(resourcePath, error);
    if (!file)
        return std::nullopt;
    io::IoValue<std::string> content = io::ReadFileText(*file);
    if (!content) {
        SetError(error, content.error);
        return std::nullopt;
    }
    // Searching backwards from position 0 can match only at the very start, so the rest of the
    // text is not scanned.
    if (content.value.rfind("\xEF\xBB\xBF", 0) == 0)
        content.value.erase(0, 3);
    return std::move(content.value);
}

}  // namespace engine
