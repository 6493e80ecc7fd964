/*
 * Moves a command batch to the backend and its outcome back inside coroutines. DoCallAsync and
 * ExecuteMobileInit go through Send into RequestRoutine, which serialises the batch, builds the
 * envelope, waits for Transfer, stores the cookie and has the reply parsed before it calls back.
 * The ping and up-check routines reuse Transfer with bare GETs. Credentials, headers, loader
 * objects and the HTTP client are static, so requests in flight together share them, and a change
 * made by one is seen by the next. A Framework reset puts most of that state back to its start
 * values.
 */
#include "game/framework/net/BackendCaller.h"

#include <chrono>
#include <cstdlib>
#include <exception>

#include "engine/core/StaticReset.h"
#include "engine/core/Transform.h"
#include "engine/crypto/Base64.h"
#include "engine/crypto/Hash.h"
#include "engine/net/HttpClient.h"
#include "engine/net/Url.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"
#include "game/framework/Constants.h"
#include "game/framework/crash/CrashReports.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/framework/net/BackendAccount.h"
#include "game/framework/net/JSON.h"
#include "game/framework/net/NetworkHelper.h"
#include "game/framework/prefs/StoredPrefs.h"
#include "game/framework/sdk/VellGameSDK.h"
#include "game/framework/settings/BuildSettings.h"
#include "game/framework/tasks/Task.h"
#include "game/framework/utils/ResetLayer.h"

