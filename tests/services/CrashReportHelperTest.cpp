/*
 * Runs a crash reporter against a desktop plug-in that writes its calls to a record file in the
 * test's temporary folder, then reads that file back to see what was sent. Exceptions and custom
 * events reach the plug-in during the call itself when the bridge exists, and are held as pending
 * events when it does not. Logged lines take another path: they queue up and leave one at a time
 * as frames run, once Init has been called. Tests of queued or pending output therefore have to
 * step the engine before they read the records.
 */
#include "game/services/CrashReportHelper.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/android/DesktopVellPlugin.h"
#include "engine/android/PluginRecords.h"
#include "engine/core/GameObject.h"
#include "game/framework/Constants.h"
#include "game/framework/sdk/VellGameSDK.h"
#include "game/services/HelperFactory.h"
#include "game/services/HelperLocator.h"
#include "game/services/account/UserAccountHelper.h"
#include "game/services/events/NotificationCenter.h"
#include "tests/services/ServicesTestSupport.h"
#include "tests/support/FrameStepper.h"

namespace {

using game::CrashReportHelper;
using game::OperatingSystemFilter;

// The services fixture is a base class, so its temporary folder exists before the members here are
// built and outlives them.
class CrashReportHelperTest : public ::testing::Test, protected services_test::ServicesFixture {
protected:
    // The platform factory is bound before the component is built, so it is in place whenever the
    // component asks for its plug-in. The plug-in writes into this test's own folder, which is
    // where SentEvents looks.
    CrashReportHelperTest() {
        game::Constants::SetPersistentDataPath(dir.path().string());
        game::VellGameSDK::BindPlatform([this] {
            return std::make_unique<engine::DesktopVellPlugin>(dir.path(), engine::DesktopPluginScript{});
        });
        frames.engine().Build(
            [] { engine::GameObject::Create("VellGameSDK")->AddComponent<game::VellGameSDK>(); });
    }
    // The bound factory captures this fixture, so it has to be dropped before the fixture goes;
    // otherwise a later bridge could call into a dead object.
    ~CrashReportHelperTest() override { game::VellGameSDK::BindPlatform(nullptr); }

    struct Sent {
        std::string event;
        std::map<std::string, std::string> table;
    };
    // The analytics events that reached the plug-in, with their key tables.
    std::vector<Sent> SentEvents() const {
        // Events come out in the order of the record file. The key table is stored as an array of
        // two-element arrays, not as a JSON object, so each pair is unpacked by position. A record
        // without an eventId or a map gives an empty name or an empty table rather than an
        // exception.
        std::vector<Sent> out;
        for (const auto& record :
             engine::PluginRecords::Read(dir / engine::PluginRecords::kFileName, "UMEvent")) {
            Sent sent{record.value("eventId", ""), {}};
            for (const auto& pair : record.value("map", nlohmann::json::array())) {
                sent.table[pair.at(0).get<std::string>()] = pair.at(1).get<std::string>();
            }
            out.push_back(std::move(sent));
        }
        return out;
    }

    testing_support::FrameStepper frames;
    // The callback copies the keys member at the moment it is called, so a test can change the
    // keys later. Since that member is declared below the reporter, it is built after it and
    // destroyed before it, and the callback may only run between those two points.
    CrashReportHelper reporter{[this] { return keys; }};
    CrashReportHelper::UserKeys keys;
};

// The reason becomes a key and the trace its value in one table that grows from call to call, so
// the second event carries both entries. An empty reason is a valid key, and using it again
// overwrites the value: the fourth event holds "second empty".
TEST_F(CrashReportHelperTest, EachExceptionSendsTheWholeTable) {
    reporter.RecordCustomException("Level-Resources Exception", "level 12", "trace one");
    reporter.RecordCustomException("GetPurchasablePackagesCommand", "Could Not Update Packages", "trace two");
    reporter.RecordCustomException("SimpleFileHelper Load", "", "first empty");
    reporter.RecordCustomException("SimpleFileHelper Load", "", "second empty");
    const auto sent = SentEvents();
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[0].event, "Crashlytics_Exception_Level-Resources Exception");
    EXPECT_EQ(sent[1].event, "Crashlytics_Exception_GetPurchasablePackagesCommand");
    EXPECT_EQ(sent[1].table, (std::map<std::string, std::string>{
                                 {"level 12", "trace one"}, {"Could Not Update Packages", "trace two"}}));
    EXPECT_EQ(sent[3].table.at(""), "second empty");
}

// The 10000-character trace arrives cut to exactly kMaxValueLength. A custom event uses its own
// name as the table key and packs its attributes into one JSON text; parsing that text back shows
// that quotes and commas inside a value survive.
TEST_F(CrashReportHelperTest, ValuesAreCappedAndCustomEventsAreEscapedJson) {
    reporter.RecordCustomException("Big", "huge", std::string(10000, 'x'));
    reporter.SendCustomEvent("level_quality", {{"level", "7"}, {"note", "a \"quoted\", text"}});
    const auto sent = SentEvents();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].table.at("huge").size(), CrashReportHelper::kMaxValueLength);
    EXPECT_EQ(sent[1].event, "Crashlytics_SendCustomEvent");
    const auto attributes = nlohmann::json::parse(sent[1].table.at("level_quality"));
    EXPECT_EQ(attributes.at("note"), "a \"quoted\", text");
}

