#pragma once

#include <memory>
#include <utility>

#include "engine/core/IConnectionSource.h"

namespace engine {

// Keeps one subscription for as long as it lives; movable, not copyable. Dropping it (or Disconnect)
// unsubscribes; nothing happens when the event (or bus) has gone first.
class ScopedConnection {
public:
    ScopedConnection() = default;
    ScopedConnection(std::weak_ptr<IConnectionSource> source, SubscriptionId id)
        : source_(std::move(source)), id_(id) {}
    ~ScopedConnection() { Disconnect(); }
    ScopedConnection(ScopedConnection&& other) noexcept
        : source_(std::move(other.source_)), id_(std::exchange(other.id_, 0)) {}
    ScopedConnection& operator=(ScopedConnection&& other) noexcept {
        if (this != &other) {
            Disconnect();
            source_ = std::move(other.source_);
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;

    // True while the handler is subscribed.
    bool Connected() const {
        const auto source = source_.lock();
        return source && source->Contains(id_);
    }
    void Disconnect() {
        if (id_ == 0) {
            return;
        }
        if (auto source = source_.lock()) {
            source->Unsubscribe(id_);
        }
        source_.reset();
        id_ = 0;
    }

private:
    std::weak_ptr<IConnectionSource> source_;
    SubscriptionId id_ = 0;
};

}  // namespace engine
