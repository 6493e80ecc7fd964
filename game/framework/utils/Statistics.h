#pragma once

#include <string>
#include <vector>

#include "game/framework/utils/RandomGenerator.h"

namespace game {

// Static draws over one shared unseeded generator, for choices that need not repeat (hint pictures,
// the wheel's stop angle, funnel identifiers). Main thread only. The argument rules are those of
// RandomGenerator.
class Statistics {
public:
    Statistics() = delete;

    static int Next(int max) { return Generator().Next(max); }
    static float NextFloat() { return Generator().NextFloat(); }
    static float NextFloat(float max) { return Generator().NextFloat(max); }
    static float NextFloat(float min, float max) { return Generator().NextFloat(min, max); }
    static bool NextBool() { return Generator().NextBool(); }
    template <typename Container>
    static decltype(auto) RandomElement(Container& dropClips) {
        return Generator().RandomElement(dropClips);
    }
    // -1 for an empty list.
    static int ChooseWithChance(const std::vector<int>& weights, int totalWeight) {
        return Generator().ChooseWithChance(weights, totalWeight);
    }
    static int ChooseWithChance(const std::vector<int>& weights) {
        return Generator().ChooseWithChance(weights);
    }
    template <typename T>
    static void ShuffleList(std::vector<T>& list) {
        Generator().ShuffleList(list);
    }
    template <typename T>
    static void Shuffle(std::vector<std::vector<T>>& arrays) {
        Generator().Shuffle(arrays);
    }
    template <typename T>
    static void ShuffleWithOrder(std::vector<std::vector<T>>& arrays, const std::vector<int>& order) {
        Generator().ShuffleWithOrder(arrays, order);
    }
    static std::string GenerateUniqueID() { return RandomGenerator::GenerateUniqueID(); }

private:
    static RandomGenerator& Generator();
    static const bool resetRegistered_;
};

}  // namespace game
