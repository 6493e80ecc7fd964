/*
 * Stores a time offset in seconds together with a flag that says whether it means anything yet.
 */
#pragma once

namespace game {

// The lives clock's offset from the server's time.
struct LifeServerTimeData {
    // While this is false, the 0 in ServerDiffSecond is only the default and not a measured
    // offset.
    bool IsTimeEverRecieved = false;
    int ServerDiffSecond = 0;

    static constexpr const char* kTypeName = "VellGames.Korvane.DataHelpers.Data.LifeServerTimeData";
    static constexpr bool kValueType = false;

    template <class V>
    static void Fields(V&& v) {
        v("IsTimeEverRecieved", &LifeServerTimeData::IsTimeEverRecieved);
        v("ServerDiffSecond", &LifeServerTimeData::ServerDiffSecond);
    }

    bool operator==(const LifeServerTimeData&) const = default;
};

}  // namespace game
