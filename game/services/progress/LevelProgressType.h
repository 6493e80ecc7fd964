#pragma once

// The level kinds of progress live with the game-wide events that carry them.
#include "game/services/LevelProgressType.h"
