#pragma once

#include <atomic>

namespace engine::net {

// Whether the device has a network. The desktop has no carrier to ask: it is online unless a setting
// or a test says otherwise.
class Reachability {
public:
    enum class Kind { NotReachable, ViaCarrier, ViaLocalArea };

    static Kind Get() { return online_.load() ? Kind::ViaLocalArea : Kind::NotReachable; }
    static void SetOnline(bool online) { online_.store(online); }

private:
    static inline std::atomic<bool> online_{true};
};

}  // namespace engine::net
