#pragma once

#include <string>

#include "engine/core/ScopedConnection.h"
#include "game/shell/loading/ISceneLoadOperation.h"

namespace engine {
class Engine;
}

namespace game {

// A background load over the engine's own: ready at once, the scene built by the engine's load once
// activation is allowed, done when the engine reports it loaded.
class EngineSceneLoadOperation final : public ISceneLoadOperation {
public:
    EngineSceneLoadOperation(engine::Engine& engine, std::string sceneName);

    float progress() const override { return done_ ? 1.f : 0.9f; }
    bool isDone() const override { return done_; }
    bool allowSceneActivation() const override { return allow_; }
    void setAllowSceneActivation(bool allow) override;

private:
    engine::Engine& engine_;
    std::string sceneName_;
    bool allow_ = false;
    bool requested_ = false;
    bool done_ = false;
    engine::ScopedConnection loaded_;
};

}  // namespace game
