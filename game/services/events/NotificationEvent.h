#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Event.h"

namespace game {

class NotificationCenter;

// One event of the game-wide hub. Subscribers run in subscription order (one subscribed twice runs
// twice) over the list held when the raise starts: subscriptions and removals made during a raise take
// effect from the next one. Only the hub raises it.
template <typename... Args>
class NotificationEvent {
public:
    using Handler = std::function<void(Args...)>;

    engine::SubscriptionId Subscribe(Handler handler) {
        const engine::SubscriptionId id = nextId_++;
        handlers_.push_back({id, std::make_shared<Handler>(std::move(handler))});
        return id;
    }
    // False when that subscription is not (or no longer) held.
    bool Unsubscribe(engine::SubscriptionId id) {
        for (auto it = handlers_.begin(); it != handlers_.end(); ++it) {
            if (it->id == id) {
                handlers_.erase(it);
                return true;
            }
        }
        return false;
    }
    std::size_t Count() const { return handlers_.size(); }

private:
    friend class NotificationCenter;

    struct Slot {
        engine::SubscriptionId id;
        std::shared_ptr<Handler> handler;
    };

    void Raise(Args... args) const {
        if (handlers_.empty()) {
            return;
        }
        const auto snapshot = handlers_;
        for (const auto& slot : snapshot) {
            (*slot.handler)(args...);
        }
    }

    std::vector<Slot> handlers_;
    engine::SubscriptionId nextId_ = 1;
};

}  // namespace game
