#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FrameSystem.h"
#include "engine/core/Ref.h"

namespace engine {

class Engine;
class IAnimated;

// Steps animators, particle systems and skeletal animations in the animation phase of the frame,
// in the order they were enabled. Components join on enable and leave on disable or destroy.
class AnimationSystem final : public FrameSystem {
public:
    explicit AnimationSystem(Engine& engine) : engine_(engine) {}

    static AnimationSystem& Get();
    static void Join(Component* component);
    static void Leave(Component* component);

    int Priority() const override { return 10; }  // after the tweens
    void OnAnimate() override;
    std::size_t count() const { return members_.size(); }

private:
    struct Member {
        Ref<Component> component;
        IAnimated* animated = nullptr;
    };
    Engine& engine_;
    std::vector<Member> members_;
};

}  // namespace engine
