#pragma once

#include <string>

#include "game/services/persistence/State.h"

namespace game {

struct LevelData;

// An entry of the inventory's package queue. Its members are properties in the save file.
struct PackageInfo {
    int PackageId = 0;
    State state = State::PreGame;
    int Amount = 0;
    std::string Name;
    bool IsFree = false;
    std::string Time;  // whole milliseconds since 1970-01-01 UTC when made, in decimal

    PackageInfo() = default;
    // The level is not kept.
    PackageInfo(int packageId, State state, int amount, std::string name, bool isFree,
                const LevelData* fromLevel);

    std::string ToString() const;

    static constexpr const char* kTypeName = "VellGames.Korvane.DataHelpers.Data.PackageInfo";
    static constexpr bool kValueType = false;

    template <class V>
    static void Fields(V&& v) {
        v("<PackageId>k__BackingField", &PackageInfo::PackageId);
        v("<State>k__BackingField", &PackageInfo::state);
        v("<Amount>k__BackingField", &PackageInfo::Amount);
        v("<Name>k__BackingField", &PackageInfo::Name);
        v("<IsFree>k__BackingField", &PackageInfo::IsFree);
        v("<Time>k__BackingField", &PackageInfo::Time);
    }

    bool operator==(const PackageInfo&) const = default;
};

}  // namespace game
