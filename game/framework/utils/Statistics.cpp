/*
 * Holds the one generator behind the static draws, built on first use and replaced by a newly
 * seeded one on reset.
 */
#include "game/framework/utils/Statistics.h"
#include "engine/core/StaticReset.h"
#include "game/framework/utils/ResetLayer.h"

namespace game {

RandomGenerator& Statistics::Generator() {
    static RandomGenerator generator;
    return generator;
}

const bool Statistics::resetRegistered_ = engine::StaticReset::Register(
    ResetLayer::Framework, "Statistics", [] { Generator() = RandomGenerator(); });

}  // namespace game
