/*
 * Keeps one level's result and flags as a plain copyable record, with Fields naming the members
 * for a visitor and operator== comparing all of them.
 */
#pragma once

namespace game {

// What the player has done with one level. A value record.
struct UserLevelData {
    bool IsPassed = false;
    bool IsUnLocked = false;
    int LevelNo = 0;
    int Score = 0;
    int StarsWon = 0;
    bool IsSynced = false;

    // Needed because the constructor below would otherwise suppress the default one.
    UserLevelData() = default;
    // The parameter order differs from the member order, and stars come before score.
    // UserLevelData(12, 3, 4500, true, true, false) is level 12 with 3 stars and a score of 4500;
    // exchanging the two ints would still compile.
    UserLevelData(int levelNo, int starsWon, int maxScore, bool isPassed, bool isUnLocked, bool isSynced)
        : IsPassed(isPassed),
          IsUnLocked(isUnLocked),
          LevelNo(levelNo),
          Score(maxScore),
          StarsWon(starsWon),
          IsSynced(isSynced) {}

    static constexpr const char* kTypeName = "VellGames.Korvane.DataHelpers.Data.UserLevelData";
    static constexpr bool kValueType = true;

    template <class V>
    static void Fields(V&& v) {
        v("IsPassed", &UserLevelData::IsPassed);
        v("IsUnLocked", &UserLevelData::IsUnLocked);
        v("LevelNo", &UserLevelData::LevelNo);
        v("Score", &UserLevelData::Score);
        v("StarsWon", &UserLevelData::StarsWon);
        v("IsSynced", &UserLevelData::IsSynced);
    }

    bool operator==(const UserLevelData&) const = default;
};

}  // namespace game
