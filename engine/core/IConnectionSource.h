#pragma once

#include <cstdint>

namespace engine {

// Token returned by Subscribe; 0 is never handed out.
using SubscriptionId = std::uint64_t;

// What a connection needs of what it is connected to (an event, a bus), without its argument types.
class IConnectionSource {
public:
    virtual ~IConnectionSource() = default;
    virtual bool Unsubscribe(SubscriptionId id) = 0;
    virtual bool Contains(SubscriptionId id) const = 0;
};

}  // namespace engine
