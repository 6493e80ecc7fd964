#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class InputField;
class Toggle;
}  // namespace engine

namespace game {

// The debug panel's objects: a dark card in front of every page with four labelled fields (level to
// play, progress to rewrite, new-kind level, time scale), the level-editor toggle and one button per
// label in a three-column grid.
class DebugPanelLayout {
public:
    static constexpr const char* kName = "GameDebug";

    struct Rig {
        engine::Ref<engine::GameObject> root;
        engine::Ref<engine::InputField> levelNoField;
        engine::Ref<engine::InputField> levelNoProgresField;
        engine::Ref<engine::InputField> newTypeLevelNoField;
        engine::Ref<engine::InputField> timeScaleInputField;
        engine::Ref<engine::Toggle> readLevelMakerToggle;
        std::vector<engine::Ref<engine::Button>> buttons;  // in the order of the labels
    };

    static Rig Build(const std::vector<std::string>& labels);
};

}  // namespace game
