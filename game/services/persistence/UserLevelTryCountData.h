#pragma once

#include <map>

namespace game {

// How often each level was started, by level number.
struct UserLevelTryCountData {
    std::map<int, int> tryMap;

    int GetTryCountForLevel(int level) const;
    // Adds one start (a level without a count gets 1) and returns the new count.
    int IncrementTryCountForLevel(int level);
    // Whether the level had a count.
    bool RemoveTryCountForLevel(int level);

    static constexpr const char* kTypeName = "VellGames.Korvane.DataHelpers.Data.UserLevelTryCountData";
    static constexpr bool kValueType = false;

    template <class V>
    static void Fields(V&& v) {
        v("tryMap", &UserLevelTryCountData::tryMap);
    }

    bool operator==(const UserLevelTryCountData&) const = default;
};

}  // namespace game
