#pragma once

namespace game {

// A tab's id is its index in the dialog's panel list.
enum class LeaderboardPanelType { Global = 0, Local = 1, Friends = 2, GlobalLastSeason = 3 };

}  // namespace game
