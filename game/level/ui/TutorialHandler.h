#pragma once

#include "engine/core/Component.h"

namespace game {

// The in-level lessons of the first levels. None run until they are built.
class TutorialHandler : public engine::Component {
public:
    virtual void CheckTutorial(int /*levelNo*/) {}
    virtual bool IsShowing() const { return false; }
    virtual void HideTutorial() {}
    virtual void NextTutorial() {}
    virtual void ChangeGuideLayer() {}
};

}  // namespace game
