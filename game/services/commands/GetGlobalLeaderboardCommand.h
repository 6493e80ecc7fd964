/*
 * Declares the leaderboard request and the static helpers that turn JSON lists into rows; the
 * helpers need no command instance.
 */
#pragma once

#include <vector>

#include "engine/serial/Json.h"
#include "game/framework/net/Command.h"
#include "game/services/persistence/LeaderboardRowData.h"

namespace game {

// "get_global_leaderboard": fills the leaderboard cache and the stored user location.
class GetGlobalLeaderboardCommand : public Command {
public:
    static constexpr const char* kType = "get_global_leaderboard";

    GetGlobalLeaderboardCommand();
    void ProcessReply(CommandReply& reply) override;

    // Appends to rows without clearing them, ranking the elements from 1 in array order.
    static void CreateList(const engine::Json& array, std::vector<LeaderboardRowData>& rows);
    static LeaderboardRowData CreateUser(int order, const engine::Json& row);
    // Both empty text and "0" mean that no nickname is set.
    static bool HasNick(const std::string& text) { return !text.empty() && text != "0"; }
};

}  // namespace game
