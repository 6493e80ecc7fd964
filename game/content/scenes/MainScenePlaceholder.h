#pragma once

#include "engine/core/Component.h"

namespace game {

// Stands in the main scene for the home screen until it is built: a camera on the night background
// with the game's name and a note, and the scene reported built on its first frame, as the level map
// does, so the splash hides and the save loops start.
class MainScenePlaceholder : public engine::Component {
public:
    static constexpr const char* kNote = "The home screen is not built yet";

    void Start() override;

    static void Build();
};

}  // namespace game
