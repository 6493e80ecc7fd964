/*
 * Tests the static EventCenter, which keeps listeners per EventType and calls them in the order
 * added. Small View objects append letters to one string, so the order and number of calls can be
 * read from the text, while LogLines and a recording crash reporter show what was logged or
 * reported. The tests go from scripted add, remove and broadcast steps to failing listeners,
 * changes made during a broadcast, listeners tied to engine objects and scoped connections. Since
 * the listener lists are shared by the whole process, the fixture clears them around each test.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/framework/log/LogConsole.h"
#include "game/framework/log/LogManager.h"
#include "game/services/events/EventCenter.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/RecordingCrashReporter.h"
#include "tests/support/TempDir.h"

using namespace game;

namespace {

// Console lines of the log (warnings and errors) for as long as it lives.
class LogLines {
public:
    LogLines() {
        LogManager::SetDataFolder(folder_.path());
        LogManager::SetLogToConsole(true);
        LogConsole::SetSink([this](LogLevel level, std::string_view text) {
            // Drops plain log lines and keeps the other levels.
            if (level == LogLevel::Log)
                return;
            std::lock_guard lock(mutex_);
            lines_.emplace_back(text);
        });
    }
    ~LogLines() {
        // The sink writes to the members of this object, so it is removed before anything else is
        // taken down.
        LogConsole::SetSink(nullptr);
        LogManager::Shutdown();
        LogManager::SetLogToConsole(false);
        LogManager::SetDataFolder({});
    }
    std::vector<std::string> Lines() {
        // The copy is made under the lock, so callers can walk the lines while new ones arrive.
        std::lock_guard lock(mutex_);
        return lines_;
    }
    // Counts lines, not occurrences: a line that holds the text twice adds one. It reads through
    // Lines() and takes no lock itself, because std::mutex cannot be locked twice by one thread.
    int Containing(std::string_view part) {
        int n = 0;
        for (const auto& l : Lines())
            n += l.find(part) != std::string::npos;
        return n;
    }

private:
    testing_support::TempDir folder_;
    std::mutex mutex_;
    std::vector<std::string> lines_;
};

// Appends its letter to a shared call log, as a view's refresh would run.
struct View {
    char letter;
    // Points at the string of the fixture, so the letters of several views interleave in call
    // order.
    std::string* calls;
    void Refresh() { *calls += letter; }
    // Has the same signature as Refresh, so a callback to it differs in the method alone.
    void Other() { *calls += '?'; }
};

class EventCenterTest : public ::testing::Test {
protected:
    void SetUp() override { EventCenter::Clear(); }
    // The listeners hold pointers to the views of this fixture, which die with it, so none may
    // stay behind for the next test.
    void TearDown() override { EventCenter::Clear(); }

    std::string calls;
    View a{'A', &calls};
    View b{'B', &calls};
    LogLines log;
};

// A script on one kind: '+X' adds, '-X' removes (expecting the result given), '!' broadcasts and
// records what ran, '|' separating broadcasts in the expected text.
struct Step {
    char op;
    // Read for '+' and '-' only; a broadcast step leaves it at zero.
    char who = 0;
    // The result RemoveListener must give; steps other than '-' ignore it.
    bool removed = true;
};
struct Script {
    const char* name;
    std::vector<Step> steps;
    const char* calls;
    std::size_t listenersAfter;
    int missingKeyWarnings;
};

TEST_F(EventCenterTest, ScriptsOfAddRemoveAndBroadcast) {
    // In the third script the broadcasts give "AB", then "B" once A is gone, then nothing, hence
    // "AB|B||". Its last removal warns because the kind vanished with its last listener, whereas
    // removing a stranger from a kind still in use returns false without that warning. In the last
    // script A, B, A minus one A leaves "AB" and not "BA", so the search runs from the end.
    const std::vector<Script> scripts = {
        {"nobody subscribed", {{'!'}}, "|", 0, 0},
        {"called in order added", {{'+', 'A'}, {'+', 'B'}, {'!'}}, "AB|", 2, 0},
        {"remove first, then only the second",
         {{'+', 'A'}, {'+', 'B'}, {'!'}, {'-', 'A'}, {'!'}, {'-', 'B'}, {'!'}, {'-', 'B', false}},
         "AB|B||",
         0,
         1},
        {"same function twice, removed once",
         {{'+', 'A'}, {'+', 'A'}, {'!'}, {'-', 'A'}, {'!'}},
         "AA|A|",
         1,
         0},
        {"removing a stranger from a present kind", {{'+', 'A'}, {'-', 'B', false}, {'!'}}, "A|", 1, 0},
        {"removing from a kind never used", {{'-', 'A', false}, {'!'}}, "|", 0, 1},
        {"last occurrence goes", {{'+', 'A'}, {'+', 'B'}, {'+', 'A'}, {'-', 'A'}, {'!'}}, "AB|", 2, 0},
    };
    for (const Script& s : scripts) {
        SCOPED_TRACE(s.name);
        EventCenter::Clear();
        calls.clear();
        // The log is not emptied between scripts, so each script is judged by the difference from
        // this count.
        const int warningsBefore = log.Containing(EventCenter::kRemoveNoKey);
        for (const Step& step : s.steps) {
            View& v = step.who == 'A' ? a : b;
            switch (step.op) {
                case '+':
                    EventCenter::AddListener(EventType::UpdateCoin, CallBack::Of(&v, &View::Refresh));
                    break;
                case '-':
                    // The callback is built anew here, so the removal works only if callbacks
                    // compare by object and method and not by identity.
                    EXPECT_EQ(
                        EventCenter::RemoveListener(EventType::UpdateCoin, CallBack::Of(&v, &View::Refresh)),
                        step.removed);
                    break;
                case '!':
                    EventCenter::BroadCast(EventType::UpdateCoin);
                    // Written after each broadcast, even one that called nobody, so silent
                    // broadcasts can be counted too.
                    calls += '|';
                    break;
            }
        }
        EXPECT_EQ(calls, s.calls);
        EXPECT_EQ(EventCenter::ListenerCount(EventType::UpdateCoin), s.listenersAfter);
        EXPECT_EQ(log.Containing(EventCenter::kRemoveNoKey) - warningsBefore, s.missingKeyWarnings);
    }
}

TEST_F(EventCenterTest, KindsAreKeptApart) {
    EventCenter::AddListener(EventType::LifeUpdate, CallBack::Of(&a, &View::Refresh));
    EventCenter::AddListener(EventType::ShopInit, CallBack::Of(&b, &View::Refresh));
    EventCenter::BroadCast(EventType::ShopInit);
    // Nothing listens to this kind, so the broadcast must add no letter.
    EventCenter::BroadCast(EventType::PageSwitch);
    EXPECT_EQ(calls, "B");
    // B does listen, but to ShopInit; a removal searches only the kind it is given.
    EXPECT_FALSE(EventCenter::RemoveListener(EventType::LifeUpdate, CallBack::Of(&b, &View::Refresh)));
    EXPECT_EQ(EventCenter::ListenerCount(EventType::LifeUpdate), 1u);
}

TEST_F(EventCenterTest, CallbacksAreNamedByObjectAndMethodOrByCopy) {
    View other{'A', &calls};
    // A lambda has no object and method to compare, so only copies of the same CallBack are equal.
    // The last row below repeats the source text and still counts as different.
    const CallBack lambda([this] { calls += 'L'; });
    const CallBack copy = lambda;
    struct Case {
        CallBack x, y;
        bool equal;
    } cases[] = {
        {CallBack::Of(&a, &View::Refresh), CallBack::Of(&a, &View::Refresh), true},
        {CallBack::Of(&a, &View::Refresh), CallBack::Of(&other, &View::Refresh), false},
        {CallBack::Of(&a, &View::Refresh), CallBack::Of(&a, &View::Other), false},
        {lambda, copy, true},
        {lambda, CallBack([this] { calls += 'L'; }), false},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cases[i].x == cases[i].y, cases[i].equal);
    }
    EventCenter::AddListener(EventType::CheckMap, lambda);
    // Removing through the copy shows that a caller can keep any copy of a lambda callback as its
    // key for leaving.
    EXPECT_TRUE(EventCenter::RemoveListener(EventType::CheckMap, copy));
    EXPECT_EQ(EventCenter::ListenerCount(EventType::CheckMap), 0u);
}

TEST_F(EventCenterTest, AThrowingListenerIsLoggedAndReportedAndTheOthersStillRun) {
    testing_support::RecordingCrashReporter crashes;
    EventCenter::AddListener(EventType::UpdateCoin, CallBack::Of(&a, &View::Refresh));
    EventCenter::AddListener(EventType::UpdateCoin, CallBack([] { throw std::runtime_error("view gone"); }));
    // An int is not a std::exception and has no what(), so this one takes the path that logs
    // "unknown exception".
    EventCenter::AddListener(EventType::UpdateCoin, CallBack([] { throw 42; }));
    EventCenter::AddListener(EventType::UpdateCoin, CallBack::Of(&b, &View::Refresh));

    ASSERT_NO_THROW(EventCenter::BroadCast(EventType::UpdateCoin));
    // B was added after both failing listeners, so its letter shows that neither of them ended the
    // broadcast.
    EXPECT_EQ(calls, "AB");
    EXPECT_EQ(log.Containing("[ Event ] EventCenter > a listener of UpdateCoin failed: view gone"), 1);
    EXPECT_EQ(log.Containing("failed: unknown exception"), 1);
    EXPECT_EQ(crashes.exceptions, (std::vector<std::string>{"EventCenter", "EventCenter"}));
    // The failing listeners stay subscribed: only their owner knows when to leave.
    EXPECT_EQ(EventCenter::ListenerCount(EventType::UpdateCoin), 4u);
}

TEST_F(EventCenterTest, ABroadcastCallsTheListAsItWasWhenItStarted) {
    const CallBack c([this] { calls += 'C'; });
    // Changes the list in the middle of a broadcast. B still runs although it was just removed,
    // and C does not run although it was just added, which gives "XB".
    const CallBack changer([&] {
        calls += 'X';
        EventCenter::RemoveListener(EventType::PageSwitch, CallBack::Of(&b, &View::Refresh));
        EventCenter::AddListener(EventType::PageSwitch, c);
    });
    EventCenter::AddListener(EventType::PageSwitch, changer);
    EventCenter::AddListener(EventType::PageSwitch, CallBack::Of(&b, &View::Refresh));

    EventCenter::BroadCast(EventType::PageSwitch);
    EXPECT_EQ(calls, "XB");
    // Without this the second broadcast would run changer again and add another C; with it the
    // list holds C alone.
    EventCenter::RemoveListener(EventType::PageSwitch, changer);
    calls.clear();
    EventCenter::BroadCast(EventType::PageSwitch);
    EXPECT_EQ(calls, "C");
}

TEST_F(EventCenterTest, AnEmptyCallbackIsRefused) {
    EventCenter::AddListener(EventType::Recycle, CallBack());
    // The refusal leaves no entry behind and is logged once instead of being thrown.
    EXPECT_EQ(EventCenter::ListenerCount(EventType::Recycle), 0u);
    EXPECT_EQ(log.Containing(EventCenter::kAddFailed), 1);
}

// A view that listens while it lives, the way screens use the bus.
class ListeningView : public engine::Component {
public:
    // AddComponent creates the view without arguments, so the counter is set afterwards and must
    // be set before a broadcast reaches Refresh.
    int* hits = nullptr;
    void Refresh() { ++*hits; }
};

TEST_F(EventCenterTest, AViewDestroyedWithoutLeavingIsSkippedAndDropped) {
    testing_support::FrameStepper frames;
    int hits = 0;
    auto* gone = engine::GameObject::Create("gone")->AddComponent<ListeningView>();
    auto* kept = engine::GameObject::Create("kept")->AddComponent<ListeningView>();
    // Both views share the counter, so a total of 1 means that one of the two calls was skipped.
    gone->hits = kept->hits = &hits;
    EventCenter::AddListener(EventType::UpdateAvatar, CallBack::Of(gone, &ListeningView::Refresh));
    EventCenter::AddListener(EventType::UpdateAvatar, CallBack::Of(kept, &ListeningView::Refresh));
    frames.engine().Destroy(gone->gameObject());
    // Runs a frame after Destroy so that the destruction has been carried out by the time of the
    // broadcast.
    frames.Step();

    EventCenter::BroadCast(EventType::UpdateAvatar);
    EXPECT_EQ(hits, 1);
    // The count is read after the broadcast only, so the test does not fix at which moment the
    // dead entry is dropped.
    EXPECT_EQ(EventCenter::ListenerCount(EventType::UpdateAvatar), 1u);
}

TEST_F(EventCenterTest, AnOwnersListenersGoWithItWithoutAWarning) {
    testing_support::FrameStepper frames;
    auto* screen = engine::GameObject::Create("screen");
    auto* page = engine::GameObject::Create("page")->AddComponent<ListeningView>();
    // The callback captures the test and not the screen, so the owner passed to AddListener is its
    // only tie to the screen's lifetime.
    const CallBack byScreen([this] { calls += 'S'; });
    EventCenter::AddListener(screen, EventType::ShopInit, byScreen);
    EventCenter::AddListener(page, EventType::ShopInit, CallBack([this] { calls += 'P'; }));
    EventCenter::BroadCast(EventType::ShopInit);
    EXPECT_EQ(calls, "SP");

    frames.engine().Destroy(screen);
    // Here the owner is a component, and it is destroyed alone, without its game object.
    frames.engine().Destroy(page);
    frames.Step();
    calls.clear();
    EventCenter::BroadCast(EventType::ShopInit);
    EXPECT_EQ(calls, "");
    EXPECT_EQ(EventCenter::ListenerCount(EventType::ShopInit), 0u);
    // A listener added with an owner leaves in silence; the warning is for callbacks whose object
    // died while they were still subscribed.
    EXPECT_EQ(log.Containing("whose object was destroyed"), 0);

    // An owner that has already gone adds nothing.
    EventCenter::AddListener(static_cast<engine::Object*>(nullptr), EventType::ShopInit, byScreen);
    EXPECT_EQ(EventCenter::ListenerCount(EventType::ShopInit), 0u);
    EXPECT_EQ(log.Containing(EventCenter::kAddFailed), 1);
}

// The same callback is subscribed twice, once plainly and once through a connection, so "AAB" is
// the starting point. Disconnecting first must take one A and leave "AB", and the end of the block
// must take B and leave the plain A.
TEST_F(EventCenterTest, AConnectionHoldsExactlyItsOwnSubscription) {
    const CallBack refresh = CallBack::Of(&a, &View::Refresh);
    EventCenter::AddListener(EventType::UpdateCoin, refresh);
    {
        engine::ScopedConnection first = EventCenter::Listen(EventType::UpdateCoin, refresh);
        engine::ScopedConnection second =
            EventCenter::Listen(EventType::UpdateCoin, CallBack::Of(&b, &View::Refresh));
        EXPECT_TRUE(first.Connected());
        EventCenter::BroadCast(EventType::UpdateCoin);
        EXPECT_EQ(calls, "AAB");
        first.Disconnect();
        // Disconnect acts at once, so the destructor of first has nothing left to remove.
        EXPECT_FALSE(first.Connected());
        calls.clear();
        EventCenter::BroadCast(EventType::UpdateCoin);
        EXPECT_EQ(calls, "AB");
    }
    calls.clear();
    EventCenter::BroadCast(EventType::UpdateCoin);
    EXPECT_EQ(calls, "A");

    // A connection kept across a Clear does nothing when it goes.
    engine::ScopedConnection stale = EventCenter::Listen(EventType::LifeUpdate, refresh);
    // Clear drops the subscription while stale still refers to it. The equal callback added next
    // must survive the Disconnect, so a connection finds its entry by its own identity and not by
    // comparing callbacks.
    EventCenter::Clear();
    EventCenter::AddListener(EventType::LifeUpdate, refresh);
    stale.Disconnect();
    EXPECT_EQ(EventCenter::ListenerCount(EventType::LifeUpdate), 1u);
}

}  // namespace
