#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/services/persistence/SaleScreenBundleItem.h"

namespace game {

// One store screen with its packages in reply order.
class SaleScreenBundle {
public:
    std::string Name;
    int SetId = 0;
    int SegmentId = 0;
    std::string Trigger;
    int CampaignGroupId = 0;
    double CountdownTimerExpires = 0;
    int CountdownTimer = 0;
    int CountdownTimerLeft = 0;
    double ScreenUpdatedAt = 0;           // server time in Unix seconds when received
    std::optional<std::string> MetaData;  // none when the backend sends "0"
    std::string VariantId;
    std::vector<SaleScreenBundleItem> _saleBundles;

    SaleScreenBundle() = default;
    SaleScreenBundle(std::string name, int setId, int segmentId, int campaignGroupId, std::string trigger,
                     double countdownTimerExpires, int countdownTimer, int countdownTimerLeft,
                     double screenUpdatedAt, std::optional<std::string> metaData, std::string variantId);

    // The i-th package; std::out_of_range outside the list.
    const SaleScreenBundleItem& operator[](int i) const {
        return _saleBundles.at(static_cast<std::size_t>(i));
    }
    std::vector<SaleScreenBundleItem>& GetSaleBundles() { return _saleBundles; }
    const std::vector<SaleScreenBundleItem>& GetSaleBundles() const { return _saleBundles; }
    void AddBundle(SaleScreenBundleItem item) { _saleBundles.push_back(std::move(item)); }
    // By OrderNo, ascending; equal numbers keep their order.
    void SortbyOrder();
    const SaleScreenBundleItem* GetBundleById(const std::string& id) const;
    // The package at index clamped to the list; none for an empty list.
    const SaleScreenBundleItem* GetBundleByIndex(int index) const;
    // Of the packages worth at most value, the closest (the last of equals); none when all are worth more.
    const SaleScreenBundleItem* GetBundleCloseToValue(int value) const;

    static constexpr const char* kTypeName = "VellGames.Korvane.Models.SaleScreenBundle";
    static constexpr bool kValueType = false;

    template <class V>
    static void Fields(V&& v) {
        v("Name", &SaleScreenBundle::Name);
        v("SetId", &SaleScreenBundle::SetId);
        v("SegmentId", &SaleScreenBundle::SegmentId);
        v("Trigger", &SaleScreenBundle::Trigger);
        v("CampaignGroupId", &SaleScreenBundle::CampaignGroupId);
        v("CountdownTimerExpires", &SaleScreenBundle::CountdownTimerExpires);
        v("CountdownTimer", &SaleScreenBundle::CountdownTimer);
        v("CountdownTimerLeft", &SaleScreenBundle::CountdownTimerLeft);
        v("ScreenUpdatedAt", &SaleScreenBundle::ScreenUpdatedAt);
        v("MetaData", &SaleScreenBundle::MetaData);
        v("VariantId", &SaleScreenBundle::VariantId);
        v("_saleBundles", &SaleScreenBundle::_saleBundles);
    }

    bool operator==(const SaleScreenBundle&) const = default;
};

}  // namespace game
