#pragma once

#include "engine/core/Component.h"
#include "game/shell/scenes/SceneLoading.h"

namespace shell_tests {

// Sets SceneLoaded once it has lived for a number of frames, as the level map does when it is built;
// -1 never does.
class ReportsLoaded : public engine::Component {
public:
    static inline int framesToBuild = 10;
    void Update() override {
        if (++frames_ == framesToBuild) {
            game::SceneLoading::SceneLoaded = true;
        }
    }

private:
    int frames_ = 0;
};

}  // namespace shell_tests
