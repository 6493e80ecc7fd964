#pragma once

#include "engine/core/Component.h"

namespace game {

// Kept across scene loads; stops the log writer when the application quits.
class LogManagerDestroyer : public engine::Component {
public:
    void Awake() override;
    void OnApplicationQuit() override;
};

}  // namespace game
