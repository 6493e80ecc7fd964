/*
 * Runs jobs on one pool of size two, built at the first call and shared by every caller.
 */
#include "game/framework/datastore/SaveWorkers.h"

#include "engine/io/ThreadPool.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"

namespace game {

std::future<void> SaveWorkers::Run(std::function<void()> job) {
    static engine::ThreadPool pool(2);
    return pool.Submit([job = std::move(job)] {
        // Failures end here, so the future tells that a job ended, not that it succeeded.
        try {
            job();
        } catch (const std::exception& e) {
            LogManager::Error(LogTags::IO, "Save worker failed: {0}", e.what());
        }
    });
}

}  // namespace game
