#pragma once

#include "engine/core/Component.h"

namespace game {

// The thunder button. Does nothing until it is built.
class ThunderHandler : public engine::Component {
public:
    virtual void Init(int /*level*/) {}
    virtual bool IsTutorialShown() const { return false; }
    virtual void DisableLockText() {}
};

}  // namespace game
