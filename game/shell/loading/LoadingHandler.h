#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

// A simple loading screen: one gameplay tip picked at random and a bar that follows the background
// load of the scene "play", never faster than a full bar per 0.9 s, and lets the scene start once full.
class LoadingHandler : public engine::Component {
public:
    static constexpr const char* kSceneName = "play";
    // The load's progress stops here until the scene may activate.
    static constexpr float kLoadedProgress = 0.9f;

    engine::Ref<engine::Text> textTip;
    engine::Ref<engine::Image> progress;
    std::vector<std::string> tips = {
        "Break as many bricks as you can, Earn combo scores.",
        "Need strong help?\nUse a Hammer to remove a line of bottom.",
        "Do not save booster! It slips away every round.",
        "Use a Power ball which breaks 3x3 bricks.",
        "Mistake?\nBack to before you mistook by tap a 'undo' button.",
        "Tap Fastforward button to increase balls\u2019 speed!",
    };

    void Awake() override;
    void Start() override;

    engine::Routine LoadScene();
    // The bar's fill for a shown progress, within 0 and 1.
    static float FillFor(float shown);

private:
    void SetFill(float fill);
};

}  // namespace game