namespace game {

namespace {

// SetCookies reads and UpdateCookies writes under this key; a new text would leave an already
// stored cookie unread.
constexpr const char* kCookiePreference = "awselb_session_id";
constexpr const char* kMasked = "<redacted>";

// The view does not own the bytes, so the string has to outlive its use; the callers here pass
// named strings, not temporaries.
engine::crypto::ByteView Bytes(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// The token travels in the form: HTTPS, or plain HTTP only to this machine. Judged on the address as
// libcurl reads it, so user information or an odd host form cannot point it elsewhere.
bool IsSafeEndpoint(const std::string& address) {
    // An address that does not parse gives no url and is refused like a wrong scheme.
    const auto url = engine::net::Url::Parse(address);
    return url && (url->scheme() == "https" || (url->scheme() == "http" && url->IsLoopback()));
}

// Calls the caller's callback; its exceptions are reported here, so none leaves the routine.
void CallBack(const BackendCaller::Callback& callback, BackendCallResult result,
              std::shared_ptr<CommandReplies> replies) {
    // Callers may pass no callback; calling an empty std::function would throw
    // std::bad_function_call.
    if (!callback) {
        return;
    }
    try {
        callback(result, std::move(replies));
    } catch (const std::exception& e) {
        CrashReports::Record("BackendCaller", "Callback failed", e.what());
        LogManager::Error(LogTags::NETWORK, "BackendCaller > Callback failed: {0}", e.what());
    }
}

// Drops the transfer if the routine ends early (a scene task ending with its scene).
struct TransferGuard {
    engine::net::HttpClient::Handle handle = 0;
    bool taken = false;
    // The guard lives in the coroutine's frame, so destroying a routine suspended at its yield
    // runs this and cancels the transfer.
    ~TransferGuard() {
        if (!taken) {
            BackendCaller::Client().Cancel(handle);
        }
    }
};

// One transfer, polled once a frame until it ends; its response goes to `out`.
engine::Routine Transfer(engine::net::HttpRequest request, std::shared_ptr<engine::net::HttpResponse> out) {
    engine::net::HttpClient& client = BackendCaller::Client();
    TransferGuard guard;
    guard.handle = client.Post(request);
    for (;;) {
        // Polling before Take lets a response that has just arrived end the wait without another
        // frame.
        client.Poll();
        if (auto taken = client.Take(guard.handle)) {
            // Set once the response is out of the client, so the guard has nothing left to cancel.
            guard.taken = true;
            *out = std::move(*taken);
            co_return;
        }
        co_yield nullptr;
    }
}

// Sets no headers and no form fields, so the probes carry neither the account's id and token nor
// the stored cookie.
engine::net::HttpRequest GetRequest(const std::string& url, double timeoutSeconds) {
    engine::net::HttpRequest request;
    request.url = url;
    request.method = engine::net::HttpRequest::Method::Get;
    request.timeoutSeconds = timeoutSeconds;
    return request;
}

// The steady clock only moves forward, so a change of the device's time during a request cannot
// give a negative or inflated duration.
double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The whole life of one batch. Parameters are taken by value because a coroutine keeps copies of
// those in its frame, while references could dangle after the first yield. Each path that runs to
// its end calls back once, and only SUCCESS carries replies; the others pass null.
engine::Routine RequestRoutine(std::shared_ptr<CommandList> commandList, BackendCaller::Callback callback,
                               bool asyncParse) {
    // Checked first, so an offline call neither prepares the commands nor touches the credentials.
    if (!NetworkHelper::CanConnect()) {
        CallBack(callback, BackendCallResult::NO_INTERNET, nullptr);
        co_return;
    }
    IBackendAccount* account = BackendAccount::Get();
    // DoCallAsync stops earlier when nobody is logged in, so this mainly serves ExecuteMobileInit.
    // With no account bound, InitFromConfiguration changes nothing and the request uses whatever
    // is already held.
    if (!account || !account->IsSornLoggedIn()) {
        BackendCaller::InitFromConfiguration();
    }
    std::string commands;
    // Preparing runs command code that can throw, for example Command::Add on a duplicate key.
    // Such a failure becomes an ERROR result and nothing is sent.
    try {
        commandList->Prepare();
        commands = commandList->GetJSONString();
    } catch (const std::exception& e) {
        CrashReports::Record("BackendCaller", "Can not prepare commands", e.what());
        LogManager::Error(LogTags::NETWORK, "BackendCaller > Can not prepare commands: {0}", e.what());
        CallBack(callback, BackendCallResult::ERROR, nullptr);
        co_return;
    }
    // Has to follow InitFromConfiguration, since the envelope reads the id and token held at this
    // moment.
    const BackendCaller::Envelope envelope = BackendCaller::BuildEnvelope(commands);
    const std::string url = BackendCaller::BackendPath();
    LogManager::Debug(LogTags::NETWORK, "BackendCaller >  HTTP REQUEST:{0} SENDS:\nTo:{1}\n{2} \n",
                      BackendCaller::_user_id, url, commands);
    // BackendPath returns an empty string for an address it refuses.
    if (url.empty()) {
        LogManager::Error(LogTags::NETWORK, "BackendCaller > No usable backend address in the setting {0}",
                          BackendCaller::kHostSetting);
        CallBack(callback, BackendCallResult::ERROR, nullptr);
        co_return;
    }
    // Must come before the headers are copied into the request below, or the stored cookie would
    // miss this call.
    BackendCaller::SetCookies();

    const auto start = std::chrono::steady_clock::now();
    engine::net::HttpRequest request;
    request.url = url;
    request.formFields = envelope.fields;
    request.timeoutSeconds = BackendCaller::TimeoutSeconds();
    for (const auto& header : BackendCaller::requestHeaders) {
        request.headers.push_back(header);
    }
    // Shared between this routine and Transfer, so the response stays alive for whichever of the
    // two ends last.
    auto received = std::make_shared<engine::net::HttpResponse>();
    engine::Routine transfer = Transfer(request, received);
    // Waits for the nested routine; everything below relies on it having filled the response.
    co_yield std::move(transfer);
    const engine::net::HttpResponse& response = *received;

    if (response.outcome == engine::net::HttpOutcome::TimedOut) {
        // Reported once: a time-out is not also an error.
        CallBack(callback, BackendCallResult::TIMEOUT, nullptr);
        if (VellGameSDK* sdk = VellGameSDK::Instance()) {
            sdk->Event("TimeoutCommand", commands);
        }
        LogManager::Error(LogTags::EVENTS, "BackendCaller > TimeOut for commandsList: {0}",
                          commandList->GetJSONString());
        co_return;
    }
    // From here on the outcome is either completed or failed; both get the logging and the cookie
    // update, and only then does a failure return.
    const bool ok = response.outcome == engine::net::HttpOutcome::Completed;
    if (ok) {
        LogManager::Debug(LogTags::NETWORK, "Form upload complete!");
    }
    const double seconds = SecondsSince(start);
    LogManager::Debug(LogTags::NETWORK, "BackendCaller > HTTP RESPONSE ({1:#.###} s.): \n{0}\n",
                      BackendCaller::Redact(response.body, envelope.signature), seconds);
    // An empty body leaves nothing to parse, so the log gets the headers and the sent fields
    // instead, with the signature masked.
    if (response.body.empty() && !response.headers.empty()) {
        std::string line = "BackendCaller Empty Response > \nHeader := { ";
        for (const auto& [name, value] : response.headers) {
            line += "\n" + name + ": " + value;
        }
        line += "\n}\n_user_id=" + std::to_string(BackendCaller::_user_id) + "&_sig=" + kMasked +
                "&commands=" + commands + "&_version=" + Constants::Version;
        LogManager::Debug(LogTags::NETWORK, "{0}", line);
    }
    // Placed before the failure check, so a cookie in the headers of a failed transfer is kept
    // too. A time-out has already returned and stores none.
    BackendCaller::UpdateCookies(response.headers);

    if (!ok) {
        LogManager::Debug(LogTags::NETWORK, "BackendCaller > Connection error:{0}", response.error);
        CallBack(callback, BackendCallResult::ERROR, nullptr);
        co_return;
    }
    auto replies = std::make_shared<CommandReplies>(commandList, response.body, asyncParse);
    // Gives the frame back while the parse is still going on; the result is read only after it
    // ends.
    while (replies->IsReady() == CommandReplies::kParsing) {
        co_yield nullptr;
    }
    // A body that arrived but could not be read counts as ERROR, so a callback that sees SUCCESS
    // has parsed replies.
    if (replies->IsReady() == CommandReplies::kUnreadable) {
        CallBack(callback, BackendCallResult::ERROR, nullptr);
    } else {
        CallBack(callback, BackendCallResult::SUCCESS, std::move(replies));
    }
}

// Calls one of the two actions once the GET has ended, judged by the transfer's outcome. If the
// scene ends first, the routine goes with it and neither action runs.
engine::Routine BackendUpRoutine(std::function<void()> ifUp, std::function<void()> ifDown) {
    const std::string url = BuildSettings::Get(BackendCaller::kPingSetting);
    auto received = std::make_shared<engine::net::HttpResponse>();
    const engine::net::HttpRequest request = GetRequest(url, BackendCaller::Timeout);
    engine::Routine transfer = Transfer(request, received);
    co_yield std::move(transfer);
    if (received->outcome == engine::net::HttpOutcome::Completed) {
        if (ifUp) {
            ifUp();
        }
        co_return;
    }
    LogManager::Error(LogTags::NETWORK, "BackendCaller > Backend up control:{0} error:{1} text: {2}",
                      static_cast<int>(received->status), received->error, received->body);
    if (ifDown) {
        ifDown();
    }
}

// Shared by the two PingRun routines of one measurement; the last to finish delivers the data.
struct PingRuns {
    PingData data;
    // Must equal the number of PingRun tasks started on this object: a higher count would never
    // reach zero, a lower one would report before all have finished.
    int running = 2;
    std::function<void(PingData)> onComplete;
};

// Times the GETs one after another, so they do not compete with each other. An amount of 3 adds
// three values to this run's list and takes about 12 s at worst, with 4 s for each. Zero or less
// sends nothing but still counts the run as finished.
engine::Routine PingRun(std::string url, int amount, bool toBackend, bool waitAFrame,
                        std::shared_ptr<PingRuns> runs) {
    if (waitAFrame) {
        co_yield nullptr;
    }
    for (int i = 0; i < amount; ++i) {
        const auto start = std::chrono::steady_clock::now();
        auto received = std::make_shared<engine::net::HttpResponse>();
        const engine::net::HttpRequest request = GetRequest(url, 4.0);
        engine::Routine transfer = Transfer(request, received);
        co_yield std::move(transfer);
        // Stored whatever the outcome, so a failed GET also leaves its elapsed time and the list
        // keeps one entry per attempt.
        const auto seconds = static_cast<float>(SecondsSince(start));
        LogManager::Debug(LogTags::NETWORK, "Ping {0} {1} s: {2}", url, seconds,
                          received->error.empty() ? received->body : received->error);
        (toBackend ? runs->data.ToTesso : runs->data.ToGoogle).push_back(seconds);
    }
    // The first run to end takes the count from 2 to 1 and stays silent; the second reaches 0 and
    // reports both lists.
    if (--runs->running == 0 && runs->onComplete) {
        runs->onComplete(runs->data);
    }
}

// Reports the elapsed time even if the GET failed; the index is handed back untouched so that a
// caller can match answers to addresses.
engine::Routine PingOnce(std::string url, std::function<void(float, int)> onComplete, int index) {
    const auto start = std::chrono::steady_clock::now();
    auto received = std::make_shared<engine::net::HttpResponse>();
    const engine::net::HttpRequest request = GetRequest(url, 4.0);
    engine::Routine transfer = Transfer(request, received);
    co_yield std::move(transfer);
    if (onComplete) {
        onComplete(static_cast<float>(SecondsSince(start)), index);
    }
}

// Registered during static initialisation. After the reset no account and no mobile_init factory
// are bound, so both must be bound again before a login can be sent. The HTTP client is not
// touched.
const bool registered = engine::StaticReset::Register(ResetLayer::Framework, "BackendCaller", [] {
    BackendCaller::ClearCredentials();
    BackendCaller::requestHeaders.clear();
    BackendCaller::LoadingAnimation = {};
    BackendCaller::BackgroundImage = {};
    BackendCaller::HideLoadingAction = nullptr;
    BackendCaller::ShowLoadingAction = nullptr;
    BackendCaller::MobileInitFactory = nullptr;
    // Repeats the initial value given in the header; the two have to change together.
    BackendCaller::AppId = "0212987237";
    BackendAccount::Bind(nullptr);
    JSON::sliceCharactersForTests = 0;
});

}  // namespace

// Built on first use and then shared. Transfer posts, polls, takes and cancels through this one
// object, because a handle has meaning only for the client that issued it.
engine::net::HttpClient& BackendCaller::Client() {
    static engine::net::HttpClient client;
    return client;
}

void BackendCaller::Send(std::shared_ptr<CommandList> commandList, Callback callback, bool asyncParse,
                         LifeTime lifeTime) {
    // Built with false and started by hand, unlike the probes further down, which pass true and
    // never call Start.
    Task task(RequestRoutine(std::move(commandList), std::move(callback), asyncParse), false, lifeTime, 0.f);
    task.Start();
    task.Detach();  // the request runs on after this handle goes
}

// Sends only for a logged-in account. Otherwise it asks the account to log in and reports
// NO_INTERNET at once; the batch is not queued, so the caller has to send it again later.
void BackendCaller::DoCallAsync(std::shared_ptr<CommandList> commandList, Callback callback, bool asyncParse,
                                bool showLoading, bool showBlackLoading, LifeTime lifeTime) {
    IBackendAccount* account = BackendAccount::Get();
    if (!account || !account->IsSornLoggedIn()) {
        if (account) {
            account->SornLogin(false, false);
        }
        CallBack(callback, BackendCallResult::NO_INTERNET, nullptr);
        return;
    }
    // Remembered for the wrapper, so only a call that showed the loader hides it.
    const bool overlay = showLoading && LoadingAnimation;
    if (overlay) {
        ShowLoader(showBlackLoading);
    }
    // Runs the caller's callback before hiding the loader. The animation is checked again because
    // it may have been released while the request was running.
    Callback wrapper = [callback = std::move(callback), overlay](BackendCallResult result,
                                                                 std::shared_ptr<CommandReplies> replies) {
        if (callback) {
            callback(result, std::move(replies));
        }
        if (overlay && LoadingAnimation) {
            HideLoader();
        }
    };
    Send(std::move(commandList), std::move(wrapper), asyncParse, lifeTime);
}

// The callback is passed on without the wrapper DoCallAsync adds, so a caller that asks for the
// loader also has to hide it.
void BackendCaller::ExecuteMobileInit(Callback callback, bool showLoading, bool showBlackLoading,
                                      LifeTime lifeTime) {
    if (showLoading && LoadingAnimation) {
        ShowLoader(showBlackLoading);
    }
    auto list = std::make_shared<CommandList>();
    if (!MobileInitFactory) {
        LogManager::Error(LogTags::NETWORK, "BackendCaller > No mobile_init command is bound");
        CallBack(callback, BackendCallResult::ERROR, nullptr);
        return;
    }
    list->Add(MobileInitFactory());
    Send(std::move(list), std::move(callback), false, lifeTime);
}

// Shows the loader without the black background. Replies are consumed on SUCCESS only; other
// outcomes end here without reaching the caller.
void BackendCaller::DoCallAsyncWithConsuming(std::shared_ptr<CommandList> commandList, bool lifeTimeScene) {
    DoCallAsync(
        std::move(commandList),
        [](BackendCallResult result, std::shared_ptr<CommandReplies> replies) {
            if (result == BackendCallResult::SUCCESS && replies) {
                replies->ConsumeReplies();
            }
        },
        true, false, false, lifeTimeScene ? LifeTime::Scene : LifeTime::App);
}

void BackendCaller::InitFromConfiguration() {
    IBackendAccount* account = BackendAccount::Get();
    if (!account) {
        return;
    }
    const int id = account->GetUserId();
    std::string token = account->GetToken();
    // Both are taken or neither is, so the held pair belongs to one account. An id of 7 with an
    // empty token leaves the earlier values in place.
    if (id > 0 && !token.empty()) {
        _user_id = id;
        _token = std::move(token);
    }
}

// The empty token is what makes BuildEnvelope leave out both account fields.
void BackendCaller::ClearCredentials() {
    _user_id = 0;
    _token.clear();
}

// The secret is the HMAC key and goes first in the inner call. The 32-byte digest becomes 44
// Base64 characters.
std::string BackendCaller::CreateToken(const std::string& message, const std::string& secret) {
    return engine::crypto::Base64Encode(engine::crypto::HmacSha256(Bytes(secret), Bytes(message)));
}

// Signs like CreateToken but returns 64 hex digits and puts the JSON into the message. User 7,
// token "ab", JSON "{}" and version "1" sign "7ab{}1"; an id of 0 or less is left out, giving
// "ab{}1".
std::string BackendCaller::Encode(int userId, const std::string& token, const std::string& json,
                                  const std::string& version) {
    const std::string message =
        (userId > 0 ? std::to_string(userId) : std::string()) + token + json + version;
    const std::string key = BuildSettings::Get(kSigningKeySetting);
    return engine::crypto::ToHex(engine::crypto::HmacSha256(Bytes(key), Bytes(message)));
}

BackendCaller::Envelope BackendCaller::BuildEnvelope(const std::string& commands) {
    Envelope envelope;
    std::string message;
    // The token alone decides whether the request carries an account. With id 42 and token "abc"
    // the signed text is "42abc" followed by the version; without a token it is just the version.
    if (!_token.empty()) {
        envelope.fields.emplace_back("_user_id", std::to_string(_user_id));
        envelope.fields.emplace_back("_token", _token);
        message = std::to_string(_user_id) + _token + Constants::Version;
    } else {
        message = Constants::Version;
    }
    envelope.signature = CreateToken(message, BuildSettings::Get(kSigningKeySetting));
    envelope.fields.emplace_back("_sig", envelope.signature);
    envelope.fields.emplace_back("commands", commands);
    envelope.fields.emplace_back("_version", Constants::Version);
    envelope.fields.emplace_back("app_id", AppId);
    return envelope;
}

std::string BackendCaller::Redact(const std::string& text, const std::string& signature) {
    std::string out = text;
    const auto maskAll = [&out](const std::string& secret) {
        // Searching for an empty string matches at every position, so the loop would keep
        // inserting masks.
        if (secret.empty()) {
            return;
        }
        const std::string_view mask = kMasked;
        // Continues after the inserted mask, so a secret that also occurs inside the mask text
        // cannot loop forever.
        for (auto at = out.find(secret); at != std::string::npos; at = out.find(secret, at + mask.size())) {
            out.replace(at, secret.size(), mask);
        }
    };
    maskAll(_token);
    maskAll(signature);
    // A new token in a login reply is not held yet: mask the value of every "token" member.
    const std::string member = "\"token\"";
    for (auto at = out.find(member); at != std::string::npos; at = out.find(member, at + 1)) {
        // For "token": "abc" with the member at 0, i moves from 7 to the opening quote at 9 and
        // end stops at 13, so the three characters from 10 are replaced and the quotes stay.
        std::size_t i = at + member.size();
        while (i < out.size() && (out[i] == ' ' || out[i] == ':' || out[i] == '\t')) {
            ++i;
        }
        // Not a string value, for example null or a number, so it is left as it is.
        if (i >= out.size() || out[i] != '"') {
            continue;
        }
        std::size_t end = i + 1;
        while (end < out.size() && out[end] != '"') {
            // A backslash is skipped together with the character after it, so an escaped quote
            // does not end the value early.
            end += out[end] == '\\' ? 2 : 1;
        }
        // The closing quote is missing, as in a text cut short, so all the rest is masked.
        if (end >= out.size()) {
            out.replace(i + 1, std::string::npos, kMasked);
            break;
        }
        out.replace(i + 1, end - i - 1, kMasked);
    }
    return out;
}

void BackendCaller::SetCookies() {
    const std::string cookie = StoredPrefs::GetString(kCookiePreference);
    // With nothing stored, the header map keeps whatever cookie it already has.
    if (!cookie.empty()) {
        requestHeaders["cookie"] = cookie;
    }
}

void BackendCaller::UpdateCookies(const std::vector<std::pair<std::string, std::string>>& headers) {
    for (const auto& [name, value] : headers) {
        // Looks in the values, whatever the header is called. The first match is stored whole and
        // ends the search.
        if (value.find(AwselbSessionKey) == std::string::npos) {
            continue;
        }
        // Skips the write and the save when the backend repeats the cookie already stored.
        if (value != StoredPrefs::GetString(kCookiePreference)) {
            StoredPrefs::SetString(kCookiePreference, value);
            StoredPrefs::Save();
        }
        return;
    }
}

// Each part is optional: the animation, its renderer, the background and the bound action are all
// checked separately.
void BackendCaller::ShowLoader(bool showBlackBackground) {
    if (LoadingAnimation) {
        LoadingAnimation->transform()->setPosition({0.f, 0.f, 0.f});
        if (auto* renderer = LoadingAnimation->GetComponent<engine::SpriteRenderer>()) {
            renderer->setEnabled(true);
        }
    }
    if (showBlackBackground && BackgroundImage) {
        BackgroundImage->SetActive(true);
    }
    if (ShowLoadingAction) {
        ShowLoadingAction();
    }
}

void BackendCaller::HideLoader() {
    if (LoadingAnimation) {
        // Moved far away and its renderer disabled, while the object itself stays active;
        // ShowLoader undoes both.
        LoadingAnimation->transform()->setPosition({1000.f, 1000.f, 1000.f});
        if (auto* renderer = LoadingAnimation->GetComponent<engine::SpriteRenderer>()) {
            renderer->setEnabled(false);
        }
    }
    // Hidden whether or not this loader had shown it, so callers need not remember.
    if (BackgroundImage) {
        BackgroundImage->SetActive(false);
    }
    if (HideLoadingAction) {
        HideLoadingAction();
    }
}

// Reads the renderer's flag that ShowLoader and HideLoader set; without an animation or renderer
// it reports false, even if the background is visible.
bool BackendCaller::IsLoadingBeingDisplayed() {
    if (!LoadingAnimation) {
        return false;
    }
    auto* renderer = LoadingAnimation->GetComponent<engine::SpriteRenderer>();
    return renderer && renderer->enabled();
}

void BackendCaller::ExecuteIfBackendIsUpAsync(std::function<void()> ifUpAction,
                                              std::function<void()> ifDownAction) {
    // Detach lets the routine outlive this temporary Task, as in Send.
    Task(BackendUpRoutine(std::move(ifUpAction), std::move(ifDownAction)), true, LifeTime::Scene, 0.f)
        .Detach();
}

void BackendCaller::CalculatePingTimes(int amount, std::function<void(PingData)> onComplete) {
    auto runs = std::make_shared<PingRuns>();
    runs->onComplete = std::move(onComplete);
    const std::string backend = BuildSettings::Get(kPingSetting);
    const std::string reference = BuildSettings::Get(kPingReferenceSetting);
    Task(PingRun(backend, amount, true, false, runs), true, LifeTime::App, 0.f).Detach();
    // The reference run waits one frame, so the first GETs of the two runs do not start together.
    Task(PingRun(reference, amount, false, true, runs), true, LifeTime::App, 0.f).Detach();
}

void BackendCaller::PingAdress(const std::string& address, std::function<void(float, int)> onComplete,
                               int index) {
    Task(PingOnce(address, std::move(onComplete), index), true, LifeTime::App, 0.f).Detach();
}

std::string BackendCaller::BackendPath() {
    std::string host = BuildSettings::Get(kHostSetting);
    while (!host.empty() && host.back() == '/') {
        host.pop_back();
    }
    std::string path = host + kPath;
    return IsSafeEndpoint(path) ? path : std::string();
}

double BackendCaller::TimeoutSeconds() {
    const std::string text = BuildSettings::Get(kTimeoutSetting);
    char* end = nullptr;
    const double value = text.empty() ? 0.0 : std::strtod(text.c_str(), &end);
    // Empty, unreadable, zero and negative settings all fall back to 15 s: "20" gives 20, while
    // "abc" reads as 0 and gives 15.
    return value > 0.0 ? value : static_cast<double>(Timeout);
}

}  // namespace game
