#pragma once

#include "engine/serial/Primitives.h"

namespace game {

// The older unlimited-lives record of the framework store, read once for migration. A value record;
// a stored record without its duration reads 6 hours.
struct UserUnlimitedLivesData {
    engine::nrbf::DateTime EndTime;
    double DurationInHours = 6.0;

    static constexpr const char* kTypeName = "VellGames.Korvane.DataHelpers.Data.UserUnlimitedLivesData";
    static constexpr bool kValueType = true;

    template <class V>
    static void Fields(V&& v) {
        v("EndTime", &UserUnlimitedLivesData::EndTime);
        v("DurationInHours", &UserUnlimitedLivesData::DurationInHours);
    }

    bool operator==(const UserUnlimitedLivesData&) const = default;
};

}  // namespace game
