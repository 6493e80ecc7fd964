#include "tests/difficulty/DifficultyTable.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace game {

namespace {

// The bands from this level on are the game's second half, where only an aimed volley wins.
constexpr int kSecondHalf = 101;
constexpr std::size_t kSpikeReach = 25;
constexpr std::size_t kRestEvery = 10;
// The last bands, the hardest, leave the bot one or two rows on average.
constexpr std::size_t kHardestBands = 2;
// Random shots' three-star runs at most, in percent: in the first band, where they win nearly every
// level and a lucky combo often scores like a careful game; per band of the first half (one in ten);
// per band of the second half; and over the whole game.
constexpr int kRandomThreeStarsFirstBandPercent = 15;
constexpr int kRandomThreeStarsBandPercent = 10;
constexpr int kRandomThreeStarsLatePercent = 5;
constexpr int kRandomThreeStarsPercent = 5;

std::string Percent(int part, int whole) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d%%", whole > 0 ? (part * 100 + whole / 2) / whole : 0);
    return buf;
}

std::string Fixed1(double value) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%.1f", value);
    return buf;
}

std::string BandName(const DifficultyTable::Band& b) {
    return "levels " + std::to_string(b.first) + "-" + std::to_string(b.last);
}

}  // namespace

DifficultyTable::DifficultyTable(std::vector<testing_support::LevelStats> levels)
    : levels_(std::move(levels)) {
    for (const auto& s : levels_) {
        const int index = (s.level - 1) / kBandSize;
        if (static_cast<int>(bands_.size()) <= index) {
            bands_.resize(static_cast<std::size_t>(index) + 1);
        }
        Band& b = bands_[static_cast<std::size_t>(index)];
        if (b.levels == 0) {
            b.first = s.level;
            b.fewestSpare = s.botRowsToSpare;
        }
        b.last = s.level;
        ++b.levels;
        b.botWins += s.botCleared ? 1 : 0;
        b.spareSum += s.botRowsToSpare;
        b.fewestSpare = std::min(b.fewestSpare, s.botRowsToSpare);
        b.botThreeStars += s.botStars == 3 ? 1 : 0;
        b.tracedThreeStars += s.tracedStars == 3 ? 1 : 0;
        b.randomRuns += s.randomRuns;
        b.randomWins += s.randomWins;
        b.randomThreeStars += s.randomThreeStars;
        b.sloppyRuns += s.sloppyRuns;
        b.sloppyWins += s.sloppyWins;
        b.sloppyThreeStars += s.sloppyThreeStars;
        b.oneVolleyWins += s.level > 5 ? s.oneVolleyWins : 0;
    }
}

std::string DifficultyTable::Markdown() const {
    std::ostringstream out;
    out << "| Levels | Bot wins | Bot rows to spare (mean, fewest) | Bot 3 stars (traced, best) | Random "
           "wins | Random 3 stars | Sloppy wins | Sloppy 3 stars |\n";
    out << "|---|---|---|---|---|---|---|---|\n";
    for (const Band& b : bands_) {
        out << "| " << b.first << "-" << b.last << " | " << Percent(b.botWins, b.levels) << " | "
            << Fixed1(b.MeanSpare()) << ", " << b.fewestSpare << " | " << Percent(b.tracedThreeStars, b.levels)
            << ", " << Percent(b.botThreeStars, b.levels) << " | " << Percent(b.randomWins, b.randomRuns)
            << " | " << Percent(b.randomThreeStars, b.randomRuns) << " | "
            << Percent(b.sloppyWins, b.sloppyRuns) << " | " << Percent(b.sloppyThreeStars, b.sloppyRuns)
            << " |\n";
    }
    return out.str();
}

std::vector<std::string> DifficultyTable::Faults() const {
    std::vector<std::string> faults;
    if (bands_.empty()) {
        faults.emplace_back("no levels measured");
        return faults;
    }
    FirstLevelFaults(faults);
    BandFaults(faults);
    RestAndSpikeFaults(faults);
    return faults;
}

void DifficultyTable::FirstLevelFaults(std::vector<std::string>& faults) const {
    // The first ten: nearly every one falls even to random shots.
    int runs = 0;
    int wins = 0;
    for (const auto& s : levels_) {
        if (s.level <= 10) {
            runs += s.randomRuns;
            wins += s.randomWins;
        }
    }
    if (wins * 10 < runs * 9) {
        faults.push_back("levels 1-10: random wins " + Percent(wins, runs) + ", below 90%");
    }
}

