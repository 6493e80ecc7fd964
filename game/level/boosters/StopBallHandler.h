#pragma once

#include "engine/core/Component.h"

namespace game {

// The no-hit recall timer of a long volley. Until it is built the board's calls do nothing.
class StopBallHandler : public engine::Component {
public:
    virtual void Init() {}
    virtual void StartTime() {}
    virtual void Reset() {}
    virtual void Stop() {}
    virtual void Pause() {}
    virtual void Resume() {}
};

}  // namespace game
