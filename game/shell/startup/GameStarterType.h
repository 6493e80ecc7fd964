#pragma once

namespace game {

// Why a GameStarter runs: the first start of the app, a restart after the progress was replaced from
// the backend, or a restart after a clock cheat.
enum class GameStarterType : int {
    Initial = 0,
    RefreshingProgress = 1,
    TimeCheat = 2,
};

}  // namespace game
