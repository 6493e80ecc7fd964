#pragma once

#include <string_view>

#include "engine/core/Ref.h"
#include "game/framework/dialogs/DialogScript.h"

namespace engine {
class Camera;
class Text;
}  // namespace engine

namespace game {

// The small confirmation of leaving or replaying a level: OK confirms, cancel goes back.
class WindowBack : public DialogScript {
public:
    static constexpr std::string_view LifeLostKey = "strLeaveCostsLife";
    static constexpr std::string_view NoLifeLostKey = "strLeaveEndsLevel";

    engine::Ref<engine::Text> Body;

    // lifeLost: the level's start took a life, which leaving does not give back; the text says so
    // only then.
    void ArrangePopup(engine::Camera* uiCamera, bool lifeLost);
};

}  // namespace game
