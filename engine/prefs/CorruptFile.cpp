/*
 * Renames a damaged file to a sibling name carrying the UTC time, and returns the new path or the
 * reason the move failed.
 */
#include "engine/prefs/CorruptFile.h"

#include <ctime>

namespace engine::prefs {

io::IoValue<std::filesystem::path> SetAsideCorruptFile(const std::filesystem::path& file) {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &tm);
    const std::string base = file.string() + ".corrupt-" + stamp;
    std::filesystem::path target = base;
    std::error_code ec;
    // A POSIX rename replaces an existing target, so a free name is sought first: base, then
    // base-1, base-2.
    for (int n = 1; std::filesystem::exists(target, ec); ++n) {
        target = base + "-" + std::to_string(n);
    }
    std::filesystem::rename(file, target, ec);
    if (ec) {
        return io::IoResult::Fail("cannot move " + file.string() + " aside: " + ec.message(), ec);
    }
    return target;
}

}  // namespace engine::prefs
