#pragma once

#include <functional>

namespace engine {
class GameObject;
}

namespace game {

// How the framework's motion routines hand an object back to the object pools of the service layer:
// the app binds the pools' recycle at start-up. Unbound, the object is destroyed (what the pool does
// with a copy it did not hand out) and the missing binding is logged. Main thread only.
class ObjectRecycling {
public:
    using Recycler = std::function<void(engine::GameObject*)>;

    static void Bind(Recycler recycler);
    static void Recycle(engine::GameObject* object);

private:
    static inline Recycler recycler_;
};

}  // namespace game
