/*
 * Checks how BackendCaller turns a batch into a signed request, masks secrets for the log, accepts
 * or refuses host addresses, keeps a cookie and reports a call that cannot go out. Most cases call
 * static functions and read static fields directly, so credentials, build settings, preferences
 * and reachability are shared by the whole process. The envelope case therefore relies on no token
 * being held when it starts, and clears its own before it ends. The cases that need frames create
 * their FrameStepper before they touch tasks or reachability.
 */
#include "game/framework/net/BackendCaller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/net/HttpClient.h"
#include "engine/net/Reachability.h"
#include "game/framework/Constants.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/net/BackendAccount.h"
#include "game/framework/net/CommandList.h"
#include "game/framework/net/NetworkHelper.h"
#include "game/framework/prefs/StoredPrefs.h"
#include "game/framework/settings/BuildSettings.h"
#include "game/framework/tasks/TaskManager.h"
#include "tests/framework/log/LogTestSupport.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/TempDir.h"

namespace {

using game::BackendCaller;

// Keeps the order of the fields, so comparing the result also pins their order in the envelope.
std::vector<std::string> Names(const BackendCaller::Envelope& e) {
    std::vector<std::string> out;
    for (const auto& [name, value] : e.fields) {
        out.push_back(name);
    }
    return out;
}

TEST(BackendCallerTest, SignsWithTheKnownHmacVector) {
    EXPECT_EQ(BackendCaller::CreateToken("The quick brown fox jumps over the lazy dog", "key"),
              "97yD9DBThCSxMpjmqm+xQ+9NWaFJRhdZl0edvC0aPNg=");
    // A digest of 32 bytes takes 44 Base64 characters with padding, so the length shows that an
    // empty message and key still give a full signature.
    EXPECT_EQ(BackendCaller::CreateToken("", "").size(), 44u);
}

TEST(BackendCallerTest, TheEnvelopeCarriesTheTokenOnlyWhileOneIsHeld) {
    game::BuildSettings::Set(BackendCaller::kSigningKeySetting, "key");
    const std::string version = game::Constants::Version;

    auto anonymous = BackendCaller::BuildEnvelope("[ ]");
    EXPECT_EQ(Names(anonymous), (std::vector<std::string>{"_sig", "commands", "_version", "app_id"}));
    // Without credentials the signed text is the version alone.
    EXPECT_EQ(anonymous.signature, BackendCaller::CreateToken(version, "key"));
    // Indexes 2 and 3 rely on the order checked above; once signed in, the same two fields move to
    // 4 and 5.
    EXPECT_EQ(anonymous.fields[2].second, version);
    EXPECT_EQ(anonymous.fields[3].second, "0212987237");

    // These static fields outlive the test; left set, a later envelope would again have six fields
    // instead of four.
    BackendCaller::_user_id = 42;
    BackendCaller::_token = "tok";
    auto signedIn = BackendCaller::BuildEnvelope("[ ]");
    EXPECT_EQ(Names(signedIn),
              (std::vector<std::string>{"_user_id", "_token", "_sig", "commands", "_version", "app_id"}));
    EXPECT_EQ(signedIn.fields[0].second, "42");
    // The parts are joined without separators: user 42 and token tok give 42tok, and the version
    // follows directly.
    EXPECT_EQ(signedIn.signature, BackendCaller::CreateToken("42tok" + version, "key"));
    // The commands are not signed.
    EXPECT_EQ(BackendCaller::BuildEnvelope("[ {\"cmd\":\"x\",\"id\":0}]").signature, signedIn.signature);

    BackendCaller::ClearCredentials();
    EXPECT_EQ(Names(BackendCaller::BuildEnvelope("[ ]")).size(), 4u);
}

TEST(BackendCallerTest, TheFormIsUrlEncoded) {
    // Encoding works on bytes, so é becomes the two escapes %C3%A9. A space becomes a plus, which
    // is why a real plus, common in Base64 signatures, has to become %2B.
    EXPECT_EQ(engine::net::HttpClient::EncodeForm({{"_sig", "a+b/c="}, {"commands", "[ {\"k\":\"é &\"}]"}}),
              "_sig=a%2Bb%2Fc%3D&commands=%5B+%7B%22k%22%3A%22%C3%A9+%26%22%7D%5D");
}

TEST(BackendCallerTest, LogsHideTheTokenAndTheSignature) {
    BackendCaller::_token = "held-token";
    // Holds three secrets: a token field whose value is not the held token and contains an escaped
    // quote, the held token as a bare string, and the signature. The first can only be found by
    // its key, the other two by their value.
    const std::string body =
        R"([{"success":true,"id":0,"result":{"token": "fresh\"one","user":{"id":3}}}, "held-token", "SIG"])";
    const std::string shown = BackendCaller::Redact(body, "SIG");
    EXPECT_EQ(shown.find("held-token"), std::string::npos);
    EXPECT_EQ(shown.find("fresh"), std::string::npos);
    EXPECT_EQ(shown.find("SIG"), std::string::npos);
    // The neighbouring object must survive, so masking has to stop at the quote that really closes
    // the token value.
    EXPECT_NE(shown.find(R"("user":{"id":3})"), std::string::npos);
    // A secret that also occurs in the mask is still masked once.
    BackendCaller::_token = "e";
    // The mask itself contains the letter e twice, so scanning inserted masks again would make the
    // text grow. The empty signature must match nowhere.
    EXPECT_EQ(BackendCaller::Redact("e-e", ""), "<redacted>-<redacted>");
}

