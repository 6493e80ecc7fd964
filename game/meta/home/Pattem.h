#pragma once

#include "engine/core/Component.h"

namespace game {

// Marks a pattern object of a page layout; it has no behaviour.
class Pattem : public engine::Component {};

}  // namespace game
