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

class DialogManager;

// The example scene's objects: a camera on the night background, a title, four status lines, the
// music toggle, the limited-pack event button, one button per label in a two-column grid, and the
// dialog layer the buttons open dialogs in.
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
        // The dialog layer over the scene, with its own camera and animation queue; null when its
        // template is not registered.
        engine::Ref<DialogManager> dialogs;
    };

    static Rig Build(const std::vector<std::string>& labels);
};

}  // namespace game
