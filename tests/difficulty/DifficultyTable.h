#pragma once

#include <string>
#include <vector>

#include "tests/support/level/LevelDifficulty.h"

namespace game {

// The reference players' measures of every level, summed up per band of 20 levels, and the ranges
// the difficulty curve must keep.
class DifficultyTable {
public:
    static constexpr int kBandSize = 20;

    struct Band {
        int first = 0;
        int last = 0;
        int levels = 0;
        int botWins = 0;
        int spareSum = 0;
        int fewestSpare = 0;
        int botThreeStars = 0;
        int tracedThreeStars = 0;
        int randomRuns = 0;
        int randomWins = 0;
        int randomThreeStars = 0;
        int sloppyRuns = 0;
        int sloppyWins = 0;
        int sloppyThreeStars = 0;
        int oneVolleyWins = 0;

        double MeanSpare() const { return levels > 0 ? static_cast<double>(spareSum) / levels : 0.0; }
        double RandomRate() const {
            return randomRuns > 0 ? static_cast<double>(randomWins) / randomRuns : 0.0;
        }
        double SloppyRate() const {
            return sloppyRuns > 0 ? static_cast<double>(sloppyWins) / sloppyRuns : 0.0;
        }
    };

    // The measures of levels 1 to n, in order.
    explicit DifficultyTable(std::vector<testing_support::LevelStats> levels);

    const std::vector<Band>& Bands() const { return bands_; }
    // The table as the README shows it (Markdown).
    std::string Markdown() const;
    // Every way the curve leaves its ranges, one line each; empty when it keeps them all.
    std::vector<std::string> Faults() const;

private:
    void FirstLevelFaults(std::vector<std::string>& faults) const;
    void BandFaults(std::vector<std::string>& faults) const;
    void RestAndSpikeFaults(std::vector<std::string>& faults) const;

    std::vector<testing_support::LevelStats> levels_;
    std::vector<Band> bands_;
};

}  // namespace game
