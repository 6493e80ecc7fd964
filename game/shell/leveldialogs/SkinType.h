#pragma once

namespace game {

// The two looks of the older level dialogs.
enum class SkinType { Default = 0, League = 1 };

}  // namespace game
