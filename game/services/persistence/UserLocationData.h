#pragma once

#include <string>

namespace game {

// The player's country or region as the leaderboard reply gives it.
struct UserLocationData {
    int Id = 0;
    std::string Name;
    std::string LongName;
    std::string NativeName;

    static constexpr const char* kTypeName = "VellGames.Korvane.DataHelpers.Data.UserLocationData";
    static constexpr bool kValueType = false;

    template <class V>
    static void Fields(V&& v) {
        v("Id", &UserLocationData::Id);
        v("Name", &UserLocationData::Name);
        v("LongName", &UserLocationData::LongName);
        v("NativeName", &UserLocationData::NativeName);
    }

    bool operator==(const UserLocationData&) const = default;
};

}  // namespace game
