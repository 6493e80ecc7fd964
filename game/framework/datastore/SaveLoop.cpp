#include "game/framework/datastore/SaveLoop.h"

#include "engine/routine/Routine.h"
#include "game/framework/datastore/DataService.h"
#include "game/framework/datastore/FirstSaveGate.h"
#include "game/framework/datastore/SaveWorkers.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/framework/tasks/Task.h"

namespace game {

namespace {

// The routine holds the state, not the loop: a wait still pending when the loop goes never reaches it.
engine::Routine Run(std::shared_ptr<std::atomic<bool>> alive, float interval, std::function<void()> pass) {
    // A named wait: g++ 12 destroys a temporary closure in a co_yield operand twice.
    engine::WaitUntil gate{[alive] { return !*alive || FirstSaveGate::IsOpen(); }};
    co_yield gate;
    while (*alive) {
        co_yield engine::WaitForSecondsRealtime{interval};
        if (!*alive) {
            break;
        }
        pass();
    }
}

}  // namespace

SaveLoop::SaveLoop(Hooks hooks) : hooks_(std::move(hooks)) {
    auto alive = std::shared_ptr<std::atomic<bool>>(state_, &state_->alive);
    // Passed as named values: g++ 12 destroys a temporary coroutine argument twice.
    std::function<void()> pass = [this] { Pass(); };
    float interval = hooks_.interval;
    task_ = std::make_unique<Task>(Run(alive, interval, pass), true, LifeTime::App, 0.f);
}

SaveLoop::~SaveLoop() {
    state_->alive = false;
    if (task_) {
        task_->Stop();
    }
    WaitForPendingWrite();
}

bool SaveLoop::CanWrite() const {
    return blockedWhy_.empty() && !DataService::PreventSave();
}

void SaveLoop::Block(std::string why) {
    if (blockedWhy_.empty()) {
        LogManager::Error(LogTags::IO, "{0} > Nothing will be saved this run: {1}", hooks_.owner, why);
        blockedWhy_ = std::move(why);
    }
}

std::optional<SaveLoop::Bytes> SaveLoop::TakeSnapshot() {
    auto bytes = hooks_.snapshot();
    // Cleared after the hook, which may put pending records into the table. A table that cannot be
    // serialised would fail again: it waits for the next change.
    state_->saveRequired = false;
    return bytes;
}

void SaveLoop::Write(State& state, const std::function<bool(const Bytes&)>& writeFile, const Bytes& bytes) {
    bool written = true;
    {
        std::lock_guard lock(DataService::GetWriteLock());
        // The wipe holds for the rest of the run.
        if (!DataService::PreventSave()) {
            written = writeFile(bytes);
        }
    }
    if (!written) {
        state.saveRequired = true;  // retried on the next pass
    }
    state.isSaving = false;
}

void SaveLoop::Pass() {
    if (!CanWrite() || state_->isSaving || !state_->saveRequired) {
        return;
    }
    LogManager::Debug(LogTags::IO, "{0} > Save is Called!", hooks_.owner);
    auto snapshot = TakeSnapshot();
    if (!snapshot) {
        return;
    }
    state_->isSaving = true;
    pendingWrite_ = SaveWorkers::Run([state = state_, writeFile = hooks_.writeFile,
                                      bytes = std::move(*snapshot)] { Write(*state, writeFile, bytes); });
}

void SaveLoop::WaitForPendingWrite() {
    if (pendingWrite_.valid()) {
        pendingWrite_.wait();
    }
}

void SaveLoop::ForceSave() {
    WaitForPendingWrite();
    if (!CanWrite() || !FirstSaveGate::IsOpen() || !state_->saveRequired) {
        return;
    }
    LogManager::Debug(LogTags::IO, "{0} > Force Save is Called!", hooks_.owner);
    auto snapshot = TakeSnapshot();
    if (!snapshot) {
        return;
    }
    state_->isSaving = true;
    Write(*state_, hooks_.writeFile, *snapshot);
}

}  // namespace game
