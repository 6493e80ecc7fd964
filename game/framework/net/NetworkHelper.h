#pragma once

#include <string>

namespace game {

// Whether the device has a network at all, asked before any online action.
class NetworkHelper {
public:
    // The build setting that takes the desktop offline ("true").
    static constexpr const char* kOfflineSetting = "networkOffline";

    // True unless the platform reports no network; logs the state at most once per 10 s of real time.
    static bool CanConnect();
    // "cellular", "wifi" or "none".
    static std::string NetworkType();

    static void ResetLogTime() { _lastLoggedTime = -1.f; }

private:
    static inline float _lastLoggedTime = -1.f;
};

}  // namespace game
