/*
 * Delays a recycle: the copy waits in a detached coroutine behind a Ref, and goes back to
 * GenericObjectPool only if it still exists when the wait ends.
 */
#include "game/services/pool/GenericObjectPoolExtensions.h"

#include <utility>

#include "engine/routine/Routine.h"
#include "game/framework/tasks/Task.h"

namespace game {
namespace {

// Takes its arguments by value, so the coroutine's own frame holds the callback through the wait.
engine::Routine RecycleLater(engine::Ref<engine::GameObject> obj, float after,
                             std::function<void(engine::GameObject*)> onRecycle) {
    if (after > 0.f) {
        co_yield engine::WaitForSeconds{after};
    }
    if (engine::GameObject* o = obj.get(); o && !o->destroyed()) {
        if (onRecycle) {
            onRecycle(o);
        }
        GenericObjectPool::Recycle(o);
    }
}

}  // namespace

void GenericObjectPoolExtensions::Recycle(engine::GameObject* obj, float after,
                                          std::function<void(engine::GameObject*)> onRecycle) {
    engine::Ref<engine::GameObject> ref(obj);
    Task(RecycleLater(ref, after, onRecycle), 0.f).Detach();  // runs on after this handle goes
}

}  // namespace game
