#pragma once

#include "engine/core/Component.h"

namespace game {

// The laser-ball button: while on, every brick contact also hits its row and column. Off until built.
class LaserBallHandler : public engine::Component {
public:
    bool useLaser = false;

    virtual void Init(int /*level*/) {}
    virtual void ReleaseLaser() { useLaser = false; }
    virtual bool IsTutorialShown() const { return false; }
    virtual void DisableLockText() {}
};

}  // namespace game
