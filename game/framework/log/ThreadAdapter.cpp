/*
 * Creates a named engine object on the main thread and lets a worker post an action back through
 * its Handle. The Handle carries the dispatcher and a Ref to the adapter, so ExecuteOnUi does not
 * touch the object itself until the posted function runs.
 */
#include "game/framework/log/ThreadAdapter.h"

#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/StaticReset.h"
#include "game/framework/utils/ResetLayer.h"

namespace game {

namespace {
const bool registered =
    engine::StaticReset::Keep(ResetLayer::Framework, "ThreadAdapter", ThreadAdapter::Counter());
}  // namespace

ThreadAdapter* ThreadAdapter::Create() {
    engine::Engine* e = engine::Engine::Current();
    if (!e || e->tearingDown()) {
        return nullptr;
    }
    return engine::GameObject::Create("Threaded Adapter")->AddComponent<ThreadAdapter>();
}

void ThreadAdapter::Awake() {
    engine::Engine::Get().DontDestroyOnLoad(gameObject());
    gameObject()->setName("ThreadAdapter-" + std::to_string(x++));
}

ThreadAdapter::Handle ThreadAdapter::GetHandle() {
    Handle h;
    h.dispatcher_ = engine::Engine::Get().dispatcherHandle();
    h.adapter_ = this;
    return h;
}

// A default-made Handle has no dispatcher and drops the action. Otherwise the action runs even if
// the adapter is already gone; only the Destroy step is skipped then.
void ThreadAdapter::Handle::ExecuteOnUi(SimpleAction action) const {
    if (!dispatcher_) {
        return;
    }
    engine::Ref<ThreadAdapter> adapter = adapter_;
    dispatcher_->Post([adapter, action = std::move(action)] {
        if (action) {
            action();
        }
        if (ThreadAdapter* a = adapter.get()) {
            if (engine::Engine* e = engine::Engine::Current()) {
                e->Destroy(a->gameObject());
            }
        }
    });
}

}  // namespace game