TEST_F(CrashReportHelperTest, LoggedLinesLeaveOneEveryTenthOfASecondInOrder) {
    // A line meant for another system is dropped at the call and never takes a place in the queue.
    reporter.Log("only for iOS", OperatingSystemFilter::iOS);
    EXPECT_EQ(reporter.QueuedLines(), 0u);
    // Lines are accepted before Init and wait there, so this one must come out first.
    reporter.Log("before init", OperatingSystemFilter::Android);
    reporter.Init();
    for (int i = 1; i < 10; ++i) {
        reporter.Log("line " + std::to_string(i), OperatingSystemFilter::All);
    }
    // Ten lines are waiting. The first leaves at once and the others follow 0.1 seconds apart, so
    // after 0.05 seconds one is out, and the last needs about 0.9 seconds, well inside the 1.25
    // run in total.
    frames.Run(0.05);
    EXPECT_EQ(SentEvents().size(), 1u);
    frames.Run(1.2);
    const auto sent = SentEvents();
    ASSERT_EQ(sent.size(), 10u);
    EXPECT_EQ(sent[0].table.at("log"), "before init");
    for (int i = 1; i < 10; ++i) {
        EXPECT_EQ(sent[i].event, "Crashlytics_Log");
        EXPECT_EQ(sent[i].table.at("log"), "line " + std::to_string(i));
    }
}

TEST_F(CrashReportHelperTest, ReportsMadeBeforeTheBridgeExistsGoOutOnceItIsUp) {
    // During start-up (a corrupt save file, say) the bridge is not made yet.
    frames.engine().DestroyImmediate(engine::GameObject::Find("VellGameSDK"));
    ASSERT_EQ(game::VellGameSDK::Instance(), nullptr);
    reporter.Init();
    reporter.RecordCustomException("SimpleFileHelper Load", "Load Error", "first trace");
    reporter.RecordCustomException("DeserializeFromClearBytes", "clear bytes", "second trace");
    // The consumer is running by now, yet without a bridge it must keep both reports instead of
    // losing them.
    frames.Steps(3);
    EXPECT_TRUE(SentEvents().empty());
    EXPECT_EQ(reporter.PendingEvents(), 2u);

    frames.engine().Build(
        [] { engine::GameObject::Create("VellGameSDK")->AddComponent<game::VellGameSDK>(); });
    frames.Steps(2);
    const auto sent = SentEvents();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].event, "Crashlytics_Exception_SimpleFileHelper Load");
    // Each goes with the table as it was when it was made.
    EXPECT_FALSE(sent[0].table.count("clear bytes"));
    EXPECT_EQ(sent[1].event, "Crashlytics_Exception_DeserializeFromClearBytes");
    EXPECT_EQ(sent[1].table.at("clear bytes"), "second trace");
    EXPECT_EQ(reporter.PendingEvents(), 0u);
}

// Two frames are much shorter than two sending intervals, so a single consumer gets only "a" out.
// A second consumer would have sent "b" as well.
TEST_F(CrashReportHelperTest, ASecondInitStartsNoSecondConsumer) {
    reporter.Init();
    reporter.Init();
    reporter.Log("a", OperatingSystemFilter::All);
    reporter.Log("b", OperatingSystemFilter::All);
    frames.Steps(2);
    EXPECT_EQ(SentEvents().size(), 1u);
}

TEST_F(CrashReportHelperTest, UserKeysFollowEachLoginAndNeverHoldTheToken) {
    auto& account = game::HelperLocator::UserAccountHelper();
    account.SetUserId(0);
    account.SetCrmId(std::nullopt);
    account.SetToken("secret-login-token");
    auto made = game::HelperFactory::GetICrashReportHelper();
    // The cast to a reference throws if the factory makes some other type, so the test cannot go
    // on with the wrong helper.
    auto& real = dynamic_cast<CrashReportHelper&>(*made);
    real.Init();
    // A missing CRM id leaves its key out altogether, while a user id of 0 is still written.
    EXPECT_EQ(real.Keys(), (CrashReportHelper::KeyTable{{"user_id", "0"}}));

    account.SetUserId(4711);
    account.SetCrmId(std::string("crm-9"));
    // The finished login is the signal after which the table must show the new ids.
    game::HelperLocator::GetNotificationCenter().TriggerSornLoginFinished(true);
    const auto& table = real.Keys();
    EXPECT_EQ(table, (CrashReportHelper::KeyTable{{"user_id", "4711"}, {"crm_id", "crm-9"}}));
    for (const auto& [key, value] : table) {
        EXPECT_EQ(value.find("secret-login-token"), std::string::npos) << key;
    }
}

}  // namespace
