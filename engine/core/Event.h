#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// Token returned by Subscribe; 0 is never handed out.
using SubscriptionId = std::uint64_t;

// A small multicast delegate. Handlers run in subscription order over a snapshot, so a handler may
// subscribe or unsubscribe others (and itself) while the event is raised. An exception from a handler
// propagates to the raiser and the later handlers do not run, as with a plain multicast call.
template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    SubscriptionId Subscribe(Handler handler) {
        const SubscriptionId id = nextId_++;
        handlers_.push_back({id, std::make_shared<Handler>(std::move(handler))});
        return id;
    }
    // Returns false when the token is not subscribed (already removed, or never was).
    bool Unsubscribe(SubscriptionId id) {
        for (auto it = handlers_.begin(); it != handlers_.end(); ++it) {
            if (it->id == id) {
                handlers_.erase(it);
                return true;
            }
        }
        return false;
    }
    void Clear() { handlers_.clear(); }
    bool Empty() const { return handlers_.empty(); }
    std::size_t Count() const { return handlers_.size(); }

    void Invoke(Args... args) const {
        const auto snapshot = handlers_;
        for (const auto& h : snapshot) {
            if (Contains(h.id)) {
                (*h.handler)(args...);
            }
        }
    }
    void operator()(Args... args) const { Invoke(std::forward<Args>(args)...); }

private:
    struct Slot {
        SubscriptionId id;
        std::shared_ptr<Handler> handler;
    };
    bool Contains(SubscriptionId id) const {
        for (const auto& h : handlers_) {
            if (h.id == id) {
                return true;
            }
        }
        return false;
    }

    std::vector<Slot> handlers_;
    SubscriptionId nextId_ = 1;
};

}  // namespace engine
