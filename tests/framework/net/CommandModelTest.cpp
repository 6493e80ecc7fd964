/*
 * Follows a batch from commands to consumed replies: a CommandList numbers its commands and writes
 * them as JSON, and CommandReplies parses the answer, matches each element to a command by id and
 * hands it over. Recorder commands note the ids they receive, so a test can compare which replies
 * arrived and in what order. The batch must be filled before the replies are built from it, and a
 * sliced parse needs frames until IsReady leaves kParsing; only then can the replies be read or
 * consumed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/framework/net/BackendAccount.h"
#include "game/framework/net/Command.h"
#include "game/framework/net/CommandBuilder.h"
#include "game/framework/net/CommandList.h"
#include "game/framework/net/CommandReplies.h"
#include "game/framework/net/CommandReply.h"
#include "game/framework/net/IBackendAccount.h"
#include "game/framework/net/JSON.h"
#include "game/framework/tasks/TaskManager.h"
#include "tests/support/FrameStepper.h"

namespace {

using game::Command;
using game::CommandList;
using game::CommandReplies;
using game::CommandReply;

// Records the replies it is handed.
class Recorder : public Command {
public:
    // The vector is borrowed and must outlive the command; it stays null where a test only
    // serialises.
    explicit Recorder(std::string type, std::vector<int>* seen = nullptr)
        : Command(std::move(type)), seen_(seen) {}
    void ProcessReply(CommandReply& reply) override {
        if (seen_) {
            seen_->push_back(reply.OrderNoId);
        }
        // Comes after the id is noted, so a reply that throws still shows up in the vector.
        if (reply.Result.is_object() && reply.Result.contains("throw")) {
            throw std::runtime_error("broken reply");
        }
    }

private:
    std::vector<int>* seen_;
};

// The build function fills an empty list, and the expected text is compared whole, spacing
// included.
struct SerialCase {
    const char* name;
    std::function<void(CommandList&)> build;
    const char* expected;
};

TEST(CommandModel, SerialisesBatchesByteForByte) {
    // Arrays put a space after the opening bracket and after each comma, while objects have no
    // spaces, so an empty array is "[ ]" but an empty object is "{}".
    const std::vector<SerialCase> cases = {
        {"empty batch", [](CommandList&) {}, "[ ]"},
        {"two commands without parameters",
         [](CommandList& l) {
             // A command that was given no parameters leaves out the params key altogether.
             l.Emplace<Recorder>("get_server_time");
             l.Emplace<Recorder>("get_client_versions");
         },
         R"([ {"cmd":"get_server_time","id":0}, {"cmd":"get_client_versions","id":1}])"},
        {"parameters in key order",
         [](CommandList& l) {
             // Added as p, client_version, native_device_id, iug, but written sorted by key. The
             // empty iug is kept.
             auto& c = l.Emplace<Recorder>("mobile_init");
             c.AddParam("p", "11");
             c.AddParam("client_version", "1.0.0");
             c.AddParam("native_device_id", "abc");
             c.AddParam("iug", "");
         },
         R"([ {"cmd":"mobile_init","id":0,"params":{"client_version":"1.0.0","iug":"","native_device_id":"abc","p":"11"}}])"},
        {"every kind",
         [](CommandList& l) {
             auto& c = l.Emplace<Recorder>("x");
             c.AddParam("a_int", -5);
             c.AddParam("b_bool", true);
             c.AddParam("c_bool", false);
             c.AddParam("d_float", 1.5f);
             c.AddJsonParam("e_json",
                            engine::Json::parse(R"({"3":{"score":10,"stars":2},"list":[1,"two",null]})"));
             c.AddJsonParam("f_empty", engine::Json::object());
             c.AddJsonParam("g_array", engine::Json::array());
             // An empty value drops its key from the output, unlike the empty object and array
             // above, which are written.
             c.Add("h_none", game::CommandValue{});
         },
         R"([ {"cmd":"x","id":0,"params":{"a_int":-5,"b_bool":true,"c_bool":false,"d_float":1.5,)"
         R"("e_json":{"3":{"score":10,"stars":2},"list":[ 1, "two", null]},"f_empty":{},"g_array":[ ]}}])"},
        {"escapes in strings",
         [](CommandList& l) {
             auto& c = l.Emplace<Recorder>("set_nickname");
             // Control characters with a short escape use it; the others, and 0x7f, become four
             // lower-case hex digits. The é goes through as raw UTF-8.
             c.AddParam("nick", std::string("a\"b\\c\nd\te\r\b\f") + '\x01' + "\x1f" + "\x7f" + "é");
         },
         "[ "
         "{\"cmd\":\"set_nickname\",\"id\":0,\"params\":{\"nick\":"
         "\"a\\\"b\\\\c\\nd\\te\\r\\b\\f\\u0001\\u001f\\u007f"
         "é\"}}]"},
    };
    for (const auto& c : cases) {
        CommandList list;
        c.build(list);
        EXPECT_EQ(list.GetJSONString(), c.expected) << c.name;
    }
}

TEST(CommandModel, IdsFollowTheOrderOfAddingAndKeysAreUnique) {
    CommandList list;
    auto& a = list.Emplace<Recorder>("a");
    auto& b = list.Emplace<Recorder>("b");
    EXPECT_EQ(a.OrderNoId, 0);
    EXPECT_EQ(b.OrderNoId, 1);
    EXPECT_EQ(list.GetByOrderId(1), &b);
    // An id one past the last gives null instead of throwing, which lets a reply with an unknown
    // id be looked up.
    EXPECT_EQ(list.GetByOrderId(2), nullptr);
    EXPECT_TRUE(list.HasCommand("a"));
    EXPECT_FALSE(list.HasCommand("A"));
    // Parameters stays unset until the first AddParam, so "none added" can be told from an empty
    // set.
    EXPECT_FALSE(a.Parameters.has_value());
    a.AddParam("k", 1);
    // A repeated key throws, so a default cannot be added first and then replaced by adding it
    // again.
    EXPECT_THROW(a.AddParam("k", 2), std::invalid_argument);
    EXPECT_EQ(a.ClassName(), "Recorder");
    EXPECT_EQ(game::CommandBuilder::CreateCollection()->Count(), 0);
}

// One reply element and how it must read. The error code is empty for a success; a failure has a
// number, 0 when the element gives no usable one.
struct ReplyCase {
    const char* element;
    bool success;
    std::optional<int> errorCode;
};

TEST(CommandModel, ReadsOneReply) {
    // Success needs the boolean true or the word true, here also in capitals. The number 1, the
    // word yes and a missing key all count as failure, and an error code given as text reads as 0.
    const std::vector<ReplyCase> cases = {
        {R"({"success":true,"id":0})", true, std::nullopt},
        {R"({"success":"TRUE","id":0})", true, std::nullopt},
        {R"({"success":"yes","id":0})", false, 0},
        {R"({"success":1,"id":0})", false, 0},
        {R"({"success":false,"id":0})", false, 0},
        {R"({"id":0})", false, 0},
        {R"({"success":false,"id":0,"result":{"errorCode":7}})", false, 7},
        {R"({"success":false,"id":0,"result":{"errorCode":"x"}})", false, 0},
    };
    for (const auto& c : cases) {
        CommandReply reply(engine::Json::parse(c.element));
        EXPECT_EQ(reply.Success, c.success) << c.element;
        EXPECT_EQ(reply.ErrorCode, c.errorCode) << c.element;
    }
    EXPECT_THROW(CommandReply(engine::Json::array()), std::invalid_argument);
}

// The commands get ids 0 to count - 1 in order and share one vector, which must outlive the list.
std::shared_ptr<CommandList> Batch(std::vector<int>& seen, int count) {
    auto list = std::make_shared<CommandList>();
    for (int i = 0; i < count; ++i) {
        list->Emplace<Recorder>("c" + std::to_string(i), &seen);
    }
    return list;
}

TEST(CommandModel, MatchesRepliesByIdInReplyOrder) {
    std::vector<int> seen;
    auto list = Batch(seen, 3);
    // The last argument asks for a direct parse, so the result is ready when the constructor
    // returns. The ids 1, 0, 9 keep their places; 9 belongs to no command, so its Command is null
    // and consuming passes over it, leaving 1, 0 in the vector.
    CommandReplies replies(
        list, R"([{"success":true,"id":1},{"success":true,"id":0},{"success":true,"id":9}])", false);
    ASSERT_EQ(replies.IsReady(), CommandReplies::kReady);
    ASSERT_EQ(replies.Count(), 3);
    EXPECT_EQ(replies[0].Command, list->GetByOrderId(1));
    EXPECT_EQ(replies[2].Command, nullptr);
    replies.ConsumeReplies();
    EXPECT_EQ(seen, (std::vector<int>{1, 0}));
}

TEST(CommandModel, RepeatedMissingAndBrokenRepliesAreNotApplied) {
    std::vector<int> seen;
    auto list = Batch(seen, 2);
    CommandReplies replies(list,
                           R"([{"success":true,"id":0},{"success":true,"id":0},{"success":true},)"
                           R"({"success":true,"id":"zero"},{"success":true,"id":1,"result":{"throw":1}}])",
                           false);
    // Every element is an object, so the batch as a whole is readable even though some elements
    // cannot be matched.
    ASSERT_EQ(replies.IsReady(), CommandReplies::kReady);
    replies.ConsumeReplies();
    // The repeat of id 0 and the replies without an id are skipped; the throwing one stops nothing.
    EXPECT_EQ(seen, (std::vector<int>{0, 1}));
}

TEST(CommandModel, UnreadableRepliesAreNotReady) {
    std::vector<int> seen;
    auto list = Batch(seen, 1);
    // One element that is not an object makes the whole batch unreadable, even when it follows a
    // well-formed one.
    for (const char* text :
         {"", "{}", R"({"success":true,"id":0})", "[1]", R"([{"id":0}, 5])", "[{", "]", "not json"}) {
        CommandReplies replies(list, text, false);
        EXPECT_EQ(replies.IsReady(), CommandReplies::kUnreadable) << text;
    }
}

// Records the order of the account calls. SornLogout clears the flag and SornLogin does not set it
// again, so the account stays logged out afterwards.
class FakeAccount : public game::IBackendAccount {
public:
    bool IsSornLoggedIn() const override { return loggedIn; }
    int GetUserId() const override { return 42; }
    std::string GetToken() const override { return "tok"; }
    void SornLogin(bool, bool) override { calls.push_back("login"); }
    void SornLogout() override {
        loggedIn = false;
        calls.push_back("logout");
    }
    bool loggedIn = true;
    std::vector<std::string> calls;
};

TEST(CommandModel, InvalidTokenLogsOutAndInAgainAndKeepsTheReply) {
    FakeAccount account;
    game::BackendAccount::Bind([&account] { return &account; });
    std::vector<int> seen;
    auto list = Batch(seen, 2);
    // Two replies complain about the token in different spellings, yet the account must see a
    // single logout and login.
    CommandReplies replies(list,
                           R"([{"success":false,"id":0,"result":{"reason":"Invalid token."}},)"
                           R"({"success":false,"id":1,"result":{"reason":"invalid token"}}])",
                           false);
    // The account is a local, so it is unbound before it goes away. Both calls were already made
    // while the replies were built, and consuming them needs no account.
    game::BackendAccount::Bind(nullptr);
    EXPECT_EQ(account.calls, (std::vector<std::string>{"logout", "login"}));
    EXPECT_TRUE(replies[0].InvalidToken);
    replies.ConsumeReplies();
    EXPECT_EQ(seen, (std::vector<int>{0, 1}));
}

}  // namespace

namespace {

TEST(CommandModel, ALargeReplyParsedInSlicesGivesTheSameRepliesInALaterFrame) {
    testing_support::FrameStepper frames;
    game::TaskManager::Prepare();
    // The text built below has about 26,000 characters, so slices of 4096 make about seven, enough
    // to spread the parse over more than three frames.
    game::JSON::sliceCharactersForTests = 4096;
    std::string text = "[";
    for (int i = 0; i < 300; ++i) {
        // The ids run 0, 1, 2, 0 and so on, so the two parses must also agree on how repeated ids
        // are matched.
        text += (i ? "," : "") + std::string(R"({"success":true,"id":)") + std::to_string(i % 3) +
                R"(,"result":{"name":"row )" + std::to_string(i) +
                R"(","list":[1,2.5,"x",null,{"k":false}]}})";
    }
    text += "]";
    std::vector<int> seen;
    auto list = Batch(seen, 3);
    CommandReplies direct(list, text, false);
    CommandReplies sliced(list, text, true);
    EXPECT_EQ(sliced.IsReady(), CommandReplies::kParsing);
    int frameCount = 0;
    // The limit turns a parse that never ends into a failed check instead of a hang.
    while (sliced.IsReady() == CommandReplies::kParsing && frameCount < 1000) {
        frames.Step();
        ++frameCount;
    }
    EXPECT_GT(frameCount, 3);
    ASSERT_EQ(sliced.IsReady(), CommandReplies::kReady);
    ASSERT_EQ(sliced.Count(), direct.Count());
    for (int i = 0; i < direct.Count(); ++i) {
        EXPECT_EQ(sliced[i].Result, direct[i].Result);
        EXPECT_EQ(sliced[i].Command, direct[i].Command);
    }

    // Half of the text lacks the closing bracket of the outer array. The sliced parse reports this
    // through its state in a later frame, well within 200 frames.
    CommandReplies broken(list, text.substr(0, text.size() / 2), true);
    frames.Steps(200);
    EXPECT_EQ(broken.IsReady(), CommandReplies::kUnreadable);
}

}  // namespace
