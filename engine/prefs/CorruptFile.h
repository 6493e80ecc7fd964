#pragma once

#include <filesystem>

#include "engine/io/IoResult.h"

namespace engine::prefs {

// Moves an unreadable file aside as "<name>.corrupt-<UTC time>" (with a counter if that exists),
// so it can be examined later, and returns the new path.
io::IoValue<std::filesystem::path> SetAsideCorruptFile(const std::filesystem::path& file);

}  // namespace engine::prefs
