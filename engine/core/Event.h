#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/core/IConnectionSource.h"
#include "engine/core/Object.h"
#include "engine/core/ScopedConnection.h"

namespace engine {

// A small multicast delegate, the one event type of the engine and the game.
//
// The rule while an event is raised: handlers run in subscription order (one subscribed twice runs
// twice) over the list held when the raise starts, so a handler subscribed during a raise first runs
// at the next raise. A removal takes effect at once: a handler unsubscribed during a raise (by itself
// or by an earlier handler, or because its owner was destroyed or its connection dropped) does not run
// in that raise either, so a handler never runs on an object that has gone.
//
// Destroying the event (or Clear) during a raise removes every handler the same way. An exception from
// a handler propagates to the raiser and the later handlers do not run.
//
// Lifetimes: Subscribe(owner, handler) binds a handler to a scene object; once the owner is destroyed
// the handler never runs again and is dropped. A plain object holds the ScopedConnection that Connect
// returns; the handler goes with it. Either may outlive the event.
//
// Main thread only.
template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : core_(std::make_shared<Core>()) {}
    // Ends a raise under way too: the handlers after the one that destroyed the event do not run.
    ~Event() { Clear(); }
    // A copy holds the same handlers (owners included) and takes no connection of the original along.
    Event(const Event& other) : core_(std::make_shared<Core>(*other.core_)) {}
    Event& operator=(const Event& other) {
        if (this != &other) {
            core_ = std::make_shared<Core>(*other.core_);
        }
        return *this;
    }

    SubscriptionId Subscribe(Handler handler) { return core_->Add(std::move(handler), nullptr); }
    // The handler lives as long as owner (a GameObject or a Component); throws std::invalid_argument
    // for a null or already destroyed owner.
    SubscriptionId Subscribe(const Object* owner, Handler handler) {
        if (!owner || !owner->alive()) {
            throw std::invalid_argument("Event::Subscribe: the owner is null or destroyed");
        }
        return core_->Add(std::move(handler), owner->lifeToken());
    }
    // The handler lives as long as the returned connection.
    [[nodiscard]] ScopedConnection Connect(Handler handler);

    // Returns false when the token is not subscribed (already removed, or never was, or its owner has
    // gone).
    bool Unsubscribe(SubscriptionId id) { return core_->Unsubscribe(id); }
    void Clear() {
        core_->RemoveIf([](const Entry&) { return true; });
    }
    bool Empty() const { return Count() == 0; }
    // Live subscriptions; those of destroyed owners are dropped first.
    std::size_t Count() const {
        core_->Prune();
        return core_->slots.size();
    }

    void Invoke(Args... args) const {
        // The core is held for the whole raise: a handler may destroy the object that owns this event.
        const std::shared_ptr<Core> core = core_;
        core->Prune();
        if (core->slots.empty()) {
            return;
        }
        const auto snapshot = core->slots;
        for (const auto& entry : snapshot) {
            if (!entry->removed && !entry->OwnerGone()) {
                entry->handler(args...);
            }
        }
    }
    void operator()(Args... args) const { Invoke(std::forward<Args>(args)...); }

private:
    struct Entry {
        SubscriptionId id;
        Handler handler;
        std::shared_ptr<LifeToken> owner;  // null: no owner
        bool removed = false;
        bool OwnerGone() const { return owner && !owner->alive; }
    };
    struct Core final : IConnectionSource {
        // Shared with the snapshots of raises under way, which skip an entry once it is removed.
        std::vector<std::shared_ptr<Entry>> slots;
        SubscriptionId nextId = 1;

        Core() = default;
        Core(const Core& other) : nextId(other.nextId) {
            for (const auto& e : other.slots) {
                if (!e->OwnerGone()) {
                    slots.push_back(std::make_shared<Entry>(*e));
                }
            }
        }

        SubscriptionId Add(Handler handler, std::shared_ptr<LifeToken> owner) {
            Prune();
            const SubscriptionId id = nextId++;
            slots.push_back(std::make_shared<Entry>(Entry{id, std::move(handler), std::move(owner)}));
            return id;
        }
        bool Unsubscribe(SubscriptionId id) override {
            for (auto it = slots.begin(); it != slots.end(); ++it) {
                if ((*it)->id == id) {
                    const bool live = !(*it)->OwnerGone();
                    (*it)->removed = true;
                    slots.erase(it);
                    return live;
                }
            }
            return false;
        }
        bool Contains(SubscriptionId id) const override {
            for (const auto& e : slots) {
                if (e->id == id) {
                    return !e->OwnerGone();
                }
            }
            return false;
        }
        template <typename Pred>
        void RemoveIf(Pred pred) {
            std::erase_if(slots, [&](const std::shared_ptr<Entry>& e) {
                if (!pred(*e)) {
                    return false;
                }
                e->removed = true;
                return true;
            });
        }
        void Prune() {
            RemoveIf([](const Entry& e) { return e.OwnerGone(); });
        }
    };

    std::shared_ptr<Core> core_;
};

template <typename... Args>
ScopedConnection Event<Args...>::Connect(Handler handler) {
    const SubscriptionId id = Subscribe(std::move(handler));
    return ScopedConnection(core_, id);
}

}  // namespace engine
