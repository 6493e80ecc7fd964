/*
 * Checks what an event does when its handlers, their owners or the event itself change or vanish,
 * above all while it is being raised. A table test subscribes A, B and C, lets A make one change
 * during the first raise and compares the letters logged in that raise and the next. The other
 * tests cover handlers tied to an object or component, scoped connections that move or outlive the
 * event, and handlers that throw or destroy the event.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "tests/support/FrameStepper.h"

using namespace engine;

namespace {

// How the second handler, B, is held.
enum class Hold { Token, Owner, Connection };

// A, B and C subscribed in that order; A runs `during` in the first raise only.
struct RaiseCase {
    const char* name;
    Hold hold;
    // Writing struct here names Board ahead of its definition further down.
    std::function<void(struct Board&)> during;
    const char* first;
    // Letters expected from the second raise. Each handler still subscribed logs one letter, so
    // its length is also the expected handler count.
    const char* second;
};

// The state that handlers and case actions share by reference; it has to outlive both raises.
struct Board {
    Event<> ev;
    std::string calls;
    SubscriptionId a = 0, b = 0, c = 0;
    // Set only when B is held by an owner; the connection below is likewise used only in its own
    // case.
    GameObject* bOwner = nullptr;
    ScopedConnection bConnection;
    // Limits the change to one raise. Without it the case that adds D would add another D in the
    // second raise and the count would be 5 instead of 4.
    bool inFirst = true;
};

TEST(EventTest, ChangesDuringARaise) {
    const auto late = [](char who) {
        // The letter is captured by value because it must survive the call to late; the board is
        // captured by reference because it holds the event itself.
        return [who](Board& s) { s.ev.Subscribe([&s, who] { s.calls += who; }); };
    };
    const std::vector<RaiseCase> cases = {
        {"nothing changes", Hold::Token, [](Board&) {}, "ABC", "ABC"},
        {"A unsubscribes B", Hold::Token, [](Board& s) { s.ev.Unsubscribe(s.b); }, "AC", "AC"},
        {"A unsubscribes itself", Hold::Token, [](Board& s) { s.ev.Unsubscribe(s.a); }, "ABC", "BC"},
        {"A subscribes D: it runs from the next raise", Hold::Token, late('D'), "ABC", "ABCD"},
        {"A moves C to the end", Hold::Token,
         [late](Board& s) {
             // The old C is removed before its turn and the new one waits for the next raise, so
             // the first raise logs AB and the second ABC.
             s.ev.Unsubscribe(s.c);
             late('C')(s);
         },
         "AB", "ABC"},
        {"A destroys B's owner", Hold::Owner, [](Board& s) { Engine::Get().DestroyImmediate(s.bOwner); },
         "AC", "AC"},
        {"A drops B's connection", Hold::Connection, [](Board& s) { s.bConnection.Disconnect(); }, "AC",
         "AC"},
        {"A clears the event", Hold::Token, [](Board& s) { s.ev.Clear(); }, "A", ""},
    };
    for (const RaiseCase& k : cases) {
        SCOPED_TRACE(k.name);
        // A new engine for each case, declared before the board so that it is destroyed after the
        // board's event and connection.
        testing_support::FrameStepper frames;
        Board s;
        s.a = s.ev.Subscribe([&] {
            s.calls += 'A';
            if (s.inFirst) {
                k.during(s);
            }
        });
        const auto b = [&] { s.calls += 'B'; };
        switch (k.hold) {
            case Hold::Token:
                s.b = s.ev.Subscribe(b);
                break;
            case Hold::Owner:
                s.bOwner = GameObject::Create("b");
                s.b = s.ev.Subscribe(s.bOwner, b);
                break;
            case Hold::Connection:
                s.bConnection = s.ev.Connect(b);
                break;
        }
        // Subscribed last, so the log shows whether the raise carries on correctly past a changed
        // B.
        s.c = s.ev.Subscribe([&] { s.calls += 'C'; });
        s.ev.Invoke();
        EXPECT_EQ(s.calls, k.first);
        s.inFirst = false;
        s.calls.clear();
        s.ev.Invoke();
        EXPECT_EQ(s.calls, k.second);
        EXPECT_EQ(s.ev.Count(), std::string(k.second).size());
    }
}

struct Listener : Component {
    int heard = 0;
};

TEST(EventTest, AHandlerOfADestroyedOwnerNeverRunsAndIsRemoved) {
    testing_support::FrameStepper frames;
    Event<int> ev;
    auto* object = GameObject::Create("screen");
    auto* component = object->AddComponent<Listener>();
    auto* survivor = GameObject::Create("other")->AddComponent<Listener>();
    int heardByObject = 0;
    // One handler is owned by the object and the next by a component on it; destroying the object
    // must end both.
    const SubscriptionId byObject = ev.Subscribe(object, [&](int v) { heardByObject += v; });
    const SubscriptionId byComponent = ev.Subscribe(component, [component](int v) { component->heard += v; });
    ev.Subscribe(survivor, [survivor](int v) { survivor->heard += v; });
    ev.Invoke(1);
    EXPECT_EQ(component->heard, 1);

    // Destroyed inside a frame: the object is still there until the frame ends, and gone after it.
    struct Destroyer : Component {
        GameObject* victim = nullptr;
        void Update() override {
            if (victim) {
                Engine::Get().Destroy(victim);
                // Cleared so that the pointer is not used again after the object has gone.
                victim = nullptr;
            }
        }
    };
    GameObject::Create("destroyer")->AddComponent<Destroyer>()->victim = object;
    frames.Step();
    // Only the survivor hears the 5, which makes 1 + 5 = 6; the object's sum stays at 1. The
    // component's own counter can't be read any more.
    ev.Invoke(5);
    EXPECT_EQ(heardByObject, 1);
    EXPECT_EQ(survivor->heard, 6);
    EXPECT_EQ(ev.Count(), 1u);
    // The ids are already void, so unsubscribing finds nothing and returns false.
    EXPECT_FALSE(ev.Unsubscribe(byObject));
    EXPECT_FALSE(ev.Unsubscribe(byComponent));
}

TEST(EventTest, AComponentOwnerGoesAloneWhileItsObjectStays) {
    testing_support::FrameStepper frames;
    Event<> ev;
    auto* object = GameObject::Create("screen");
    auto* component = object->AddComponent<Listener>();
    int byComponent = 0, byObject = 0;
    ev.Subscribe(component, [&] { ++byComponent; });
    ev.Subscribe(object, [&] { ++byObject; });
    Engine::Get().Destroy(component);
    // The destroy was asked for outside a frame and takes effect when this frame ends.
    frames.Step();
    ev.Invoke();
    EXPECT_EQ(byComponent, 0);
    EXPECT_EQ(byObject, 1);
    EXPECT_EQ(ev.Count(), 1u);
}

TEST(EventTest, ANullOwnerIsRefused) {
    Event<> ev;
    // The cast selects the overload that takes an owner. The throw comes before anything is added,
    // so the count stays 0.
    EXPECT_THROW(ev.Subscribe(static_cast<const Object*>(nullptr), [] {}), std::invalid_argument);
    EXPECT_EQ(ev.Count(), 0u);
}

TEST(EventTest, ConnectionsMoveAndOutliveTheirEvent) {
    int heard = 0;
    // Declared outside the block so that it is still there after the event is destroyed.
    ScopedConnection kept;
    {
        auto ev = std::make_unique<Event<>>();
        {
            ScopedConnection scoped = ev->Connect([&] { ++heard; });
            EXPECT_TRUE(scoped.Connected());
            // The move takes the handler over; the end of scoped just below must not disconnect
            // it, which the next raise proves.
            kept = std::move(scoped);
            EXPECT_FALSE(scoped.Connected());
        }
        ev->Invoke();
        EXPECT_EQ(heard, 1);
        // Adds 100 so that a single unwanted call would stand out in the count.
        ScopedConnection dropped = ev->Connect([&] { heard += 100; });
        // Assigning an empty connection disconnects the one held before.
        dropped = ScopedConnection();
        ev->Invoke();
        EXPECT_EQ(heard, 2);

        // A copy keeps the handlers; the original's connection does not reach into it.
        Event<> copy(*ev);
        kept.Disconnect();
        // The copied handler still runs and makes it 3, while the raise of the original afterwards
        // adds nothing.
        copy.Invoke();
        EXPECT_EQ(heard, 3);
        ev->Invoke();
        EXPECT_EQ(heard, 3);
        // Connected again so that the event's destruction meets a live connection.
        kept = ev->Connect([&] { ++heard; });
    }
    EXPECT_FALSE(kept.Connected());
    kept.Disconnect();  // the event has gone: nothing to do
}

TEST(EventTest, DestroyingTheEventInARaiseEndsItAndAThrowStopsTheRest) {
    auto ev = std::make_unique<Event<>>();
    std::string calls;
    ev->Subscribe([&] {
        calls += 'A';
        // The letter is logged first, because the handler's captures may go together with the
        // event.
        ev.reset();
    });
    ev->Subscribe([&] { calls += 'B'; });
    // Invoke has to notice that its event is gone and return without going on to B.
    ev->Invoke();
    EXPECT_EQ(calls, "A");

    Event<> throwing;
    calls.clear();
    throwing.Subscribe([&] { throw std::runtime_error("boom"); });
    throwing.Subscribe([&] { calls += 'B'; });
    // An event does not catch what a handler throws: the caller gets it, and later handlers are
    // skipped.
    EXPECT_THROW(throwing.Invoke(), std::runtime_error);
    EXPECT_EQ(calls, "");
}

}  // namespace
