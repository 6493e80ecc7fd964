/*
 * Owns the single generator behind the static draws; a reseed assigns into that same object, so
 * references obtained from Random() stay valid and continue with the new sequence.
 */
#include "game/framework/utils/GameplayStatistics.h"
#include "engine/core/StaticReset.h"
#include "game/framework/utils/ResetLayer.h"

#include <climits>

namespace game {

namespace {
RandomGenerator& Shared() {
    static RandomGenerator generator;
    return generator;
}
}  // namespace

RandomGenerator& GameplayStatistics::Random() {
    return Shared();
}

void GameplayStatistics::ResetRandomSeed() {
    // The seed is drawn from the old generator before it is replaced, so after a fixed seed this
    // reseed repeats too.
    Shared() = RandomGenerator(Shared().Next(INT_MAX));
}

void GameplayStatistics::ResetRandomSeed(int seed) {
    Shared() = RandomGenerator(seed);
}

namespace {
const bool registered = engine::StaticReset::Register(ResetLayer::Framework, "GameplayStatistics",
                                                      [] { Shared() = RandomGenerator(); });
}  // namespace

}  // namespace game
