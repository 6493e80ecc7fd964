/*
 * Turns one 64-bit Mersenne Twister into bounded integers, floats, booleans and weighted picks.
 * Number draws go through Fraction, which takes exactly one engine value, so for a seeded
 * generator the order and number of calls decide every later result. Unique identifiers come from
 * the crypto library and leave the engine untouched.
 */
#include "game/framework/utils/RandomGenerator.h"

#include <climits>

#include "engine/crypto/Random.h"

namespace game {

namespace {
std::uint64_t EntropySeed() {
    std::random_device device;
    // random_device yields 32 bits a call, so two calls fill the high and low halves of the seed.
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}
}  // namespace

RandomGenerator::RandomGenerator() : random_(EntropySeed()) {}

// The int is sign-extended before it turns unsigned: seed -1 becomes 2^64 - 1, and distinct ints
// stay distinct seeds.
RandomGenerator::RandomGenerator(int seed)
    : random_(static_cast<std::uint64_t>(static_cast<std::int64_t>(seed))) {}

double RandomGenerator::Fraction() {
    // 53 random bits: every double in [0, 1) on the grid of 2^-53.
    return static_cast<double>(random_() >> 11) * 0x1.0p-53;
}

int RandomGenerator::Next(int max) {
    if (max < 0) {
        throw std::invalid_argument("Next: max must not be negative, got " + std::to_string(max));
    }
    // Returns before Fraction, so a zero bound uses up no engine value.
    if (max == 0) {
        return 0;
    }
    const int r = static_cast<int>(Fraction() * max);
    return r < max ? r : max - 1;  // guard the rounding of the product at the top of the range
}

float RandomGenerator::NextFloat() {
    const auto f = static_cast<float>(Fraction());
    // Narrowing can round a fraction just below 1 up to 1.
    return f < 1.f ? f : 0x1.fffffep-1f;
}

float RandomGenerator::NextFloat(float max) {
    return NextFloat() * max;
}

float RandomGenerator::NextFloat(float min, float max) {
    return min + (max - min) * NextFloat();
}

bool RandomGenerator::NextBool() {
    return Next(2) == 0;
}

int RandomGenerator::ChooseWithChance(const std::vector<int>& weights, int totalWeight) {
    if (totalWeight < 0) {
        throw std::invalid_argument("ChooseWithChance: total weight must not be negative");
    }
    if (weights.empty()) {
        return -1;
    }
    const std::int64_t r = Next(totalWeight);
    std::int64_t lower = 0;  // 64-bit so large weights cannot wrap the running bound
    for (std::size_t i = 0; i < weights.size(); ++i) {
        const std::int64_t upper = lower + weights[i];
        // Weights {2, 3, 5} with total 10: a draw of 4 fails [0, 2) and lands in [2, 5), index 1.
        // A zero weight makes an empty range and is passed over.
        if (lower <= r && r < upper) {
            return static_cast<int>(i);
        }
        lower = upper;
    }
    // Reached when totalWeight exceeds the sum of the weights, or when all weights and the total
    // are 0.
    return static_cast<int>(weights.size()) - 1;
}

int RandomGenerator::ChooseWithChance(const std::vector<int>& weights) {
    std::int64_t total = 0;
    for (int w : weights) {
        total += w;
    }
    if (total > INT_MAX) {
        throw std::invalid_argument("ChooseWithChance: the weights add up past the integer range");
    }
    return ChooseWithChance(weights, static_cast<int>(total));
}

std::string RandomGenerator::GenerateUniqueID() {
    return engine::crypto::NewUuid(engine::crypto::UuidFormat::Digits);
}

int RandomGenerator::CheckedCount(std::size_t size) {
    if (size > static_cast<std::size_t>(INT_MAX)) {
        throw std::invalid_argument("too many elements for a random draw");
    }
    return static_cast<int>(size);
}

}  // namespace game