void DifficultyTable::BandFaults(std::vector<std::string>& faults) const {
    auto fault = [&](const std::string& what) { faults.push_back(what); };
    int randomThreeStars = 0;
    int randomRuns = 0;
    for (std::size_t i = 0; i < bands_.size(); ++i) {
        const Band& b = bands_[i];
        const std::string name = BandName(b);
        const double spare = b.MeanSpare();
        const double random = b.RandomRate();
        const double sloppy = b.SloppyRate();
        const bool secondHalf = b.first >= kSecondHalf;
        randomThreeStars += b.randomThreeStars;
        randomRuns += b.randomRuns;
        if (b.botWins != b.levels) {
            fault(name + ": the bot lost " + std::to_string(b.levels - b.botWins));
        }
        if (b.fewestSpare < 1) {
            fault(name + ": the bot reached the game-over row");
        }
        if (b.oneVolleyWins > 0) {
            fault(name + ": " + std::to_string(b.oneVolleyWins) + " wins in one volley");
        }
        // The bot's margin: about 6 rows at first, shrinking band by band (a band may give back half
        // a row, never more than the band two before had), at most 3 in the second half and 1 to 2
        // in the hardest bands.
        if (i == 0 && (spare < 5.5 || spare > 7.0)) {
            fault(name + ": the bot's rows to spare " + Fixed1(spare) + ", not about 6");
        }
        if (i > 0 && spare > bands_[i - 1].MeanSpare() + 0.5) {
            fault(name + ": the bot's rows to spare grew to " + Fixed1(spare));
        }
        if (i > 1 && spare > bands_[i - 2].MeanSpare()) {
            fault(name + ": the bot's rows to spare " + Fixed1(spare) + " did not shrink over two bands");
        }
        if (secondHalf && spare > 3.0) {
            fault(name + ": the bot's rows to spare " + Fixed1(spare) + ", above 3");
        }
        if (i + kHardestBands >= bands_.size() && (spare < 1.0 || spare > 2.0)) {
            fault(name + ": the bot's rows to spare " + Fixed1(spare) + ", not 1-2");
        }
        // The random player: about half by level 40, at most one in five in the second half.
        if (b.last == 40 && (random < 0.35 || random > 0.65)) {
            fault(name + ": random wins " + Percent(b.randomWins, b.randomRuns) + ", not about half");
        }
        if (secondHalf && random > 0.2) {
            fault(name + ": random wins " + Percent(b.randomWins, b.randomRuns) + ", above 20%");
        }
        // The sloppy player: at most half in the second half, and clearly above random everywhere: by
        // 10 points where random wins more than one game in ten, at least twice as often below that
        // (where random wins nearly all, about as often).
        if (secondHalf && sloppy > 0.5) {
            fault(name + ": sloppy wins " + Percent(b.sloppyWins, b.sloppyRuns) + ", above half");
        }
        const bool above = random >= 0.85 ? sloppy >= random - 0.05
                           : random > 0.1 ? sloppy >= random + 0.1
                                          : sloppy > 0 && sloppy >= 2 * random;
        if (!above) {
            fault(name + ": sloppy wins " + Percent(b.sloppyWins, b.sloppyRuns) +
                  ", not clearly above random's " + Percent(b.randomWins, b.randomRuns));
        }
        // Three stars on most levels of every band for the bot's one game by the trace, as a careful
        // player aims, and for its best game; clearly fewer for the sloppy player (at most half as
        // often), rare for random shots.
        if (b.tracedThreeStars * 2 <= b.levels) {
            fault(name + ": the bot's traced game took three stars on " +
                  Percent(b.tracedThreeStars, b.levels) + " of the levels, not most");
        }
        if (b.botThreeStars * 2 <= b.levels) {
            fault(name + ": the bot took three stars on " + Percent(b.botThreeStars, b.levels) +
                  " of the levels, not most");
        }
        if (b.sloppyThreeStars * b.levels * 2 > b.tracedThreeStars * b.sloppyRuns) {
            fault(name + ": the sloppy player took three stars in " +
                  Percent(b.sloppyThreeStars, b.sloppyRuns) + " of the runs, not clearly fewer than the " +
                  Percent(b.tracedThreeStars, b.levels) + " of the traced game");
        }
        const int randomBound = secondHalf ? kRandomThreeStarsLatePercent
                                : i == 0   ? kRandomThreeStarsFirstBandPercent
                                           : kRandomThreeStarsBandPercent;
        if (b.randomThreeStars * 100 > b.randomRuns * randomBound) {
            fault(name + ": random shots took three stars in " + Percent(b.randomThreeStars, b.randomRuns) +
                  " of the runs, above " + std::to_string(randomBound) + "%");
        }
    }
    if (randomThreeStars * 100 > randomRuns * kRandomThreeStarsPercent) {
        fault("random shots took three stars in " + Percent(randomThreeStars, randomRuns) +
              " of the runs, above " + std::to_string(kRandomThreeStarsPercent) + "%");
    }
}

void DifficultyTable::RestAndSpikeFaults(std::vector<std::string>& faults) const {
    // Every tenth level is a rest: it leaves the bot more rows than the hardest level of the stretch
    // before it, and half a row more than that stretch on average.
    double gained = 0.0;
    int rests = 0;
    for (std::size_t i = kRestEvery - 1; i < levels_.size(); i += kRestEvery) {
        int fewest = levels_[i - 1].botRowsToSpare;
        int sum = 0;
        for (std::size_t j = i + 1 - kRestEvery; j < i; ++j) {
            fewest = std::min(fewest, levels_[j].botRowsToSpare);
            sum += levels_[j].botRowsToSpare;
        }
        if (levels_[i].botRowsToSpare <= fewest) {
            faults.push_back("level " + std::to_string(levels_[i].level) +
                             " is no rest after the levels before it");
        }
        gained += levels_[i].botRowsToSpare - static_cast<double>(sum) / (kRestEvery - 1);
        ++rests;
    }
    if (rests > 0 && gained / rests < 0.5) {
        faults.push_back("the rests leave the bot " + Fixed1(gained / rests) +
                         " rows more than the levels before them, not half a row");
    }
    // No spike far ahead of its band: no level leaves the bot two rows fewer than every one of the
    // next levels up to kSpikeReach further on (one row is the grain of the measure).
    for (std::size_t i = 0; i + kSpikeReach < levels_.size(); ++i) {
        int fewestAfter = levels_[i + 1].botRowsToSpare;
        for (std::size_t j = i + 1; j <= i + kSpikeReach; ++j) {
            fewestAfter = std::min(fewestAfter, levels_[j].botRowsToSpare);
        }
        if (levels_[i].botRowsToSpare + 1 < fewestAfter) {
            faults.push_back("level " + std::to_string(levels_[i].level) +
                             " is harder for the bot than the " + std::to_string(kSpikeReach) +
                             " levels after it");
        }
    }
}

}  // namespace game
