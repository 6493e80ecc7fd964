// What the stand-in backend takes and refuses at the edges: the size of a whole game's progress, and
// commands or names that do not fit its model.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/crypto/Base64.h"
#include "engine/crypto/Hash.h"
#include "game/framework/Constants.h"
#include "game/services/commands/StartupBatch.h"
#include "game/services/progress/UserLevelDataHelper.h"
#include "game/services/store/GetPurchasablePackagesCommand.h"
#include "tests/integration/BackendFixture.h"

namespace integration {
namespace {

using game::BackendCallResult;
using game::HelperLocator;

using Json = nlohmann::json;

// A form as the game signs it, with the token of the given user, or without a token for user 0.
std::map<std::string, std::string> SignedForm(const std::string& commands, int userId = 0,
                                              const std::string& token = "") {
    // With a user the signed text is id, token and version joined without separators, so user 7
    // with token "abc" signs "7abc" and then the version. Without one it is the version alone. The
    // key is the one the fixture gives the backend. Both strings are named locals because the hash
    // reads their bytes through pointers.
    const std::string version = game::Constants::Version;
    const std::string message = (userId > 0 ? std::to_string(userId) + token : std::string()) + version;
    const std::string key = kSigningKey;
    std::map<std::string, std::string> form = {
        {"_sig", engine::crypto::Base64Encode(engine::crypto::HmacSha256(
                     {reinterpret_cast<const std::uint8_t*>(key.data()), key.size()},
                     {reinterpret_cast<const std::uint8_t*>(message.data()), message.size()}))},
        {"commands", commands},
        {"_version", version},
        {"app_id", "0212987237"}};
    // The id and token fields go out only when the signed text holds them too, so form and
    // signature agree.
    if (userId > 0) {
        form["_user_id"] = std::to_string(userId);
        form["_token"] = token;
    }
    return form;
}

// Calls the backend's handler directly, with no socket or frame involved. Refused commands still
// come in a 200 response, each with its own success flag. Parsing does not throw: a broken body
// gives a discarded value, so callers check for an array before indexing.
Json Replies(devbackend::DevBackend& backend, const std::map<std::string, std::string>& form) {
    const auto response = backend.Handle(form, "");
    EXPECT_EQ(response.status, 200) << response.body;
    return Json::parse(response.body, nullptr, false);
}

TEST_F(BackendFixture, AStartupBatchWithAllTwoHundredLevelsIsTakenWhole) {
    Register();
    std::map<int, game::UserLevelData> levels;
    for (int n = 1; n <= 200; ++n) {
        // Stars cycle through 2, 3 and 1, and the score carries the level number, so mixed-up
        // levels would be noticed. Level 200 gets 1 + 200 % 3 = 3 stars and 100200 points, the
        // pair expected below.
        levels[n] = game::UserLevelData(n, 1 + n % 3, 100000 + n, true, true, false);
    }
    // Has to come before Send, as the batch's progress command takes the levels from here.
    game::UserLevelDataHelper::UpdateBulkLevelData(levels);

    std::vector<BackendCallResult> done;
    game::StartupBatch::Send(std::make_unique<game::GetPurchasablePackagesCommand>(),
                             [&done](BackendCallResult r) { done.push_back(r); });
    ASSERT_TRUE(StepUntil([&] { return !done.empty(); }));
    EXPECT_EQ(done, std::vector<BackendCallResult>{BackendCallResult::SUCCESS});
    const auto stored = backend_.LevelsOf(HelperLocator::UserAccountHelper().GetUserId());
    ASSERT_EQ(stored.size(), 200u);
    EXPECT_EQ(stored.at(200), std::make_pair(3, 100200));
    EXPECT_TRUE(game::UserLevelDataHelper::GetDataOfLevel(200).IsSynced);
}

TEST_F(BackendFixture, ABodyOverTheBoundIsRefusedWith413NamingTheBound) {
    engine::net::HttpClient client;
    engine::net::HttpRequest request;
    request.url = backend_.Url() + "/vededizedu/";
    // The value alone fills the bound, and the field name with its equals sign takes the body over
    // it.
    request.formFields = {{"commands", std::string(devbackend::DevBackend::kMaxFormBytes, 'x')}};
    const auto handle = client.Post(request);
    std::optional<engine::net::HttpResponse> response;
    // This client is separate from the game's, so it is polled here and not through StepUntil.
    // Take gives nothing until the response is complete, and the round limit keeps a silent server
    // from hanging the test.
    for (int i = 0; i < 2000 && !response; ++i) {
        client.WaitForActivity(5);
        response = client.Take(handle);
    }
    ASSERT_TRUE(response);
    EXPECT_EQ(response->status, 413);
    EXPECT_NE(response->body.find(std::to_string(devbackend::DevBackend::kMaxFormBytes)), std::string::npos)
        << response->body;
}

TEST_F(BackendFixture, ACommandNameThatIsNoTextIsRefusedAndTheOthersStillRun) {
    // The form has no user, which get_server_time does not need. The first two names are a number
    // and an array, and each must be refused under its own id without stopping the third command.
    const Json replies =
        Replies(backend_, SignedForm(R"([{"cmd":5,"id":0,"params":{}},{"cmd":["x"],"id":1,"params":{}},)"
                                     R"({"cmd":"get_server_time","id":2,"params":{}}])"));
    ASSERT_TRUE(replies.is_array());
    ASSERT_EQ(replies.size(), 3u);
    for (int i : {0, 1}) {
        EXPECT_FALSE(replies[i]["success"].get<bool>());
        EXPECT_EQ(replies[i]["id"], i);
        EXPECT_EQ(replies[i]["result"]["reason"], "cmd is not a text.");
    }
    EXPECT_TRUE(replies[2]["success"].get<bool>());
}

TEST_F(BackendFixture, ANicknameHoldingANulIsRefusedAndTheStoredOneStays) {
    Register();
    const int id = HelperLocator::UserAccountHelper().GetUserId();
    const auto before = backend_.NickOf(id);
    // The length is passed because a plain C string would end at the NUL: four letters, the NUL
    // and three letters make 8. The dump below turns it into an escaped JSON string, so the
    // command text itself stays valid.
    const Json nick = std::string("Spar\0row", 8);
    const Json replies = Replies(
        backend_,
        SignedForm(R"([{"cmd":"set_nickname","id":0,"params":{"avatar":"1","is_change":true,"nick":)" +
                       nick.dump() + "}}]",
                   id, backend_.TokenOf(id)));
    ASSERT_TRUE(replies.is_array() && replies.size() == 1u) << replies.dump();
    EXPECT_FALSE(replies[0]["success"].get<bool>());
    EXPECT_EQ(replies[0]["result"]["reason"], "Nickname holds a NUL character.");
    EXPECT_EQ(backend_.NickOf(id), before);
}

}  // namespace
}  // namespace integration
