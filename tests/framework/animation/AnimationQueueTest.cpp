/*
 * Checks the order and timing with which AnimationQueueManager starts and ends queued items. Tests
 * wrap items in Watch(), which logs start and end events by tag and records their game time, then
 * queue them and run frames. The log shows the order, and the recorded times show how long an item
 * was held back. Item names and priorities, the types of neighbouring items and separate
 * sub-queues each change when an item may start.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "game/framework/animation/AnimationItemFactory.h"
#include "game/framework/animation/AnimationQueueManager.h"
#include "game/framework/animation/Auto.h"
#include "game/framework/tasks/TaskManager.h"
#include "tests/support/FrameStepper.h"

using game::AnimationItem;
using game::AnimationItemFactory;
using game::AnimationQueueManager;
using Priority = game::AnimationItem::AnimationItemPriority;

namespace {

// Never finishes, so an item playing it stays in action until something else gives up on it.
engine::Routine Forever() {
    for (;;) {
        co_yield nullptr;
    }
}

class AnimationQueueTest : public ::testing::Test {
protected:
    // One frame runs and the task manager is prepared before the queue component exists, so tests
    // start with both in place.
    void SetUp() override {
        frames.Step();
        game::TaskManager::Prepare();
        queue = engine::GameObject::Create("queue")->AddComponent<AnimationQueueManager>();
    }
    // Game time, which stands still at time scale 0; measured waits therefore leave out paused
    // frames.
    double Now() { return frames.engine().time().time(); }
    // Notes "name+" when the item starts and "name-" when it ends, and when each happened.
    std::shared_ptr<AnimationItem> Watch(std::shared_ptr<AnimationItem> item, const std::string& tag) {
        // The handlers capture the fixture, so a watched item must not raise events after the test
        // object is gone.
        item->OnAnimationStarted.Subscribe([this, tag] { Note(tag + "+"); });
        item->OnAnimationEnded.Subscribe([this, tag] { Note(tag + "-"); });
        return item;
    }
    void Note(const std::string& what) {
        events.push_back(what);
        // Keeps only the latest time for a tag. Reading a tag that was never noted yields 0, so
        // check the event log before trusting a time.
        at[what] = Now();
    }
    std::shared_ptr<AnimationItem> Item(const std::string& name, Priority priority, float seconds) {
        auto item = AnimationItemFactory::CreateStopBasedAnimation(name, game::Auto::Wait(seconds));
        item->Priority(priority);
        return item;
    }

    testing_support::FrameStepper frames;
    AnimationQueueManager* queue = nullptr;
    std::vector<std::string> events;
    std::map<std::string, double> at;
};

TEST_F(AnimationQueueTest, WaitAllItemsPlayStrictlyOneAfterAnother) {
    queue->Queue(Watch(AnimationItemFactory::CreateWaitAllAnimation("a", game::Auto::Wait(1.f)), "a"));
    queue->Queue(Watch(AnimationItemFactory::CreateWaitAllAnimation("b", game::Auto::Wait(0.5f)), "b"));
    frames.Run(2.0);
    EXPECT_EQ(events, (std::vector<std::string>{"a+", "a-", "b+", "b-"}));
    // The gap may be up to two frames of 1/60 second.
    EXPECT_NEAR(at["b+"] - at["a-"], 0.0, 1.0 / 30);
    EXPECT_EQ(queue->GetTasksCountInAction(), 0);
}

TEST_F(AnimationQueueTest, WaitAllGivesUpWaitingAfterFiveSecondsOfGameTime) {
    auto routine = Forever().Share();
    // The stuck item gets a frame to start, so the dialog finds it in action and has something to
    // wait for.
    queue->Queue(AnimationItemFactory::CreateStopBasedAnimation("stuck", routine));
    frames.Step();
    queue->Queue(Watch(AnimationItemFactory::CreateWaitAllAnimation("dialog", nullptr), "d"));
    const double queued = Now();
    frames.engine().time().setTimeScale(0.f);
    // Ten seconds of frames at scale 0 exceed the five-second limit, so a wait measured in
    // anything but game time would have ended here.
    frames.Run(10.0);
    EXPECT_TRUE(events.empty());  // game time stands still
    frames.engine().time().setTimeScale(1.f);
    frames.Run(6.0);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_NEAR(at["d+"] - queued, 5.0, 0.05);
}

TEST_F(AnimationQueueTest, SameNameRulesStopWaitAndIgnore) {
    queue->Queue(Watch(Item("s", Priority::Stop, 1.f), "s1"));
    queue->Queue(Watch(Item("s", Priority::Stop, 0.2f), "s2"));
    queue->Queue(Watch(Item("w", Priority::Wait, 0.5f), "w1"));
    queue->Queue(Watch(Item("w", Priority::Wait, 0.5f), "w2"));
    queue->Queue(Watch(Item("w", Priority::Ignore, 0.5f), "i"));
    // Timeline: s1 is cut off early, s2 ends near 0.2, w1 near 0.5 and w2 near 1.0, so two seconds
    // cover them all.
    frames.Run(2.0);
    // s2 stops s1, whose ended event still comes; w2 follows w1; i is dropped without an event.
    EXPECT_EQ(events, (std::vector<std::string>{"s1+", "s2+", "w1+", "s1-", "s2-", "w1-", "w2+", "w2-"}));
    // Practically zero tolerance: w2 has to start in the very frame in which w1 ends.
    EXPECT_NEAR(at["w2+"] - at["w1-"], 0.0, 1e-9);
    // s1 would have lasted a full second, so an end this early proves it was stopped.
    EXPECT_LT(at["s1-"], 0.1);
}

TEST_F(AnimationQueueTest, PreWaitDependsOnTheTypesOfTheCurrentAndNextItems) {
    struct Case {
        game::AnimationItemType current, next;
        bool waits;
    } cases[] = {
        {game::AnimationItemType::None, game::AnimationItemType::Explode, true},
        {game::AnimationItemType::None, game::AnimationItemType::None, false},
        {game::AnimationItemType::Explode, game::AnimationItemType::Explode, false},
        {game::AnimationItemType::Explode, game::AnimationItemType::Swap, true},
        {game::AnimationItemType::TrainBlocking, game::AnimationItemType::None, true},
    };
    // The first item lasts 0.5 seconds. If the pair of types calls for a wait, its started event
    // comes only after that time, otherwise one frame after queueing. Explode then Swap waits, for
    // instance, while Explode then Explode does not.
    for (const auto& c : cases) {
        events.clear();
        auto first = AnimationItemFactory::CreateBlockingAnimation(0.5f, c.current);
        auto second = AnimationItemFactory::CreateBlockingAnimation(0.f, c.next);
        Watch(first, "1");
        queue->Queue(first);
        // The second item must be queued before any frame runs, because its type helps decide how
        // the first one is treated.
        queue->Queue(second);
        const double queued = Now();
        frames.Run(0.7);
        ASSERT_EQ(events.size(), 2u);
        EXPECT_NEAR(at["1+"] - queued, c.waits ? 0.5 : 1.0 / 60, 0.02) << static_cast<int>(c.current);
    }
}

TEST_F(AnimationQueueTest, NamelessItemWithoutRoutineStartsAndEndsAtOnce) {
    queue->Queue(Watch(AnimationItemFactory::CreateEmptyAnimation(), "e"));
    frames.Step();
    EXPECT_EQ(events, (std::vector<std::string>{"e+", "e-"}));
}

TEST_F(AnimationQueueTest, QueueAfterLastWaitsForTheLastQueuedItemToEnd) {
    // Stop priority with different names would let both run together, so only QueueAfterLast can
    // account for b following a.
    queue->QueueAfterLast(Watch(Item("a", Priority::Stop, 0.5f), "a"));
    queue->QueueAfterLast(Watch(Item("b", Priority::Stop, 0.1f), "b"));
    frames.Run(1.0);
    EXPECT_EQ(events, (std::vector<std::string>{"a+", "a-", "b+", "b-"}));
}

TEST_F(AnimationQueueTest, DynamicItemWaitsForTheOldestSubQueue) {
    queue->Queue(Watch(AnimationItemFactory::CreateDynamicBlockingAnimation("alone"), "alone"));
    // With no sub-queue to wait for, the dynamic item is over within two frames.
    frames.Step();
    frames.Step();
    EXPECT_EQ(events, (std::vector<std::string>{"alone+", "alone-"}));

    events.clear();
    auto sub = std::make_shared<AnimationQueueManager::ItemQueue>();
    sub->push_back(Watch(AnimationItemFactory::CreateBlockingAnimation(0.5f), "x"));
    sub->push_back(AnimationItemFactory::CreateBlockingAnimation(0.f, game::AnimationItemType::Explode));
    // The sub-queue starts first, so that it already exists when the dynamic item looks for one to
    // wait on.
    queue->StartConsumingNewQueue(sub);
    queue->Queue(Watch(AnimationItemFactory::CreateDynamicBlockingAnimation("dyn"), "dyn"));
    frames.Run(1.0);
    EXPECT_EQ(events.front(), "dyn+");
    EXPECT_GE(at["dyn-"], at["x+"] - 1e-9);  // ended once the sub-queue ran dry
}

TEST_F(AnimationQueueTest, DynamicItemInTheMiddleOfASubQueueIsSkippedNotDeadlocked) {
    auto sub = std::make_shared<AnimationQueueManager::ItemQueue>();
    sub->push_back(Watch(AnimationItemFactory::CreateDynamicBlockingAnimation("dyn"), "dyn"));
    sub->push_back(Watch(Item("after", Priority::Stop, 0.1f), "after"));
    // The dynamic item sits inside the very sub-queue it could wait for. It is dropped without a
    // start or end event, and the item behind it still plays.
    queue->StartConsumingNewQueue(sub);
    frames.Run(0.5);
    EXPECT_EQ(events, (std::vector<std::string>{"after+", "after-"}));
    // The manager consumes the shared queue object itself, so the caller sees it drained.
    EXPECT_TRUE(sub->empty());
}

TEST_F(AnimationQueueTest, WaitAllTeleportFallDownClearsAStaleFallAfterFiveSeconds) {
    auto routine = Forever().Share();
    auto fall = AnimationItemFactory::CreateStopBasedAnimation("fall", routine);
    fall->Priority(Priority::WaitTeleportFallDown);
    queue->Queue(fall);
    frames.Step();
    // The fall never ends by itself, so this item can start only through the five-second limit;
    // 5.5 seconds of frames leave a small margin.
    queue->Queue(Watch(Item("all", Priority::WaitAllTeleportFallDown, 0.f), "all"));
    const double queued = Now();
    frames.Run(5.5);
    ASSERT_FALSE(events.empty());
    EXPECT_NEAR(at["all+"] - queued, 5.0, 0.05);
}

TEST_F(AnimationQueueTest, HeldBackTaskStartsOnceNoTeleportFallIsRecorded) {
    auto first = Item("f", Priority::WaitTeleportFallDown, 0.5f);
    // Each fall has its own controller, so the flag checked later belongs to the first item alone.
    first->Controller(std::make_shared<game::AnimController>());
    queue->Queue(Watch(first, "f1"));
    frames.Step();
    auto second = Item("f", Priority::WaitTeleportFallDown, 0.5f);
    second->Controller(std::make_shared<game::AnimController>());
    queue->Queue(Watch(second, "f2"));
    queue->Queue(Watch(Item("later", Priority::OnFallsComplete, 0.1f), "later"));
    frames.Run(0.2);
    // Being taken over clears the bounce flag but does not stop f1: it plays its full 0.5 seconds,
    // and f2 is held back until then.
    EXPECT_FALSE(first->Controller()->ShouldBounce);  // taken over
    EXPECT_EQ(events, (std::vector<std::string>{"f1+"}));
    // f1 ends near 0.5, f2 near 1.0 and the last item near 1.1, all within the 1.7 seconds run in
    // total.
    frames.Run(1.5);
    EXPECT_EQ(events, (std::vector<std::string>{"f1+", "f1-", "f2+", "f2-", "later+", "later-"}));
    EXPECT_NEAR(at["later+"], at["f2-"], 1.0 / 30);
}

TEST_F(AnimationQueueTest, StopConsumingEndsTheConsumerForGood) {
    queue->StopConsumingQueue();
    // A frame passes between stopping and queueing, so the item arrives at a queue whose consumer
    // has already had its chance to end.
    frames.Step();
    queue->Queue(Watch(AnimationItemFactory::CreateEmptyAnimation(), "e"));
    frames.Steps(3);
    EXPECT_TRUE(events.empty());
}

}  // namespace
