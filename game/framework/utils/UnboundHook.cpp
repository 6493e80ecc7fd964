/*
 * Keeps one set of reported hook names behind a mutex, so the first report of a name logs an error
 * and repeats return quietly until the framework reset empties the set.
 */
#include "game/framework/utils/UnboundHook.h"

#include <mutex>
#include <set>
#include <string>

#include "engine/core/StaticReset.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/framework/utils/ResetLayer.h"

namespace game {

namespace {

std::mutex reportedLock;
std::set<std::string, std::less<>> reported;

const bool registered = engine::StaticReset::Register(ResetLayer::Framework, "UnboundHook", [] {
    std::lock_guard guard(reportedLock);
    reported.clear();
});

}  // namespace

bool UnboundHook::Report(std::string_view hook) {
    {
        // The lock ends with this inner scope, before the error is logged, so other threads do not
        // wait on the log.
        std::lock_guard guard(reportedLock);
        if (!reported.emplace(hook).second) {
            return false;
        }
    }
    LogManager::Error(LogTags::INIT,
                      "{0} is not bound: nothing above has bound it at start-up; using its default",
                      std::string(hook));
    return false;
}

bool UnboundHook::Reported(std::string_view hook) {
    std::lock_guard guard(reportedLock);
    return reported.find(hook) != reported.end();
}

}  // namespace game
