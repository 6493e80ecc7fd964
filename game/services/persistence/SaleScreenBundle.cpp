/*
 * Builds a store screen and looks up its packages by id, by position or by value. The constructor
 * leaves the package list empty, and AddBundle fills it. Lookups return pointers into that list,
 * or null when nothing fits, so adding or sorting packages afterwards can make them dangle or
 * refer to another package.
 */
#include "game/services/persistence/SaleScreenBundle.h"

#include <algorithm>
#include <cstdlib>

namespace game {

SaleScreenBundle::SaleScreenBundle(std::string name, int setId, int segmentId, int campaignGroupId,
                                   std::string trigger, double countdownTimerExpires, int countdownTimer,
                                   int countdownTimerLeft, double screenUpdatedAt,
                                   std::optional<std::string> metaData, std::string variantId)
    : Name(std::move(name)),
      SetId(setId),
      SegmentId(segmentId),
      Trigger(std::move(trigger)),
      CampaignGroupId(campaignGroupId),
      CountdownTimerExpires(countdownTimerExpires),
      CountdownTimer(countdownTimer),
      CountdownTimerLeft(countdownTimerLeft),
      ScreenUpdatedAt(screenUpdatedAt),
      MetaData(std::move(metaData)),
      VariantId(std::move(variantId)) {}

void SaleScreenBundle::SortbyOrder() {
    // Sorts only what is in the list now; a package added later goes to the end until this runs
    // again.
    std::stable_sort(_saleBundles.begin(), _saleBundles.end(),
                     [](const auto& a, const auto& b) { return a.OrderNo < b.OrderNo; });
}

const SaleScreenBundleItem* SaleScreenBundle::GetBundleById(const std::string& id) const {
    const auto it =
        std::find_if(_saleBundles.begin(), _saleBundles.end(), [&](const auto& b) { return b.Id == id; });
    return it == _saleBundles.end() ? nullptr : &*it;
}

const SaleScreenBundleItem* SaleScreenBundle::GetBundleByIndex(int index) const {
    if (_saleBundles.empty()) {
        return nullptr;
    }
    // The empty case must return earlier, since last would be -1 and clamp needs a lower bound no
    // greater than the upper. With three packages, index 5 gives the third and -1 the first.
    const int last = static_cast<int>(_saleBundles.size()) - 1;
    return &_saleBundles[static_cast<std::size_t>(std::clamp(index, 0, last))];
}

const SaleScreenBundleItem* SaleScreenBundle::GetBundleCloseToValue(int value) const {
    const SaleScreenBundleItem* best = nullptr;
    long long bestDifference = 0;
    for (const auto& bundle : _saleBundles) {
        if (bundle.Value > value) {
            continue;
        }
        // Widened before subtracting, so a large value minus a negative one cannot overflow int.
        const long long difference = static_cast<long long>(value) - bundle.Value;
        // With values 100, 300, 300 and 500 and a limit of 400, 300 beats 100, the second 300
        // replaces the first through <=, and 500 is skipped.
        if (best == nullptr || difference <= bestDifference) {
            best = &bundle;
            bestDifference = difference;
        }
    }
    return best;
}

}  // namespace game
