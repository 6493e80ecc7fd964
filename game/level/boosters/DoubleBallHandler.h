#pragma once

#include "engine/core/Component.h"

namespace game {

// The double-ball button: doubles the next volley. Off until it is built.
class DoubleBallHandler : public engine::Component {
public:
    virtual void Init(int /*level*/) {}
    virtual bool IsUse() const { return false; }
    // Balls added for the doubled volley, removed again at its end.
    virtual int BallCount() const { return 0; }
    virtual void Release() {}
    virtual bool IsTutorialShown() const { return false; }
    virtual void DisableLockText() {}
};

}  // namespace game
