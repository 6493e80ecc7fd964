#pragma once

// Moved down to game/services/persistence; include that.
#include "game/services/persistence/UserLocationData.h"
