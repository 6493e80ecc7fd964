#pragma once

#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class MainThreadDispatcher;
}

namespace game {

// Brings the result of a worker (a log mailing) back to the main thread. Made on the main thread for
// each mailing, kept across scene loads; the worker holds its Handle, never the object itself. The
// action arrives through the engine's per-frame dispatcher, so it comes in real time also while the
// game is paused, and the adapter removes itself once it has run the action.
class ThreadAdapter : public engine::Component {
public:
    using SimpleAction = std::function<void()>;

    // What a worker may keep: thread safe, and harmless once the adapter or the engine is gone.
    class Handle {
    public:
        Handle() = default;
        // From any thread: runs action on the main thread, then destroys the adapter.
        void ExecuteOnUi(SimpleAction action) const;

    private:
        friend class ThreadAdapter;
        std::shared_ptr<engine::MainThreadDispatcher> dispatcher_;
        engine::Ref<ThreadAdapter> adapter_;
    };

    // A new object "Threaded Adapter" (renamed "ThreadAdapter-<n>" when it wakes). Main thread only;
    // null without a running engine.
    static ThreadAdapter* Create();

    Handle GetHandle();
    void Awake() override;

    // The number given to the next adapter.
    static int& Counter() { return x; }

private:
    static inline int x = 0;
};

}  // namespace game
