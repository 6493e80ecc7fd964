#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace game {

// Random draws over a generator of its own. Equal seeds give equal sequences of draws for equal
// sequences of calls (within this program; the algorithm is ours).
//
// Bad arguments throw std::invalid_argument (negative bounds, missing or short arrays, bad orders) or
// std::out_of_range (an element of an empty list), before anything is changed.
class RandomGenerator {
public:
    // Seeded from the platform's entropy source: different on every run.
    RandomGenerator();
    explicit RandomGenerator(int seed);

    // An integer in [0, max); 0 when max is 0. Throws std::invalid_argument for a negative max.
    int Next(int max);
    // A float in [0, 1).
    float NextFloat();
    // fraction * max.
    float NextFloat(float max);
    // min + (max - min) * fraction.
    float NextFloat(float min, float max);
    // True when a draw from {0, 1} is 0.
    bool NextBool();

    // The element at Next(size). Throws std::out_of_range for an empty container.
    template <typename Container>
    decltype(auto) RandomElement(Container& items) {
        const auto size = std::size(items);
        if (size == 0) {
            throw std::out_of_range("RandomElement: no elements to choose from");
        }
        return items[static_cast<std::size_t>(Next(CheckedCount(size)))];
    }

    // An index into weights: index i owns the draws [sum of weights before i, that sum + weights[i])
    // of Next(totalWeight); a draw nobody owns goes to the last index. -1 for an empty list: callers
    // must test for it before indexing. Throws std::invalid_argument for a negative total.
    int ChooseWithChance(const std::vector<int>& weights, int totalWeight);
    // As above with the total being the sum of the weights.
    int ChooseWithChance(const std::vector<int>& weights);

    // A key of weightedList: the pairs are walked from the smallest weight up, the draw
    // NextFloat(totalWeight) taken down by each weight until one exceeds it; the largest weight's key
    // when none does. Throws std::invalid_argument for an empty map.
    template <typename Map>
    requires requires {
        typename Map::key_type;
        typename Map::mapped_type;
    }
    typename Map::key_type ChooseWithChance(const Map& weightedList, float totalWeight) {
        using Key = typename Map::key_type;
        if (weightedList.empty()) {
            throw std::invalid_argument("ChooseWithChance: no keys to choose from");
        }
        std::vector<std::pair<Key, float>> pairs;
        pairs.reserve(weightedList.size());
        for (const auto& [key, weight] : weightedList) {
            pairs.emplace_back(key, static_cast<float>(weight));
        }
        std::stable_sort(pairs.begin(), pairs.end(),
                         [](const auto& a, const auto& b) { return a.second < b.second; });
        float r = NextFloat(totalWeight);
        for (const auto& [key, weight] : pairs) {
            if (r < weight) {
                return key;
            }
            r -= weight;
        }
        return pairs.back().first;
    }
    template <typename Map>
    requires requires {
        typename Map::key_type;
        typename Map::mapped_type;
    }
    typename Map::key_type ChooseWithChance(const Map& weightedList) {
        float total = 0.f;
        for (const auto& entry : weightedList) {
            total += static_cast<float>(entry.second);
        }
        return ChooseWithChance(weightedList, total);
    }

    // Fisher-Yates from the back, in place.
    template <typename T>
    void ShuffleList(std::vector<T>& list) {
        std::size_t n = list.size();
        while (n > 1) {
            const auto k = static_cast<std::size_t>(Next(CheckedCount(n)));
            --n;
            std::swap(list[k], list[n]);
        }
    }

    // One permutation applied to every array, so parallel arrays stay aligned. The first array sets
    // the length; every other must be at least as long.
    template <typename T>
    void Shuffle(std::vector<std::vector<T>>& arrays) {
        if (arrays.empty()) {
            throw std::invalid_argument("Shuffle: no arrays given");
        }
        std::size_t n = arrays.front().size();
        for (const auto& a : arrays) {
            if (a.size() < n) {
                throw std::invalid_argument("Shuffle: an array is shorter than the first");
            }
        }
        while (n > 1) {
            const auto k = static_cast<std::size_t>(Next(CheckedCount(n)));
            --n;
            for (auto& a : arrays) {
                std::swap(a[k], a[n]);
            }
        }
    }

    // Sets element i of every array to its old element order[i]. order must cover every array with
    // valid indices.
    template <typename T>
    void ShuffleWithOrder(std::vector<std::vector<T>>& arrays, const std::vector<int>& order) {
        for (const auto& a : arrays) {
            if (order.size() < a.size()) {
                throw std::invalid_argument("ShuffleWithOrder: order is shorter than an array");
            }
            for (std::size_t i = 0; i < a.size(); ++i) {
                if (order[i] < 0 || static_cast<std::size_t>(order[i]) >= a.size()) {
                    throw std::invalid_argument("ShuffleWithOrder: order holds an index outside an array");
                }
            }
        }
        for (auto& a : arrays) {
            const std::vector<T> copy = a;
            for (std::size_t i = 0; i < a.size(); ++i) {
                a[i] = copy[static_cast<std::size_t>(order[i])];
            }
        }
    }

    // A new random UUID as 32 lowercase hexadecimal digits; independent of any seed.
    static std::string GenerateUniqueID();

private:
    static int CheckedCount(std::size_t size);
    double Fraction();

    std::mt19937_64 random_;
};

}  // namespace game
