/*
 * Carries one leaderboard row as plain data, built field by field or through the full constructor.
 * Fields names the members to a visitor, and equality compares them all.
 */
#pragma once

#include <string>
#include <utility>

namespace game {

// One row of a leaderboard table. Name is another player's text: show it as plain text, never as rich
// text; Avatar is only a key into the game's own avatar sprites.
struct LeaderboardRowData {
    int Order = 0;
    int UserId = 0;
    std::string Name;
    int Level = 0;
    int LeagueLevel = 0;
    int Rank = 0;
    std::string ClientVersion;
    std::string Avatar;
    std::string CreatedAt;
    std::string Platform;

    LeaderboardRowData() = default;
    // The argument order differs from the member order: avatar comes before clientVersion, and
    // platform before createdAt. These are all strings and the numbers are all ints, so swapped
    // arguments still compile.
    LeaderboardRowData(int order, int userId, std::string name, int level, int leagueLevel, int rank,
                       std::string avatar, std::string clientVersion, std::string platform,
                       std::string createdAt)
        : Order(order),
          UserId(userId),
          Name(std::move(name)),
          Level(level),
          LeagueLevel(leagueLevel),
          Rank(rank),
          ClientVersion(std::move(clientVersion)),
          Avatar(std::move(avatar)),
          CreatedAt(std::move(createdAt)),
          Platform(std::move(platform)) {}

    bool IsMe() const;
    // Adds the two counters on each call, so it follows later changes to either: Level 500 and
    // LeagueLevel 20 give 520.
    int LeaderboardLevel() const { return Level + LeagueLevel; }

    static constexpr const char* kTypeName = "VellGames.Korvane.UI.Dialogs.Leaderboard.LeaderboardRowData";
    static constexpr bool kValueType = false;

    template <class V>
    static void Fields(V&& v) {
        v("Order", &LeaderboardRowData::Order);
        v("UserId", &LeaderboardRowData::UserId);
        v("Name", &LeaderboardRowData::Name);
        v("Level", &LeaderboardRowData::Level);
        v("LeagueLevel", &LeaderboardRowData::LeagueLevel);
        v("Rank", &LeaderboardRowData::Rank);
        v("ClientVersion", &LeaderboardRowData::ClientVersion);
        v("Avatar", &LeaderboardRowData::Avatar);
        v("CreatedAt", &LeaderboardRowData::CreatedAt);
        v("Platform", &LeaderboardRowData::Platform);
    }

    // Compares all ten members, so two rows with the same UserId but a different Rank are unequal.
    // Compare UserId to match players.
    bool operator==(const LeaderboardRowData&) const = default;
};

}  // namespace game
