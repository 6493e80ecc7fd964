#pragma once

#include "engine/core/Event.h"

namespace game {

// One event of the game-wide hub: the engine's event, with its rule for changes made during a raise
// and its owner-bound subscriptions. Only the hub raises it.
template <typename... Args>
using NotificationEvent = engine::Event<Args...>;

}  // namespace game
