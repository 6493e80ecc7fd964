#pragma once

#include "engine/core/Component.h"

namespace game {

// The hammer button and its glow when a low row is in danger. Locked and silent until it is built.
class HammerHandler : public engine::Component {
public:
    virtual void Init(int /*level*/) {}
    virtual bool IsLock() const { return true; }
    virtual void ShowGlowAnimation() {}
    virtual void StopGlowAnimation() {}
    virtual bool IsTutorialShown() const { return false; }
    virtual void DisableLockText() {}
};

}  // namespace game
