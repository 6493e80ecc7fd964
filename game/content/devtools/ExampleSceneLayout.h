#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Text;
class Toggle;
}  // namespace engine

namespace game {

// The example scene's objects: a camera on the night background, a title, four status lines, the
// music toggle, the limited-pack event button and one button per label in a two-column grid.
class ExampleSceneLayout {
public:
    struct Rig {
        engine::Ref<engine::GameObject> root;
        std::vector<engine::Ref<engine::Button>> buttons;  // in the order of the labels
        engine::Ref<engine::GameObject> eventButton;
        engine::Ref<engine::Text> timeLeftText;
        engine::Ref<engine::Text> inventoryText;
        engine::Ref<engine::Text> livesTimeText;
        engine::Ref<engine::Text> unlimitedLivesTimeText;
        engine::Ref<engine::Toggle> musicToggle;
    };

    static Rig Build(const std::vector<std::string>& labels);
};

}  // namespace game
