/*
 * Checks that the two shared delay objects can be awaited by several coroutines at once without
 * disturbing one another. Each Poller routine waits, adds one to its counter and starts again, so
 * the counters tell how often a wait has ended.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "game/framework/ui/UiConstants.h"
#include "tests/support/FrameStepper.h"

using namespace game;

namespace {

class Poller : public engine::Component {
public:
    int slow = 0;
    int fast = 0;
    engine::Routine Slow() {
        for (;;) {
            co_yield UiConstants::OneSecondDelay;
            ++slow;
        }
    }
    engine::Routine Fast() {
        for (;;) {
            co_yield UiConstants::ZeroPointOneDelay;
            ++fast;
        }
    }
};

// Both shared waits serve any number of routines at once, again and again, on game time.
TEST(UiConstantsTest, SharedWaitsPollOnGameTime) {
    testing_support::FrameStepper frames;
    auto* a = engine::GameObject::Create("a")->AddComponent<Poller>();
    auto* b = engine::GameObject::Create("b")->AddComponent<Poller>();
    a->StartCoroutine(a->Slow());
    b->StartCoroutine(b->Slow());
    a->StartCoroutine(a->Fast());
    // The extra 0.05 seconds keep the end away from a tick: three one-second waits and thirty of
    // 0.1 seconds are over, and the next short one ends near 3.1.
    frames.Run(3.05, 0.01);
    EXPECT_EQ(a->slow, 3);
    EXPECT_EQ(b->slow, 3);
    EXPECT_EQ(a->fast, 30);
    frames.engine().time().setTimeScale(0.f);
    frames.Run(2.0, 0.01);
    EXPECT_EQ(a->slow, 3);
    EXPECT_EQ(a->fast, 30);
}

}  // namespace
