/*
 * Runs a local game server over HTTP, keeps its data in SQLite and can answer with faults on
 * request to test a client. A posted form is decoded and passed to Handle, which checks
 * application id and signature, finds the caller by id and token and runs the commands in order
 * through Impl::Run. A chosen fault either cuts in before these checks or spoils the finished
 * replies. Impl holds the database, the settings and the list of commands seen; its methods take
 * no lock themselves, so whoever calls them while the server runs must hold the mutex.
 */
#include "tools/devbackend/core/DevBackend.h"

#include <httplib.h>
#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include "engine/crypto/Base64.h"
#include "engine/crypto/Hash.h"
#include "engine/crypto/Random.h"
#include "engine/text/HexDigit.h"
#include "engine/text/Unicode.h"
#include "game/services/account/BadWordFilter.h"
#include "game/services/data/GetDailiyCheckInCommad.h"
#include "game/services/data/GetGoldPassCommand.h"
#include "game/services/data/GetMissionCommand.h"
#include "game/services/data/GetShopBallInfoCommand.h"
#include "game/services/data/GetTurnPrizeCommand.h"
#include "game/services/data/GetWinStreakCommand.h"

namespace devbackend {

using Json = nlohmann::json;

namespace {

// The table requests and the resource each answers with.
constexpr const char* kTables[][2] = {
    {game::GetDailiyCheckInCommad::kCommandType, game::GetDailiyCheckInCommad::kResource},
    {game::GetGoldPassCommand::kCommandType, game::GetGoldPassCommand::kResource},
    {game::GetTurnPrizeCommand::kCommandType, game::GetTurnPrizeCommand::kResource},
    {game::GetWinStreakCommand::kCommandType, game::GetWinStreakCommand::kResource},
    {game::GetMissionCommand::kCommandType, game::GetMissionCommand::kResource},
    {game::GetShopBallInfoCommand::kCommandType, game::GetShopBallInfoCommand::kResource},
};

// Compares by content, since cmd is a std::string. Null means the command asks for no table, and
// Run then goes on to its refusal of unknown commands.
const char* TableResource(const std::string& cmd) {
    for (const auto& [type, resource] : kTables) {
        if (cmd == type) {
            return resource;
        }
    }
    return nullptr;
}

// The numbers are texts too, so the client receives "200" and not 200. Run copies every pair into
// the reply of get_client_versions.
constexpr const char* kVersions[][2] = {
    {"ios_version", "1.0.0"},
    {"and_version", "1.0.0"},
    {"amz_version", "1.0.0"},
    {"ios_levels", "200"},
    {"and_levels", "200"},
    {"amz_levels", "200"},
    {"and_version_forced_min", "100"},
    {"amz_version_forced_min", "100"},
    {"ios_version_forced_min", "100"},
    {"and_suggested_version", "100"},
    {"ios_suggested_version", "100"},
    {"amz_suggested_version", "100"},
};

// application/x-www-form-urlencoded: '+' is a blank, %XX a byte; a broken escape stays as written.
std::string DecodeFormText(std::string_view text) {
    std::string out;
    // Decoding never makes the text longer, so this one allocation is enough.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && engine::HexDigitValue(text[i + 1]) >= 0 &&
                   engine::HexDigitValue(text[i + 2]) >= 0) {
            // Two hex digits make one byte: "%41" gives 4 * 16 + 1 = 65, the letter A. An escape
            // cut off by the end of the text, such as "%4", fails the length test and is copied as
            // it stands.
            out += static_cast<char>(engine::HexDigitValue(text[i + 1]) * 16 +
                                     engine::HexDigitValue(text[i + 2]));
            // Skips the two digits; the loop's own step skips the percent sign.
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

// The fields of a form body; the first of a repeated name counts.
std::map<std::string, std::string> DecodeForm(std::string_view body) {
    std::map<std::string, std::string> form;
    while (!body.empty()) {
        const std::size_t amp = body.find('&');
        const std::string_view pair = body.substr(0, amp);
        // The last pair has no '&' after it, so the rest becomes empty and the loop ends.
        body = amp == std::string_view::npos ? std::string_view() : body.substr(amp + 1);
        // Doubled or trailing separators, as in "a=1&&b=2&", leave empty pairs that are no fields.
        if (pair.empty()) {
            continue;
        }
        const std::size_t eq = pair.find('=');
        // Splits at the first '=' alone, so a Base64 value that ends in '=' stays whole. Decoding
        // comes after the splitting, so an escaped %26 or %3D inside a value can't act as a
        // separator.
        form.emplace(DecodeFormText(pair.substr(0, eq)),
                     eq == std::string_view::npos ? std::string() : DecodeFormText(pair.substr(eq + 1)));
    }
    return form;
}

std::int64_t Now() {
    return static_cast<std::int64_t>(std::time(nullptr));
}

// Writes the time in UTC with milliseconds fixed at zero: 0 gives "1970-01-01T00:00:00.000Z".
std::string IsoDate(std::int64_t unix) {
    const std::time_t t = static_cast<std::time_t>(unix);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buffer[40];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%S.000Z", &tm);
    return buffer;
}

// A prepared statement with its values bound by position: outside text never becomes SQL.
class Statement {
public:
    // Throws on SQL that doesn't compile, for instance when a table is absent. SQLite leaves no
    // statement behind in that case, so there is nothing to finalize.
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) {
            throw std::runtime_error(std::string("sqlite: ") + sqlite3_errmsg(db));
        }
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    // Positions count from 1, in the order of the question marks. Returning the statement itself
    // lets calls be chained.
    Statement& Bind(int i, std::int64_t v) {
        sqlite3_bind_int64(stmt_, i, v);
        return *this;
    }
    Statement& Bind(int i, const std::string& v) {
        // SQLITE_TRANSIENT makes SQLite take its own copy, so a temporary string may be passed.
        // The length is given, so the text isn't cut at a NUL on its way in.
        sqlite3_bind_text(stmt_, i, v.c_str(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    // True while there is a row to read, false once the statement is done. An INSERT or UPDATE
    // does its work in the first call, so it needs one Step even though no row comes back.
    bool Step() {
        const int rc = sqlite3_step(stmt_);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
            throw std::runtime_error(std::string("sqlite: ") + sqlite3_errmsg(sqlite3_db_handle(stmt_)));
        }
        return rc == SQLITE_ROW;
    }
    // Columns count from 0, unlike the positions in Bind.
    std::int64_t Int(int col) { return sqlite3_column_int64(stmt_, col); }
    // Copies the text at once, because SQLite's pointer is good only until the next Step. A NULL
    // column gives "", and reading ends at the first NUL byte.
    std::string Text(int col) {
        const auto* t = sqlite3_column_text(stmt_, col);
        return t ? reinterpret_cast<const char*>(t) : "";
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

// A copy of one row of users. FindUser fills it by position, so the order of these fields, its
// SELECT list and its column numbers must change together.
struct User {
    std::int64_t id = 0;
    std::string token;
    std::string crm;
    std::int64_t created = 0;
    std::string nick;
    std::string avatar;
    std::int64_t nickChanges = 0;
    std::int64_t deltaId = 0;
    std::string platform;
    std::string clientVersion;
};

}  // namespace

// The mutex guards the database connection and the settings that change while the server runs. The
// options and the word filter are filled in by the constructor and read afterwards.
struct DevBackend::Impl {
    Options options;
    sqlite3* db = nullptr;
    std::mutex mutex;
    httplib::Server server;
    // Made once for each backend. Handle looks for this text in later requests to see whether the
    // client sends its cookie back.
    std::string session = "AWSELB=" + engine::crypto::NewUuid(engine::crypto::UuidFormat::Digits);
    Fault fault = Fault::None;
    // Requests still to be hit by the fault: 0 means none, and a negative number is never counted
    // down, so the fault stays until it is replaced.
    int faultTimes = 0;
    int faultDelay = 0;
    // Seconds added to the times told to the client as the present. Stored creation times don't
    // include it.
    int timeOffset = 0;
    bool locationKnown = true;
    StoreScreens storeScreens = StoreScreens::BuiltIn;
    // Names in the order they arrived, refused commands included; a command whose name is no text
    // is kept as "".
    std::vector<std::string> commandsSeen;
    game::BadWordFilter filter;

    // Runs fixed SQL, which may hold several statements, and ignores any rows. SQLite allocates
    // the error text, so it is copied before being freed.
    void Exec(const char* sql) {
        char* error = nullptr;
        if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
            std::string message = error ? error : "sqlite error";
            sqlite3_free(error);
            throw std::runtime_error(message);
        }
    }

    // Finds by id alone; comparing the token is left to Handle.
    std::optional<User> FindUser(std::int64_t id) {
        Statement s(
            db,
            "SELECT id, token, crm, created, nick, avatar, nick_changes, delta_id, platform, client_version "
            "FROM users WHERE id = ?");
        s.Bind(1, id);
        if (!s.Step()) {
            return std::nullopt;
        }
        return User{s.Int(0),  s.Text(1), s.Text(2), s.Int(3),  s.Text(4),
                    s.Text(5), s.Int(6),  s.Int(7),  s.Text(8), s.Text(9)};
    }

    // Inserts first and updates afterwards, since the crm text and the default nick are built from
    // the id, which the database hands out on insert. The parameters are all read before the first
    // Step, so one of the wrong type throws with no row written.
    User Register(const Json& params) {
        User u;
        u.token = engine::crypto::NewUuid(engine::crypto::UuidFormat::Digits);
        u.created = Now();
        u.platform = params.value("p", "");
        u.clientVersion = params.value("client_version", "");
        Statement s(db,
                    "INSERT INTO users (token, crm, created, nick, avatar, nick_changes, delta_id, platform, "
                    "client_version, device_id) VALUES (?, '', ?, '', '', 0, 0, ?, ?, ?)");
        s.Bind(1, u.token).Bind(2, u.created).Bind(3, u.platform).Bind(4, u.clientVersion);
        s.Bind(5, params.value("native_device_id", ""));
        s.Step();
        // This is the last insert on the connection as a whole, so no other insert may come
        // between; the mutex held by Handle sees to that.
        u.id = sqlite3_last_insert_rowid(db);
        u.crm = "crm-" + std::to_string(u.id);
        // Keeps five digits: id 1 gives Player10001, id 89999 gives Player99999 and id 90000
        // starts again at Player10000. Default names can thus repeat; the id is what tells users
        // apart.
        u.nick = "Player" + std::to_string(10000 + u.id % 90000);
        Statement n(db, "UPDATE users SET crm = ?, nick = ? WHERE id = ?");
        n.Bind(1, u.crm).Bind(2, u.nick).Bind(3, u.id);
        n.Step();
        return u;
    }

    // A known caller gets the stored record back and params go unused; without a caller a new
    // account is made. A refused token never gets here, so it doesn't lead to a new account.
    Json MobileInit(const std::optional<User>& caller, const Json& params) {
        const bool newUser = !caller;
        const User u = caller ? *caller : Register(params);
        // Goes into the reply as a text that itself holds JSON, hence the dump below, and not as a
        // nested object.
        const Json meta = {{"nick", u.nick},
                           {"nickname_change_count", u.nickChanges},
                           {"avatar", u.avatar},
                           {"is_payer", false},
                           {"is_cheater", false}};
        return {{"token", u.token},
                {"user",
                 {{"id", u.id},
                  {"crm_id", u.crm},
                  {"created_at", u.created},
                  {"fb_id", "0"},
                  {"meta", meta.dump()},
                  {"fb_profile", "0"}}},
                {"new_user", newUser},
                {"detect", "device"},
                {"send_ticket", false},
                {"helpshift_android_enabled", false},
                {"is_device_banned", "false"},
                {"is_cloud_enabled", false},
                {"time_cheat_enabled", false},
                {"privacy_consent_accepted", true},
                {"friends_interval", 3600},
                {"ts", Now() + timeOffset}};
    }

    // Merges the sent levels into the stored ones and answers with everything stored, so levels
    // the client didn't send come back as well.
    Json SyncProgress(const User& u, const Json& params) {
        const Json levels = params.value("levels", Json::object());
        if (!levels.is_object()) {
            throw std::invalid_argument("levels is not an object");
        }
        for (const auto& [key, value] : levels.items()) {
            // Keys are level numbers written as text. One that doesn't start with a number throws,
            // and Handle turns that into a failed reply for this command.
            const int level = std::stoi(key);
            const int stars = value.value("stars", 0);
            const int score = value.value("score", 0);
            // Stars and score each keep their better value: 3 stars with 500 points stored and 2
            // stars with 800 points sent leave 3 stars with 800 points.
            Statement s(db,
                        "INSERT INTO levels (user_id, level, stars, score) VALUES (?, ?, ?, ?) "
                        "ON CONFLICT(user_id, level) DO UPDATE SET stars = max(stars, excluded.stars), "
                        "score = max(score, excluded.score)");
            s.Bind(1, u.id).Bind(2, level).Bind(3, stars).Bind(4, score);
            s.Step();
        }
        // Counts syncs, not changes: it goes up even when no level was sent or improved.
        Statement bump(db, "UPDATE users SET delta_id = delta_id + 1 WHERE id = ?");
        bump.Bind(1, u.id);
        bump.Step();
        Json stored = Json::object();
        int count = 0;
        int last = 0;
        Statement all(db, "SELECT level, stars, score FROM levels WHERE user_id = ? ORDER BY level");
        all.Bind(1, u.id);
        while (all.Step()) {
            stored[std::to_string(all.Int(0))] = {{"stars", all.Int(1)}, {"score", all.Int(2)}};
            ++count;
            // The highest stored level counts and gaps don't matter: levels 1, 2 and 5 give a
            // count of 3 and last_unlocked_level 6. With nothing stored the reply says level 1.
            last = std::max<int>(last, static_cast<int>(all.Int(0)));
        }
        return {{"deltaId", u.deltaId + 1},
                {"last_unlocked_level", last + 1},
                {"levels_count", count},
                {"levels", stored}};
    }

    // The sent amount replaces the stored one, so it can also go down, unlike the merge in
    // SyncProgress. Items that aren't sent keep their amount and are still listed in the reply.
    Json SyncInventory(const User& u, const Json& params) {
        const Json inventory = params.value("inventory", Json::object());
        if (!inventory.is_object()) {
            throw std::invalid_argument("inventory is not an object");
        }
        for (const auto& [key, value] : inventory.items()) {
            Statement s(db,
                        "INSERT INTO inventory (user_id, item, amount) VALUES (?, ?, ?) "
                        "ON CONFLICT(user_id, item) DO UPDATE SET amount = excluded.amount");
            // A key that is no number or an amount that isn't numeric throws before this row is
            // written.
            s.Bind(1, u.id).Bind(2, std::stoi(key)).Bind(3, value.get<std::int64_t>());
            s.Step();
        }
        Json contents = Json::array();
        Statement all(db, "SELECT item, amount FROM inventory WHERE user_id = ? ORDER BY item");
        all.Bind(1, u.id);
        while (all.Step()) {
            contents.push_back({{"item", {{"id", all.Int(0)}}}, {"amount", all.Int(1)}});
        }
        return {{"inventory", {{"contents", contents}}}};
    }

    Json Leaderboard(const Json& params) {
        Json rows = Json::array();
        // The LEFT JOIN keeps users without any level, who then show max_level 1 and 0 stars.
        // ORDER BY 3 and 4 name the third and fourth column, so moving columns changes the
        // ranking; the id settles ties so that the order stays the same from call to call.
        Statement s(
            db,
            "SELECT u.id, u.nick, COALESCE(MAX(l.level), 0) + 1, COALESCE(SUM(l.stars), 0), u.avatar, "
            "u.client_version, u.platform, u.created FROM users u LEFT JOIN levels l ON l.user_id = u.id "
            "GROUP BY u.id ORDER BY 3 DESC, 4 DESC, u.id LIMIT 200");
        while (s.Step()) {
            rows.push_back({{"user_id", s.Int(0)},
                            {"nickname", s.Text(1)},
                            {"max_level", s.Int(2)},
                            {"total_star", s.Int(3)},
                            {"tournament_grade", 1},
                            {"avatar", s.Text(4)},
                            {"client_version", s.Text(5)},
                            {"platform", s.Text(6)},
                            {"created_at", IsoDate(s.Int(7))}});
        }
        // A client that names season 11 already has the last season's table and gets an empty list
        // for it. Any other number, or none, brings the rows.
        const int lastSeasonAsked = params.value("global_last_season_id", 0);
        return {
            {"global", rows},
            {"global_last_season", lastSeasonAsked == 11 ? Json::array() : rows},
            {"local", rows},
            {"league_end_date", Now() + timeOffset + 7 * 24 * 3600},
            {"global_last_season_id", 11},
            {"global_current_season_id", 12},
            {"user_location",
             locationKnown ? Json{{"id", 1}, {"name", "DE"}, {"long_name", "Germany"}, {"native_name", "0"}}
                           : Json("0")}};
    }

    // Returns the reason for a refusal, or nothing on success. The result is filled in on success
    // alone, and a refusal leaves the row as it was.
    std::optional<std::string> SetNickname(const User& u, const Json& params, Json& result) {
        const std::string nick = params.value("nick", "");
        const std::string avatar = params.value("avatar", "");
        // The database would keep the text whole and hand it back cut at the NUL.
        if (nick.find('\0') != std::string::npos || avatar.find('\0') != std::string::npos) {
            return "Nickname holds a NUL character.";
        }
        // Counts UTF-16 units, not bytes: "ab" has 2 and is refused, "abc" passes. A character
        // outside the basic plane counts as two.
        if (engine::unicode::Utf16Length(nick) <= 2) {
            return "Nickname too short.";
        }
        if (!filter.IsWordValid(nick, "en")) {
            return "Nickname not allowed.";
        }
        // Without this flag the name is still stored, but the change counter stays where it is.
        const bool change = params.value("is_change", false);
        Statement s(db,
                    "UPDATE users SET nick = ?, avatar = ?, nick_changes = nick_changes + ? WHERE id = ?");
        // The avatar is written every time, so a request without one clears what was stored.
        s.Bind(1, nick).Bind(2, avatar).Bind(3, change ? 1 : 0).Bind(4, u.id);
        s.Step();
        result = {{"nick", nick}, {"nickname_change_count", u.nickChanges + (change ? 1 : 0)}};
        return std::nullopt;
    }

    // The table as the assets hold it, "" when there is none.
    std::string TableText(const std::string& resource) const {
        if (options.tablesFolder.empty()) {
            return "";
        }
        // The resource name comes from kTables and not from the request. If the file can't be
        // opened, the copy below adds nothing and the text stays empty.
        std::ifstream in(options.tablesFolder + "/" + resource + ".json", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // One command; a refusal comes back as a reason.
    Json Run(const std::string& cmd, const Json& params, std::optional<User>& caller) {
        // The order of the branches is a rule: those before the test for a caller work without an
        // account, those after it may use the caller unchecked.
        Json result = Json::object();
        std::optional<std::string> refused;
        if (cmd == "mobile_init") {
            result = MobileInit(caller, params);
            // The caller belongs to Handle's loop, so setting it here lets the later commands of
            // the same request run as the account just made.
            if (!caller) {
                caller = FindUser(result["user"]["id"].get<std::int64_t>());
            }
        } else if (cmd == "get_server_time") {
            result = {{"ts", Now() + timeOffset}};
        } else if (cmd == "get_client_versions") {
            for (const auto& [key, value] : kVersions) {
                result[key] = value;
            }
        } else if (!caller) {
            // Also the answer to an unknown command when nobody is logged in, because this test
            // comes first.
            refused = "Not logged in.";
        } else if (cmd == "synchronize_progress") {
            result = SyncProgress(*caller, params);
        } else if (cmd == "sync_inventory") {
            result = SyncInventory(*caller, params);
        } else if (cmd == "get_global_leaderboard") {
            result = Leaderboard(params);
        } else if (cmd == "set_nickname") {
            refused = SetNickname(*caller, params, result);
        } else if (cmd == "get_and_products") {
            result = StorePackages::Reply(storeScreens);
        } else if (const char* resource = TableResource(cmd)) {
            // The table is sent as one text, not as nested JSON, and under this same key whichever
            // table was asked for.
            result = {{"ballInfos", TableText(resource)}};
        } else {
            refused = "Unknown command: " + cmd;
        }
        if (refused) {
            // Whatever was put into the result before a refusal is dropped.
            return {{"success", false}, {"result", {{"reason", *refused}, {"errorCode", 400}}}};
        }
        return {{"success", true}, {"result", result}};
    }
};

namespace {

// Keeps the names but gives each value another JSON kind, at the top level only: {"ts": 5, "nick":
// "a"} becomes {"ts": "x", "nick": 12345}. Numbers, booleans and null all turn into a text.
Json WrongKinds(const Json& result) {
    if (!result.is_object()) {
        return "wrong";
    }
    Json out = Json::object();
    for (const auto& [key, value] : result.items()) {
        if (value.is_string()) {
            out[key] = 12345;
        } else if (value.is_object()) {
            out[key] = Json::array();
        } else if (value.is_array()) {
            out[key] = Json::object();
        } else {
            out[key] = "x";
        }
    }
    return out;
}

}  // namespace

// Opens the database and prepares it, but listens to nothing until Start is called.
DevBackend::DevBackend(Options options) : impl_(std::make_unique<Impl>()) {
    impl_->options = std::move(options);
    if (sqlite3_open(impl_->options.database.c_str(), &impl_->db) != SQLITE_OK) {
        throw std::runtime_error("cannot open the database " + impl_->options.database);
    }
    // An existing database keeps its data. The paired primary keys of levels and inventory are
    // what the ON CONFLICT clauses of the sync commands rely on; without them those statements
    // wouldn't compile.
    impl_->Exec(
        "CREATE TABLE IF NOT EXISTS users (id INTEGER PRIMARY KEY AUTOINCREMENT, token TEXT NOT NULL, crm "
        "TEXT, "
        "created INTEGER, nick TEXT, avatar TEXT, nick_changes INTEGER, delta_id INTEGER, platform TEXT, "
        "client_version TEXT, device_id TEXT);"
        "CREATE TABLE IF NOT EXISTS levels (user_id INTEGER, level INTEGER, stars INTEGER, score INTEGER, "
        "PRIMARY KEY (user_id, level));"
        "CREATE TABLE IF NOT EXISTS inventory (user_id INTEGER, item INTEGER, amount INTEGER, "
        "PRIMARY KEY (user_id, item));");
    if (!impl_->options.badWordsFile.empty()) {
        std::ifstream in(impl_->options.badWordsFile, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        impl_->filter.InitFromText(text.str());
    }
}

// Stop joins the server thread first, so no request is still using the database when it is closed.
DevBackend::~DevBackend() {
    Stop();
    sqlite3_close(impl_->db);
}

// Sets up the routes, binds to the local machine's address and serves from a thread of its own.
// Port 0 lets the system choose a free one; the return value is the port in use, or -1 if it
// couldn't be bound.
int DevBackend::Start(int port) {
    auto& server = impl_->server;
    // One request per connection: a kept-alive connection would hold up Stop for its time-out.
    server.set_keep_alive_max_count(1);
    // Read through a content reader: the HTTP library's own form parsing stops at 8 KB, below a full
    // progress sync.
    server.Post("/vededizedu/", [this](const httplib::Request& req, httplib::Response& res,
                                       const httplib::ContentReader& read) {
        std::string body;
        bool tooLarge = false;
        read([&](const char* data, std::size_t length) {
            // Tested before appending, so the body never grows past the limit; one of exactly
            // kMaxFormBytes still passes. Returning false stops the reading.
            if (body.size() + length > DevBackend::kMaxFormBytes) {
                tooLarge = true;
                return false;
            }
            body.append(data, length);
            return true;
        });
        if (tooLarge) {
            res.status = 413;
            res.set_content("Form body over " + std::to_string(DevBackend::kMaxFormBytes) + " bytes.",
                            "text/plain");
            return;
        }
        const std::map<std::string, std::string> form = DecodeForm(body);
        const Response reply = Handle(form, req.get_header_value("cookie"));
        for (const auto& [name, value] : reply.headers) {
            res.set_header(name, value);
        }
        res.status = reply.status;
        if (reply.drop) {
            // Promise a body, then break off.
            res.set_content_provider(1000, "application/json",
                                     [](size_t, size_t, httplib::DataSink&) { return false; });
            return;
        }
        res.set_content(reply.body, "application/json");
    });
    server.Get("/ping", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("pong", "text/plain");
    });
    // Faults can be asked for from outside too, as scripts do: POST /devbackend/fault?kind=Drop&times=1
    server.Post("/devbackend/fault", [this](const httplib::Request& req, httplib::Response& res) {
        const auto fault = FaultFromName(req.get_param_value("kind"));
        if (!fault) {
            res.status = 400;
            return;
        }
        // Left out, times means one request and delay_ms no wait. A times of -1 keeps the fault on
        // until it is cleared.
        const std::string times = req.get_param_value("times");
        const std::string delay = req.get_param_value("delay_ms");
        InjectFault(*fault, times.empty() ? 1 : std::stoi(times), delay.empty() ? 0 : std::stoi(delay));
        res.set_content("ok", "text/plain");
    });
    // Binding happens here and not in the thread, so the port is known to the caller and a failure
    // is reported before any thread exists.
    port_ = port == 0 ? server.bind_to_any_port("127.0.0.1")
                      : (server.bind_to_port("127.0.0.1", port) ? port : -1);
    if (port_ < 0) {
        return -1;
    }
    thread_ = std::thread([&server] { server.listen_after_bind(); });
    // Waits for the server to run, so that a client can connect as soon as Start returns and Stop
    // finds a running server to end.
    while (!server.is_running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return port_;
}

// Does nothing before Start or when called a second time. It must not be called with the mutex
// held: a request still in progress needs that lock to finish, and the join waits for the request.
void DevBackend::Stop() {
    if (thread_.joinable()) {
        impl_->server.stop();
        thread_.join();
    }
}

// Replaces any fault set before. The number counts requests, not commands: 2 hits the next two
// requests, 0 none, and a negative number all until the next call.
void DevBackend::InjectFault(Fault fault, int times, int delayMilliseconds) {
    std::lock_guard lock(impl_->mutex);
    impl_->fault = fault;
    impl_->faultTimes = times;
    impl_->faultDelay = delayMilliseconds;
}

// With a count of 0 Handle doesn't look at the fault at all.
void DevBackend::ClearFaults() {
    InjectFault(Fault::None, 0, 0);
}

// When not known, the leaderboard sends the text "0" in place of the location object.
void DevBackend::SetUserLocationKnown(bool known) {
    std::lock_guard lock(impl_->mutex);
    impl_->locationKnown = known;
}

// Shifts the ts of mobile_init and get_server_time and the league's end date; a negative number
// sets the clock back.
void DevBackend::SetServerTimeOffset(int seconds) {
    std::lock_guard lock(impl_->mutex);
    impl_->timeOffset = seconds;
}

// Chooses the reply to get_and_products from the next such command on.
void DevBackend::SetStoreScreens(StoreScreens screens) {
    std::lock_guard lock(impl_->mutex);
    impl_->storeScreens = screens;
}

// Works in a fixed order: take the fault, answer at once if it replaces the whole reply, check
// application and signature, find the caller, run the commands, then apply the faults that spoil a
// finished reply.
DevBackend::Response DevBackend::Handle(const std::map<std::string, std::string>& form,
                                        const std::string& cookie) {
    ++requests_;
    Response response;
    Fault fault = Fault::None;
    int delay = 0;
    {
        std::lock_guard lock(impl_->mutex);
        // Every request uses up one of the count, even if it is refused further down. The fault is
        // copied out here so that the lock can be let go before any waiting.
        if (impl_->faultTimes != 0) {
            fault = impl_->fault;
            delay = impl_->faultDelay;
            if (impl_->faultTimes > 0) {
                --impl_->faultTimes;
            }
        }
        // Searches within the header, as it may carry other cookies too. A client that doesn't
        // send the session back is given it again on each request.
        if (cookie.find(impl_->session) != std::string::npos) {
            ++cookiesBack_;
        } else {
            response.headers.emplace_back("Set-Cookie", impl_->session + "; Path=/");
        }
    }
    // Sleeps without the lock, so other requests and the test's own calls go on meanwhile.
    // Afterwards the request is handled as usual.
    if (fault == Fault::Delay) {
        std::this_thread::sleep_for(std::chrono::milliseconds(delay));
    }
    // These faults answer before anything is checked, so no command is run or recorded in
    // commandsSeen.
    switch (fault) {
        case Fault::Drop:
            response.drop = true;
            return response;
        case Fault::Http500:
            response.status = 500;
            response.body = "Internal error";
            return response;
        case Fault::EmptyBody:
            return response;
        case Fault::NotJson:
            response.body = "<html>upstream error</html>";
            return response;
        default:
            break;
    }

    const auto field = [&form](const char* key) -> std::optional<std::string> {
        auto it = form.find(key);
        return it == form.end() ? std::nullopt : std::optional<std::string>(it->second);
    };
    const auto version = field("_version");
    const auto signature = field("_sig");
    const auto userId = field("_user_id");
    const auto token = field("_token");
    // A missing app_id is an empty optional and so never equals the configured one.
    if (field("app_id") != impl_->options.appId || !version || !signature) {
        response.status = 403;
        response.body = "Unknown application.";
        return response;
    }
    // The signed text is user id, token and version joined without separators: user 7 with token
    // "ab" and version "3" gives "7ab3". Without a token it is the version alone, even if a user
    // id was sent.
    const std::string message = (token ? userId.value_or("") + *token : std::string()) + *version;
    const auto& key = impl_->options.signingKey;
    const std::string expected = engine::crypto::Base64Encode(
        engine::crypto::HmacSha256({reinterpret_cast<const std::uint8_t*>(key.data()), key.size()},
                                   {reinterpret_cast<const std::uint8_t*>(message.data()), message.size()}));
    if (*signature != expected) {
        response.status = 403;
        response.body = "Bad signature.";
        return response;
    }
    // Parsing without exceptions gives a discarded value for missing or broken JSON, which isn't
    // an array and so ends in the same 400.
    const Json commands = Json::parse(field("commands").value_or(""), nullptr, false);
    if (!commands.is_array()) {
        response.status = 400;
        response.body = "commands is not an array";
        return response;
    }

    // Held until the reply is ready, so the commands of one request run without another request's
    // commands between them.
    std::lock_guard lock(impl_->mutex);
    std::optional<User> caller;
    // With this fault every command is refused, even in a request that sent no token.
    bool tokenRefused = fault == Fault::InvalidToken;
    if (token) {
        std::int64_t id = 0;
        try {
            id = std::stoll(userId.value_or("0"));
        } catch (const std::exception&) {
            // Ids start at 1, so 0 finds no user and an unreadable id ends as a refused token.
            id = 0;
        }
        caller = impl_->FindUser(id);
        // A wrong token is refused, but a missing one is not: it leaves the caller empty, which is
        // how mobile_init comes to register a new account.
        if (!caller || caller->token != *token) {
            caller.reset();
            tokenRefused = true;
        }
    }
    Json replies = Json::array();
    for (const auto& command : commands) {
        // A command that isn't an object still gets a reply, with a null id, so there is one reply
        // for each command.
        const Json id = command.is_object() ? command.value("id", Json()) : Json();
        const Json cmdValue = command.is_object() ? command.value("cmd", Json()) : Json();
        const std::string cmd = cmdValue.is_string() ? cmdValue.get<std::string>() : "";
        impl_->commandsSeen.push_back(cmd);
        Json reply;
        if (!cmdValue.is_string()) {
            reply = {{"success", false}, {"result", {{"reason", "cmd is not a text."}, {"errorCode", 400}}}};
        } else if (tokenRefused) {
            reply = {{"success", false}, {"result", {{"reason", "Invalid token."}, {"errorCode", 401}}}};
        } else {
            try {
                // Bad JSON kinds, unreadable numbers and database errors arrive here as
                // exceptions. They fail this one command, and the ones after it still run.
                reply = impl_->Run(cmd, command.value("params", Json::object()), caller);
            } catch (const std::exception& e) {
                reply = {{"success", false},
                         {"result", {{"reason", std::string("Bad parameters: ") + e.what()}}}};
            }
        }
        // Echoes the command's own id, whatever its kind, so that the client can match reply to
        // command.
        reply["id"] = id;
        replies.push_back(std::move(reply));
    }

    // The commands have run by now, so what they stored remains even though the client gets a
    // spoiled reply.
    switch (fault) {
        case Fault::ObjectInsteadOfArray:
            replies = replies.empty() ? Json::object() : replies[0];
            break;
        case Fault::UnknownIds:
            for (auto& r : replies) {
                // Id 3 becomes 103. Ids that aren't numbers all become 100.
                r["id"] = r["id"].is_number() ? r["id"].get<int>() + 100 : 100;
            }
            break;
        case Fault::RepeatedIds: {
            // Each copy follows its original: replies a, b go out as a, a, b, b.
            Json twice = Json::array();
            for (auto& r : replies) {
                twice.push_back(r);
                twice.push_back(r);
            }
            replies = twice;
            break;
        }
        case Fault::MissingIds:
            for (auto& r : replies) {
                r.erase("id");
            }
            break;
        case Fault::Reordered:
            std::reverse(replies.begin(), replies.end());
            break;
        case Fault::MissingMembers:
            for (auto& r : replies) {
                r.erase("result");
            }
            break;
        case Fault::WrongTypes:
            for (auto& r : replies) {
                r["result"] = WrongKinds(r.value("result", Json()));
            }
            break;
        default:
            break;
    }
    response.body = replies.dump();
    return response;
}

// Returns a copy, as requests may add to the list once the lock is released.
std::vector<std::string> DevBackend::CommandsSeen() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->commandsSeen;
}

int DevBackend::UserCount() {
    std::lock_guard lock(impl_->mutex);
    Statement s(impl_->db, "SELECT COUNT(*) FROM users");
    // COUNT gives one row even for an empty table, so the result needs no test.
    s.Step();
    return static_cast<int>(s.Int(0));
}

std::optional<std::string> DevBackend::NickOf(int userId) {
    std::lock_guard lock(impl_->mutex);
    auto u = impl_->FindUser(userId);
    return u ? std::optional<std::string>(u->nick) : std::nullopt;
}

// Returns -1 for an unknown user, which keeps that apart from a user with no changes.
int DevBackend::NickChanges(int userId) {
    std::lock_guard lock(impl_->mutex);
    auto u = impl_->FindUser(userId);
    return u ? static_cast<int>(u->nickChanges) : -1;
}

// An unknown user gives "", the same type as a token, so a test should check for it.
std::string DevBackend::TokenOf(int userId) {
    std::lock_guard lock(impl_->mutex);
    auto u = impl_->FindUser(userId);
    return u ? u->token : std::string();
}

// Maps each level to its stars and score, in that order. An unknown user gives an empty map, just
// like one without progress.
std::map<int, std::pair<int, int>> DevBackend::LevelsOf(int userId) {
    std::lock_guard lock(impl_->mutex);
    std::map<int, std::pair<int, int>> out;
    Statement s(impl_->db, "SELECT level, stars, score FROM levels WHERE user_id = ?");
    s.Bind(1, userId);
    while (s.Step()) {
        out[static_cast<int>(s.Int(0))] = {static_cast<int>(s.Int(1)), static_cast<int>(s.Int(2))};
    }
    return out;
}

// Maps item id to amount; items stored with amount 0 are listed as well.
std::map<int, int> DevBackend::InventoryOf(int userId) {
    std::lock_guard lock(impl_->mutex);
    std::map<int, int> out;
    Statement s(impl_->db, "SELECT item, amount FROM inventory WHERE user_id = ?");
    s.Bind(1, userId);
    while (s.Step()) {
        out[static_cast<int>(s.Int(0))] = static_cast<int>(s.Int(1));
    }
    return out;
}

// Names must match exactly, capitals included. A new fault needs an entry here before the fault
// route can set it; a name not found makes that route answer 400.
std::optional<Fault> DevBackend::FaultFromName(const std::string& name) {
    static const std::map<std::string, Fault> kNames = {
        {"None", Fault::None},
        {"Delay", Fault::Delay},
        {"Drop", Fault::Drop},
        {"Http500", Fault::Http500},
        {"EmptyBody", Fault::EmptyBody},
        {"NotJson", Fault::NotJson},
        {"ObjectInsteadOfArray", Fault::ObjectInsteadOfArray},
        {"UnknownIds", Fault::UnknownIds},
        {"RepeatedIds", Fault::RepeatedIds},
        {"MissingIds", Fault::MissingIds},
        {"Reordered", Fault::Reordered},
        {"MissingMembers", Fault::MissingMembers},
        {"WrongTypes", Fault::WrongTypes},
        {"InvalidToken", Fault::InvalidToken},
    };
    auto it = kNames.find(name);
    return it == kNames.end() ? std::nullopt : std::optional<Fault>(it->second);
}

}  // namespace devbackend
