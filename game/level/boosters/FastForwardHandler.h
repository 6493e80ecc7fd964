#pragma once

#include "engine/core/Component.h"

namespace game {

// The speed ramp of a long volley. Until it is built the board's calls do nothing.
class FastForwardHandler : public engine::Component {
public:
    virtual void Init() {}
    virtual void StartFastForword() {}
    virtual void ReleaseFastForward() {}
    virtual void Pause() {}
    virtual void Resume() {}
};

}  // namespace game
