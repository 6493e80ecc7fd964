#pragma once

#include <string>
#include <vector>

#include "game/framework/utils/RandomGenerator.h"

namespace game {

// Static draws over one shared generator that can be reseeded, so a run of level play can be replayed.
// Main thread only. The argument rules are those of RandomGenerator.
class GameplayStatistics {
public:
    GameplayStatistics() = delete;

    static int Next(int max) { return Random().Next(max); }
    static float NextFloat() { return Random().NextFloat(); }
    template <typename Container>
    static decltype(auto) RandomElement(Container& dropClips) {
        return Random().RandomElement(dropClips);
    }
    // -1 for an empty list.
    static int ChooseWithChance(const std::vector<int>& weights, int totalWeight) {
        return Random().ChooseWithChance(weights, totalWeight);
    }
    static int ChooseWithChance(const std::vector<int>& weights) {
        return Random().ChooseWithChance(weights);
    }
    template <typename T>
    static void ShuffleList(std::vector<T>& list) {
        Random().ShuffleList(list);
    }
    template <typename T>
    static void Shuffle(std::vector<std::vector<T>>& arrays) {
        Random().Shuffle(arrays);
    }
    template <typename T>
    static void ShuffleWithOrder(std::vector<std::vector<T>>& arrays, const std::vector<int>& order) {
        Random().ShuffleWithOrder(arrays, order);
    }
    static std::string GenerateUniqueID() { return RandomGenerator::GenerateUniqueID(); }

    // Replaces the shared generator with one seeded by a non-negative draw from the current one.
    static void ResetRandomSeed();
    // Replaces the shared generator with one seeded by seed: the draws that follow repeat for equal seeds.
    static void ResetRandomSeed(int seed);

    // The shared generator; unseeded (different on every run) until reseeded.
    static RandomGenerator& Random();
};

}  // namespace game
