#pragma once

#include "engine/core/Component.h"

namespace engine {

// Lets the pointer reach its canvas's graphics; disable it and the canvas takes no touches.
class GraphicRaycaster : public Component {};

}  // namespace engine
