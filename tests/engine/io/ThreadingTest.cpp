/*
 * Exercises a worker pool that runs jobs on its own threads and a dispatcher that holds actions
 * until some thread calls Pump. Submit hands results and exceptions back through a future; Post
 * has no future, so failures there go to an error callback given at construction. Where jobs write
 * plain variables, the tests call Shutdown before reading them, because it returns only after the
 * queued jobs have finished. One test joins the two halves: workers post into the dispatcher and
 * the test thread pumps afterwards.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/io/MainThreadDispatcher.h"
#include "engine/io/ThreadPool.h"

namespace engine {
namespace {

TEST(ThreadPoolTest, SubmitDeliversResultsAndExceptions) {
    ThreadPool pool(4);
    EXPECT_EQ(4u, pool.ThreadCount());
    std::vector<std::future<int>> results;
    for (int i = 0; i < 50; ++i)
        results.push_back(pool.Submit([i] { return i * i; }));
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(i * i, results[i].get());

    // A body that only throws would deduce void, so the int return type is spelled out to get a
    // future<int>.
    auto failing = pool.Submit([]() -> int { throw std::runtime_error("boom"); });
    EXPECT_THROW(failing.get(), std::runtime_error);
}

TEST(ThreadPoolTest, OneWorkerRunsJobsInOrder) {
    ThreadPool pool(1);
    // No lock guards this vector: a single worker makes the appends sequential, and Shutdown comes
    // before the reads.
    std::vector<int> order;
    for (int i = 0; i < 100; ++i)
        pool.Post([&order, i] { order.push_back(i); });
    pool.Shutdown();
    ASSERT_EQ(100u, order.size());
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(i, order[i]);
}

TEST(ThreadPoolTest, ShutdownFinishesQueuedJobsThenRefusesNewOnes) {
    ThreadPool pool(2);
    std::latch release(1);
    std::atomic<int> done{0};
    // These two jobs can hold both workers, so the 20 posted next pile up in the queue until the
    // latch opens; 2 + 20 gives the 22 expected below.
    for (int i = 0; i < 2; ++i)
        pool.Post([&] {
            release.wait();
            ++done;
        });
    for (int i = 0; i < 20; ++i)
        pool.Post([&] { ++done; });
    // The latch has to be opened from another thread: Shutdown blocks this one until the jobs end,
    // and they wait for the latch.
    std::thread opener([&] { release.count_down(); });
    pool.Shutdown();
    opener.join();
    EXPECT_EQ(22, done.load());

    EXPECT_FALSE(pool.Post([&] { ++done; }));
    // A refused Submit still returns a usable future that holds the error, while a refused Post
    // just returns false.
    auto refused = pool.Submit([] { return 1; });
    EXPECT_THROW(refused.get(), std::runtime_error);
    pool.Shutdown();  // a second call is harmless
    EXPECT_EQ(22, done.load());
}

TEST(ThreadPoolTest, PostedJobFailureIsReportedAndThePoolGoesOn) {
    std::mutex m;
    std::vector<std::string> errors;
    ThreadPool pool(1, [&](const std::string& e) {
        std::lock_guard lock(m);
        errors.push_back(e);
    });
    pool.Post([] { throw std::runtime_error("disk gone"); });
    // The only worker meets the failing job first, so getting 7 here shows that its thread
    // outlived the exception.
    EXPECT_EQ(7, pool.Submit([] { return 7; }).get());
    pool.Shutdown();
    ASSERT_EQ(1u, errors.size());
    EXPECT_NE(errors[0].find("disk gone"), std::string::npos);
}

TEST(ThreadPoolTest, ShutdownFromAWorkerIsRefused) {
    ThreadPool pool(1);
    // A worker shutting down its own pool would have to wait for the very job it is running; the
    // logic_error reaches the test through the future.
    auto attempt = pool.Submit([&] { pool.Shutdown(); });
    EXPECT_THROW(attempt.get(), std::logic_error);
}

TEST(MainThreadDispatcherTest, PumpRunsPostedActionsInOrder) {
    MainThreadDispatcher dispatcher;
    std::vector<int> order;
    for (int i = 0; i < 5; ++i)
        dispatcher.Post([&order, i] { order.push_back(i); });
    EXPECT_EQ(5u, dispatcher.PendingCount());
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(5u, dispatcher.Pump());
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4}), order);
    EXPECT_EQ(0u, dispatcher.Pump());
}

TEST(MainThreadDispatcherTest, ActionsPostedWhilePumpingWaitForTheNextPump) {
    MainThreadDispatcher dispatcher;
    int runs = 0;
    // The lambda refers to itself by reference, which needs a named std::function type instead of
    // auto.
    std::function<void()> again = [&] {
        ++runs;
        dispatcher.Post(again);
    };
    dispatcher.Post(again);
    // A Pump that drained until the queue was empty would never return here; each call takes just
    // what was queued when it began.
    EXPECT_EQ(1u, dispatcher.Pump());
    EXPECT_EQ(1, runs);
    EXPECT_EQ(1u, dispatcher.Pump());
    EXPECT_EQ(2, runs);
}

TEST(MainThreadDispatcherTest, WorkersPostFromManyThreadsAndEachKeepsItsOrder) {
    MainThreadDispatcher dispatcher;
    ThreadPool pool(4);
    constexpr int kWorkers = 4;
    constexpr int kEach = 500;
    // Filled only inside dispatcher actions, so all writes happen on the pumping thread and need
    // no lock.
    std::vector<std::vector<int>> seen(kWorkers);
    for (int w = 0; w < kWorkers; ++w) {
        pool.Post([&, w] {
            for (int i = 0; i < kEach; ++i)
                dispatcher.Post([&, w, i] { seen[w].push_back(i); });
        });
    }
    // Shutdown comes first so that all 4 * 500 = 2000 posts are queued before the single Pump.
    // Order is checked within a worker, not between workers.
    pool.Shutdown();
    EXPECT_EQ(static_cast<size_t>(kWorkers * kEach), dispatcher.Pump());
    for (int w = 0; w < kWorkers; ++w) {
        ASSERT_EQ(static_cast<size_t>(kEach), seen[w].size());
        for (int i = 0; i < kEach; ++i)
            EXPECT_EQ(i, seen[w][i]);
    }
}

TEST(MainThreadDispatcherTest, AFailingActionIsReportedAndTheRestRun) {
    std::vector<std::string> errors;
    MainThreadDispatcher dispatcher([&](const std::string& e) { errors.push_back(e); });
    int after = 0;
    dispatcher.Post([] { throw std::runtime_error("bad result"); });
    dispatcher.Post([&] { ++after; });
    // The action that threw is counted too: one failure and one success give 2.
    EXPECT_EQ(2u, dispatcher.Pump());
    EXPECT_EQ(1, after);
    ASSERT_EQ(1u, errors.size());
    EXPECT_NE(errors[0].find("bad result"), std::string::npos);
}

}  // namespace
}  // namespace engine
