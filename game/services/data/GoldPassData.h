#pragma once

#include <vector>

#include "game/services/data/GoldPassInfo.h"

namespace game {

// The gold-pass table: the free track and the paid track.
struct GoldPassData {
    std::vector<GoldPassInfo> free;
    std::vector<GoldPassInfo> gold_pass;

    // The full type name in the save file.
    static constexpr const char* kTypeName = "GoldPassData";

    // Visits every field in declaration order with its name and member pointer.
    template <class V>
    static void Fields(V&& v) {
        v("free", &GoldPassData::free);
        v("gold_pass", &GoldPassData::gold_pass);
    }

    bool operator==(const GoldPassData&) const = default;
};

}  // namespace game
