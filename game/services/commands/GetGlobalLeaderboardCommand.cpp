/*
 * Requests the global, last-season and local leaderboards and turns the reply into rows for the
 * leaderboard cache. The types of the lists and the end date are checked before a row is built, so
 * a malformed reply leaves the cache as it was. Each list passes through CreateList and
 * CreateUser, which tidy the server's names, avatars and dates, and the cache then takes all three
 * lists in a single call. A user location in the reply is handled last and written only when it
 * differs from the stored one.
 */
#include "game/services/commands/GetGlobalLeaderboardCommand.h"

#include <memory>

#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/framework/net/CommandReply.h"
#include "game/framework/net/JsonNode.h"
#include "game/framework/utils/RegexUtil.h"
#include "game/services/HelperLocator.h"
#include "game/services/account/UserAccountHelper.h"
#include "game/services/leaderboard/LeaderboardHelper.h"
#include "game/services/persistence/IDataPersister.h"
#include "game/services/persistence/UserLocationData.h"
#include "game/services/time/TimeHelper.h"

namespace game {

namespace {

// Avatars name the game's own sprites: anything else is dropped.
std::string AvatarKey(const std::string& text) {
    // Text that is too long is refused whole, not cut: 64 characters pass, 65 give an empty key.
    // The caller can't tell a refused avatar from a missing one.
    if (text.size() > 64) {
        return {};
    }
    for (char c : text) {
        // Slashes, colons and spaces are outside the set, so "icons/cat" gives an empty key while
        // "cat_01.png" is kept.
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '_' || c == '-' || c == '.';
        if (!ok) {
            return {};
        }
    }
    return text;
}

// The text "0" stands for no value, as it does in HasNick, so a location part holding it is stored
// as empty text.
std::string LocationName(const engine::Json& location, const char* key) {
    const std::string name = JsonNode::Text(location, key);
    return name == "0" ? std::string() : name;
}

}  // namespace

GetGlobalLeaderboardCommand::GetGlobalLeaderboardCommand() : Command(kType) {
    AddParam("global_last_season_id", HelperLocator::LeaderboardHelper().GlobalLastSeasonId);
}

void GetGlobalLeaderboardCommand::CreateList(const engine::Json& array,
                                             std::vector<LeaderboardRowData>& rows) {
    // A null or an object in place of the list adds no rows. Rows are appended, so what the vector
    // already holds stays.
    if (!array.is_array()) {
        return;
    }
    // The rank comes from the position in the array, not from a field of the row. Counting
    // restarts at 0 for each list and CreateUser adds one, so the first element gets rank 1.
    int order = 0;
    for (const auto& row : array) {
        rows.push_back(CreateUser(order++, row));
    }
}

LeaderboardRowData GetGlobalLeaderboardCommand::CreateUser(int order, const engine::Json& row) {
    std::string createdAt = JsonNode::Text(row, "created_at");
    if (!createdAt.empty()) {
        // "2024-01-05T10:20:30.123Z" becomes "2024-01-05 10:20:30". Without a dot, find returns
        // npos and substr keeps the whole text, so only the 'T' changes.
        createdAt = createdAt.substr(0, createdAt.find('.'));
        for (char& c : createdAt) {
            if (c == 'T') {
                c = ' ';
            }
        }
    }
    const int userId = JsonNode::Int(row, "user_id");
    // Another player's name is plain text: mark-up in it is dropped, never rendered.
    std::string name = RegexUtil::Replace(JsonNode::Text(row, "nickname"), RegexUtil::RemoveTags, "");
    // Tested after the tags are removed, so a nickname made only of tags counts as missing too.
    // The player's own row then shows the local name, and other rows show the default one.
    if (!HasNick(name)) {
        name = userId == HelperLocator::UserAccountHelper().GetUserId()
                   ? HelperLocator::LeaderboardHelper().GetMyName()
                   : UserAccountHelper::GetDefaultName(false);
    }
    return LeaderboardRowData(order + 1, userId, name, JsonNode::Int(row, "max_level"),
                              JsonNode::Int(row, "total_star"), JsonNode::Int(row, "tournament_grade"),
                              AvatarKey(JsonNode::Text(row, "avatar")), JsonNode::Text(row, "client_version"),
                              JsonNode::Text(row, "platform"), createdAt);
}

void GetGlobalLeaderboardCommand::ProcessReply(CommandReply& reply) {
    if (!reply.Success) {
        return;
    }
    const engine::Json& result = reply.Result;
    using Kind = engine::Json::value_t;
    // An absent key passes, but a single wrong type drops the whole reply, the user location
    // included.
    if (!JsonNode::AbsentOrIs(result, "global", Kind::array) ||
        !JsonNode::AbsentOrIs(result, "global_last_season", Kind::array) ||
        !JsonNode::AbsentOrIs(result, "local", Kind::array) ||
        !JsonNode::AbsentOrIs(result, "league_end_date", Kind::number_integer)) {
        LogManager::Error(LogTags::LEAGUE, "GetGlobalLeaderboardCommand > Malformed reply, nothing applied");
        return;
    }
    std::vector<LeaderboardRowData> global;
    std::vector<LeaderboardRowData> lastSeason;
    std::vector<LeaderboardRowData> local;
    if (const auto* a = JsonNode::Find(result, "global")) {
        CreateList(*a, global);
    }
    if (const auto* a = JsonNode::Find(result, "global_last_season"); a && a->is_array() && !a->empty()) {
        CreateList(*a, lastSeason);
    }
    if (const auto* a = JsonNode::Find(result, "local")) {
        CreateList(*a, local);
    }
    // Without an end date, the present server time is passed as the season's end.
    const engine::DateTime seasonEnd =
        JsonNode::Has(result, "league_end_date")
            ? TimeHelper::FromTimestamp(JsonNode::Int(result, "league_end_date"))
            : TimeHelper::GetServerTimeUTC();
    HelperLocator::LeaderboardHelper().UpdateLeaderboard(
        seasonEnd, std::move(global), JsonNode::Int(result, "global_current_season_id"),
        std::move(lastSeason), JsonNode::Int(result, "global_last_season_id"), std::move(local));

    const engine::Json* location = JsonNode::Find(result, "user_location");
    // The leaderboard has been updated by now, so leaving here skips only the location.
    if (!location || !location->is_object()) {
        return;
    }
    IDataPersister& persister = HelperLocator::GetIDataPersister();
    UserLocationData fresh;
    fresh.Id = JsonNode::Int(*location, "id");
    fresh.Name = LocationName(*location, "name");
    fresh.LongName = LocationName(*location, "long_name");
    fresh.NativeName = LocationName(*location, "native_name");
    auto stored = persister.GetUserLocation();
    // The comparison must come before the assignment below, which makes the two equal. An
    // unchanged location costs no write.
    if (!stored || !(*stored == fresh)) {
        if (!stored) {
            stored = std::make_shared<UserLocationData>();
        }
        *stored = fresh;
        persister.SetUserLocation(stored, true);
    }
}

}  // namespace game
