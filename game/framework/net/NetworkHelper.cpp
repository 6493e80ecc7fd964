/*
 * Tells whether the device is online and by what kind of link, from the build setting first and
 * the engine's reachability second. Both public questions go through Reachable, so the setting
 * overrides the platform for either of them. CanConnect also logs the state, and the time of the
 * last log, which the registered reset clears, keeps frequent calls from flooding the log.
 */
#include "game/framework/net/NetworkHelper.h"

#include <chrono>

#include "engine/core/Engine.h"
#include "engine/core/StaticReset.h"
#include "engine/net/Reachability.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/framework/settings/BuildSettings.h"
#include "game/framework/utils/ResetLayer.h"

namespace game {

namespace {

engine::net::Reachability::Kind Reachable() {
    if (BuildSettings::Get(NetworkHelper::kOfflineSetting) == "true") {
        return engine::net::Reachability::Kind::NotReachable;
    }
    return engine::net::Reachability::Get();
}

// Without an engine the seconds count from the first call here; CanConnect relies only on
// differences between readings.
float RealtimeNow() {
    if (engine::Engine* e = engine::Engine::Current()) {
        return static_cast<float>(e->time().realtimeSinceStartup());
    }
    using namespace std::chrono;
    static const auto start = steady_clock::now();
    return duration<float>(steady_clock::now() - start).count();
}

}  // namespace

const bool registered = engine::StaticReset::Register(ResetLayer::Framework, "NetworkHelper", [] {
    NetworkHelper::ResetLogTime();
    engine::net::Reachability::SetOnline(true);
});

bool NetworkHelper::CanConnect() {
    const bool reachable = Reachable() != engine::net::Reachability::Kind::NotReachable;
    const float now = RealtimeNow();
    // A negative time means nothing was logged yet, so the first call logs at once. After a log at
    // 12 s, a call at 22 s stays silent and one at 22.5 s logs again.
    if (_lastLoggedTime < 0.f || now - _lastLoggedTime > 10.f) {
        _lastLoggedTime = now;
        if (reachable) {
            LogManager::Debug(LogTags::NETWORK, "NetworkHelper > Network is CONNECTED!");
        } else {
            LogManager::Error(LogTags::NETWORK, "NetworkHelper > Network is DISCONNECTED!");
        }
    }
    return reachable;
}

std::string NetworkHelper::NetworkType() {
    switch (Reachable()) {
        case engine::net::Reachability::Kind::ViaCarrier:
            return "cellular";
        case engine::net::Reachability::Kind::ViaLocalArea:
            return "wifi";
        default:
            return "none";
    }
}

}  // namespace game
