#pragma once

namespace game {

// The version of the installed package, as the platform would report it.
inline constexpr const char* kAppVersionText = "1.0.0";
// The folder name under the platform's data directory.
inline constexpr const char* kAppFolderName = "korvane";

}  // namespace game