TEST(BackendCallerTest, OnlyHttpsOrLoopbackAddressesAreUsed) {
    // An accepted address keeps its spelling and gets exactly one slash before the fixed path; a
    // refused one gives an empty path. Plain http passes only when the whole host is a loopback
    // name or address, so a host that merely begins with one is refused.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"https://api.example.invalid", "https://api.example.invalid/vededizedu/"},
        {"https://api.example.invalid/", "https://api.example.invalid/vededizedu/"},
        {"http://127.0.0.1:8123", "http://127.0.0.1:8123/vededizedu/"},
        {"http://localhost", "http://localhost/vededizedu/"},
        {"http://[::1]:9", "http://[::1]:9/vededizedu/"},
        {"HTTP://LOCALHOST:9", "HTTP://LOCALHOST:9/vededizedu/"},
        {"http://api.example.invalid", ""},
        {"http://127.0.0.1.example.invalid", ""},
        {"file:///etc/passwd", ""},
        {"", ""},
        // Hostile forms: each looks local at its start and leads elsewhere.
        {"http://127.0.0.1:1@192.0.2.2:18850", ""},
        {"http://localhost@192.0.2.2", ""},
        {"http://127.0.0.1:pw@192.0.2.2/", ""},
        {"http://[::1]@192.0.2.2", ""},
        {"http://127.0.0.1%2F@192.0.2.2", ""},
        {"http://127.0.0.1\\@192.0.2.2", ""},
        {"http://::1", ""},
        {"http://127.0.0.1 .example.invalid", ""},
        {"http://0x7f000001.example.invalid", ""},
        {"localhost:8123", ""},
        {"//127.0.0.1:8123", ""},
    };
    // The setting changes on each round, so BackendPath has to read it on each call; a remembered
    // path would fail from the second differing case on.
    for (const auto& [host, path] : cases) {
        game::BuildSettings::Set(BackendCaller::kHostSetting, host);
        EXPECT_EQ(BackendCaller::BackendPath(), path) << host;
    }
}

TEST(BackendCallerTest, TheLoadBalancerCookieIsKeptWholeAndSentBack) {
    testing_support::TempDir dir;
    game::StoredPrefs::Open(dir.path());
    // The cookie name is matched by case, so the lower-case spelling stores nothing.
    BackendCaller::UpdateCookies({{"Content-Type", "application/json"}, {"Set-Cookie", "awselb=lower"}});
    EXPECT_EQ(game::StoredPrefs::GetString("awselb_session_id"), "");
    // Of two matching headers the first wins, and its text is stored with the attributes still
    // attached.
    BackendCaller::UpdateCookies({{"Set-Cookie", "AWSELB=abc; Path=/"}, {"Set-Cookie", "AWSELB=second"}});
    EXPECT_EQ(game::StoredPrefs::GetString("awselb_session_id"), "AWSELB=abc; Path=/");
    BackendCaller::SetCookies();
    EXPECT_EQ(BackendCaller::requestHeaders["cookie"], "AWSELB=abc; Path=/");
    game::StoredPrefs::Close();
}

// Account whose login state the test sets by hand. SornLogin only counts the request and leaves
// loggedIn as it was, so the first call cannot sign the player in.
class NoAccount : public game::IBackendAccount {
public:
    bool IsSornLoggedIn() const override { return loggedIn; }
    int GetUserId() const override { return 0; }
    std::string GetToken() const override { return ""; }
    void SornLogin(bool, bool) override { ++logins; }
    void SornLogout() override {}
    bool loggedIn = false;
    int logins = 0;
};

TEST(BackendCallerTest, NothingIsSentWhileLoggedOutOrOffline) {
    testing_support::FrameStepper frames;
    game::TaskManager::Prepare();
    NoAccount account;
    game::BackendAccount::Bind([&account] { return &account; });
    std::vector<game::BackendCallResult> results;
    const auto record = [&results](game::BackendCallResult r, std::shared_ptr<game::CommandReplies>) {
        results.push_back(r);
    };
    BackendCaller::DoCallAsync(std::make_shared<game::CommandList>(), record, false, false, false,
                               game::LifeTime::App);
    // No frame has run yet, so the logged-out call reports before DoCallAsync returns. It gives
    // the same result as being offline and asks for one login.
    EXPECT_EQ(results, std::vector<game::BackendCallResult>{game::BackendCallResult::NO_INTERNET});
    EXPECT_EQ(account.logins, 1);

    account.loggedIn = true;
    engine::net::Reachability::SetOnline(false);
    BackendCaller::DoCallAsync(std::make_shared<game::CommandList>(), record, false, false, false,
                               game::LifeTime::App);
    // The offline call gets a few frames, so the check holds whether it reports at once or later.
    frames.Steps(3);
    EXPECT_EQ(results, std::vector<game::BackendCallResult>(2, game::BackendCallResult::NO_INTERNET));
    EXPECT_EQ(BackendCaller::Client().ActiveCount(), 0u);
}

TEST(BackendCallerTest, ReachabilityIsLoggedAtMostOncePerTenSeconds) {
    testing_support::TempDir dir;
    // The log manager is shared by the process and may still be writing elsewhere, so it is shut
    // down before it gets a new folder.
    game::LogManager::Shutdown();
    game::LogManager::SetDataFolder(dir.path());
    testing_support::FrameStepper frames;
    engine::net::Reachability::SetOnline(false);
    // The checks fall at seconds 0 to 4 and the loop ends at 5. Six more seconds make 11, past the
    // ten-second window, so only the first and the last check write a line.
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(game::NetworkHelper::CanConnect());
        frames.Step(1.0);
    }
    frames.Step(6.0);
    EXPECT_FALSE(game::NetworkHelper::CanConnect());
    game::LogManager::Flush();
    int lines = 0;
    for (const auto& line : log_test::ReadLines(dir.path() / "VellTools.log")) {
        lines += line.find("Network is DISCONNECTED!") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(lines, 2);
    game::LogManager::Shutdown();
}

}  // namespace
