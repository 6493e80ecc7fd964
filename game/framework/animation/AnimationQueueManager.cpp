/*
 * Takes animation items from queues and starts them as scene tasks, with each item's priority and
 * name deciding when. Consumer coroutines pop items and hand them to PlayItem; the main queue and
 * each sub-queue have their own table, which maps a name to the newest task registered under it,
 * running or still waiting its turn. Finished handlers take tasks out of the table and start their
 * successors. _teleportFalls is shared by all queues, and while it has entries
 * OnAnimationsComplete keeps back the tasks in afterAnimationsQueue. Handlers that use the manager
 * hold an engine::Ref and test it, since a task may finish after the manager has gone.
 */
#include "game/framework/animation/AnimationQueueManager.h"

#include <algorithm>
#include <exception>
#include <tuple>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "game/framework/crash/CrashReports.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/framework/tasks/Task.h"

namespace game {

namespace {

using Priority = AnimationItem::AnimationItemPriority;

// Seconds of game time after which WaitAll and WaitAllTeleportFallDown items stop waiting and play
// anyway, so one animation that does not finish cannot hold them for good.
constexpr double kWaitAllLimit = 5.0;

double GameTime() {
    return engine::Engine::Get().time().time();
}

}  // namespace

AnimationQueueManager::AnimationQueueManager() : _tasks(std::make_shared<TaskTable>()) {
    _subQueueList.reserve(50);
}

AnimationQueueManager::~AnimationQueueManager() = default;

void AnimationQueueManager::Awake() {
    // The consumer has to come first: its first step sets _started, and OnAnimationsComplete
    // returns for good when it finds that flag false.
    StartCoroutine(StartConsumingQueue(), "StartConsumingQueue");
    StartCoroutine(OnAnimationsComplete(), "OnAnimationsComplete");
}

void AnimationQueueManager::Update() {
    // The flag is set by a Finished handler while other handlers of the same task may still have
    // to run, so the task is released here, outside its own event.
    std::erase_if(live_, [](const auto& entry) { return *entry.second; });
}

void AnimationQueueManager::Queue(Item item) {
    if (!item) {
        return;
    }
    // Copied before the move below, which leaves item empty. The pointer stays after the item has
    // left the queue, so QueueAfterLast can still attach to it.
    _lastAnimationAdded = item;
    _queue.push_back(std::move(item));
}

void AnimationQueueManager::QueueAfterLast(Item item) {
    if (!item) {
        return;
    }
    if (!_lastAnimationAdded) {
        Queue(std::move(item));
        return;
    }
    engine::Ref<AnimationQueueManager> self(this);
    // The handler pushes to _queue directly and leaves _lastAnimationAdded as it is, so several
    // calls in a row all hang on the same item and do not form a chain.
    _lastAnimationAdded->OnAnimationEnded.Subscribe([self, item] {
        if (self) {
            self->_queue.push_back(item);
        }
    });
}

void AnimationQueueManager::StopConsumingQueue() {
    // The coroutines notice the flag at their next check. Tasks already started play on, and
    // sub-queues do not look at the flag at all.
    _started = false;
    _queue.clear();
}

void AnimationQueueManager::RemoveFromTelepotFalls(const std::string& name) {
    _teleportFalls.erase(name);
}

std::pair<AnimationQueueManager::Item, AnimationQueueManager::Item>
AnimationQueueManager::GetNextTwoAnimationItems(ItemQueue& queue, const char* where) {
    if (queue.empty()) {
        // Only a caller that did not look first gets here; the consumer goes on.
        CrashReports::Record(where, "", "");
        LogManager::Error(LogTags::ANIMATION,
                          std::string("AnimationQueueManager > ") + where + " > Queue was empty? {0}",
                          "the queue is empty");
        return {nullptr, nullptr};
    }
    Item current = queue.front();
    queue.pop_front();
    // The next item is only looked at and stays queued: [A, B] gives A and B and leaves [B]. It is
    // null when A was the last one.
    Item next = queue.empty() ? nullptr : queue.front();
    return {current, next};
}

// Decides whether current waits its WaitDuration before it plays. Durations up to 0.001 s count as
// none, and trainBlocking is true for the main queue alone.
bool AnimationQueueManager::PreWait(const Item& current, const Item& next, bool trainBlocking) const {
    if (current->WaitDuration() <= 0.001f) {
        return false;
    }
    if (trainBlocking && current->AnimationItemType() == AnimationItemType::TrainBlocking) {
        return true;
    }
    // A run of items of one type shares its start: Explode before Explode does not wait unless
    // ForceWait is set, while Explode before Score does. The last item of a queue has no next one
    // and so skips the wait, as does an item followed by an untyped one.
    return next && next->AnimationItemType() != AnimationItemType::None &&
           (current->ForceWait() || current->AnimationItemType() == AnimationItemType::None ||
            current->AnimationItemType() != next->AnimationItemType());
}

engine::Routine AnimationQueueManager::StartConsumingQueue() {
    // A second consumer on the same manager ends here, so two of them never pop from _queue in
    // turn.
    if (_started) {
        co_return;
    }
    _started = true;
    const std::shared_ptr<ItemQueue> mainQueue;  // none: the rules of the main queue
    for (;;) {
        if (!_started || _queue.empty()) {
            // An idle queue costs one frame per look. The flag is read again after the frame
            // because StopConsumingQueue may have been called in it.
            co_yield nullptr;
            if (!_started) {
                co_return;
            }
            continue;
        }
        auto [current, next] = GetNextTwoAnimationItems(_queue, "GetNextTwoAnimationItems");
        if (!current) {
            co_yield nullptr;
            continue;
        }
        // The consumer yields the item's routine and goes on when that has ended. PlayItem ends as
        // soon as the item is started or registered, not when its animation is over, which is how
        // items come to overlap.
        std::shared_ptr<engine::IEnumerator> play = PlayItem(current, next, _tasks, mainQueue).Share();
        co_yield play;
    }
}

engine::Routine AnimationQueueManager::PlayItem(Item current, Item next, std::shared_ptr<TaskTable> table,
                                                std::shared_ptr<ItemQueue> subQueue) {
    const bool main = !subQueue;
    if (PreWait(current, next, main)) {
        const engine::WaitForSeconds wait{current->WaitDuration()};
        co_yield wait;
    }
    // Without a name there is no key for the table, so the priority is not looked at and the item
    // plays beside everything else.
    if (!current->Name()) {
        StartNamelessAnimation(current);
        co_return;
    }
    Priority priority = current->Priority();
    if (!main && (priority == Priority::WaitTeleportFallDown ||
                  priority == Priority::WaitAllTeleportFallDown || priority == Priority::OnFallsComplete)) {
        priority = Priority::Stop;  // a sub-queue knows no teleport falls
    }
    switch (priority) {
        case Priority::Wait:
            WaitAndPlay(current, table, false);
            break;
        case Priority::Ignore:
            IgnorePlay(current, table);
            break;
        case Priority::WaitAll: {
            const double since = GameTime();
            // With tasks in the table at second 10, the item waits until the table is empty or the
            // clock reads 15. The table is read again each frame, so tasks registered in the
            // meantime by handlers count too.
            while (!table->empty() && GameTime() - since < kWaitAllLimit) {
                co_yield nullptr;
            }
            WaitAll(current, table);
            break;
        }
        case Priority::Dynamic:
            if (!main && !subQueue->empty()) {
                // It would wait for its own queue, which cannot empty while it waits.
                LogManager::Error(
                    LogTags::ANIMATION,
                    "AnimationQueueManager > Dynamic item {0} is not last in its sub-queue; skipped",
                    *current->Name());
                break;
            }
            co_yield nullptr;
            // A Dynamic item never has its Play called: it is a barrier in the queue that raises
            // its start event, waits, and raises its end event.
            current->TriggerAnimationStartEvents();
            // The main queue waits for the oldest sub-queue, a sub-queue for every one in turn.
            for (std::size_t i = 0; i < (main ? std::size_t{1} : _subQueueList.size()); ++i) {
                // A sub-queue counts as empty once its last item is popped, even if that item is
                // still playing. The index is tested again each time because consumers remove
                // their queues from the list during the yields.
                while (i < _subQueueList.size() && !_subQueueList[i]->empty()) {
                    co_yield nullptr;
                }
            }
            current->TriggerAnimationEndedEvents();
            break;
        case Priority::WaitTeleportFallDown:
            // Runs as a coroutine of its own, so the consumer goes straight on to the next item.
            StartCoroutine(WaitTeleportAndPlay(current, table), "WaitTeleportAndPlay");
            break;
        case Priority::WaitAllTeleportFallDown: {
            const double since = GameTime();
            while (!_teleportFalls.empty() && GameTime() - since < kWaitAllLimit) {
                co_yield nullptr;
            }
            // After a timeout the leftover falls are forgotten, which also lets
            // OnAnimationsComplete release the tasks it holds back.
            if (GameTime() - since >= kWaitAllLimit) {
                _teleportFalls.clear();
            }
            WaitAll(current, table);
            break;
        }
        case Priority::OnFallsComplete:
            WaitAndPlay(current, table, true);
            break;
        default:
            StopAndPlay(current, table, false);
            break;
    }
}

engine::Routine AnimationQueueManager::OnAnimationsComplete() {
    for (;;) {
        if (!_started) {
            co_return;
        }
        if (afterAnimationsQueue.empty()) {
            co_yield nullptr;
            continue;
        }
        while (!afterAnimationsQueue.empty()) {
            // Asked again before each task, because starting the previous one may have led to a
            // new fall. With no falls left, all held-back tasks start in the same frame.
            while (!_teleportFalls.empty()) {
                co_yield nullptr;
            }
            if (afterAnimationsQueue.empty()) {
                break;
            }
            TaskAnimationTuple pair = afterAnimationsQueue.front();
            afterAnimationsQueue.pop_front();
            pair.task->Start();
            pair.item->TriggerAnimationStartEvents();
        }
    }
}

engine::Routine AnimationQueueManager::ManagedConsume() {
    std::shared_ptr<engine::IEnumerator> consumer = StartConsumingQueue().Share();
    for (;;) {
        bool more = false;
        try {
            // Stepping the consumer by hand makes what it throws surface here, where it can be
            // recorded, and not in whatever runs this routine.
            more = consumer->MoveNext();
        } catch (const std::exception& error) {
            CrashReports::Record("ManagedConsume", "", "");
            LogManager::Error(LogTags::ANIMATION, "An error occured: {0} at {1}", error.what(),
                              "ManagedConsume");
            consumer = StartConsumingQueue().Share();
            continue;
        }
        if (!more) {
            LogManager::Warning(LogTags::ANIMATION, "!!! Animation Queue Processing Ended !!!");
            co_return;
        }
        // The consumer's own wait is passed outwards, so timed waits and nested item routines are
        // carried out by whatever runs this routine.
        const engine::Yield wait = consumer->Current();
        co_yield wait;
    }
}

std::shared_ptr<Task> AnimationQueueManager::MakeTask(const Item& item) {
    // The task is made but not started, which gives the callers time to attach handlers and fill
    // the table first.
    auto task = std::make_shared<Task>(TaskRoutine(item->Play()), false, item->Name().value_or(""),
                                       LifeTime::Scene, 0.f);
    auto finished = std::make_shared<bool>(false);
    task->Finished.Subscribe([finished](bool, Task&) { *finished = true; });
    live_.emplace_back(task, finished);
    return task;
}

void AnimationQueueManager::SubscribeRemove(const std::shared_ptr<Task>& task,
                                            const std::shared_ptr<TaskTable>& table, const std::string& name,
                                            bool alsoFalls) {
    engine::Ref<AnimationQueueManager> self(this);
    // The handler is stored in the task itself, so a strong pointer to the task would be a cycle
    // that keeps it alive. The weak table lets a sub-queue's table go once its consumer has ended.
    std::weak_ptr<Task> weakTask = task;
    std::weak_ptr<TaskTable> weakTable = table;
    task->Finished.Subscribe([self, weakTask, weakTable, name, alsoFalls](bool, Task&) {
        auto t = weakTable.lock();
        auto finished = weakTask.lock();
        if (!t || !finished) {
            return;
        }
        auto it = t->find(name);
        // A successor registered under the name is not removed by its predecessor.
        if (it != t->end() && it->second == finished) {
            t->erase(it);
            // Reached only when this task still held the name; otherwise the fall entry may belong
            // to the successor and has to stay.
            if (alsoFalls && self) {
                self->_teleportFalls.erase(name);
            }
        }
    });
}

void AnimationQueueManager::SubscribeEnded(const std::shared_ptr<Task>& task, const Item& item) {
    task->Finished.Subscribe([item](bool, Task&) { item->TriggerAnimationEndedEvents(); });
}

void AnimationQueueManager::StopAndPlay(const Item& item, const std::shared_ptr<TaskTable>& table,
                                        bool waitFalls) {
    const std::string& name = *item->Name();
    if (auto it = table->find(name); it != table->end()) {
        // The copy keeps the task alive once its entry is erased. The entry goes before Stop so
        // that a Finished handler raised by it finds the name free and has nothing to remove.
        std::shared_ptr<Task> running = it->second;
        table->erase(it);
        _teleportFalls.erase(name);
        running->Stop();
    }
    auto task = MakeTask(item);
    SubscribeRemove(task, table, name, true);
    SubscribeEnded(task, item);
    (*table)[name] = task;
    // The task is in the table already, so while it is held back a WaitAll item waits for it and
    // an Ignore item of its name is dropped.
    if (waitFalls) {
        afterAnimationsQueue.push_back({item, task});
    } else {
        task->Start();
        item->TriggerAnimationStartEvents();
    }
}

void AnimationQueueManager::WaitAndPlay(const Item& item, const std::shared_ptr<TaskTable>& table,
                                        bool waitFalls) {
    const std::string& name = *item->Name();
    auto it = table->find(name);
    if (it == table->end()) {
        StopAndPlay(item, table, waitFalls);
        return;
    }
    std::shared_ptr<Task> running = it->second;
    // The new task takes over the name at once, though it is not started yet. With A running, B
    // and then C of the same name form a chain: B starts when A finishes and C when B does.
    auto task = MakeTask(item);
    SubscribeEnded(task, item);
    (*table)[name] = task;
    // The running task no longer owns the name, so its own handler would leave its fall entry
    // behind; it is dropped here.
    _teleportFalls.erase(name);
    engine::Ref<AnimationQueueManager> self(this);
    // Holding the table by shared pointer keeps a sub-queue's table alive until the waiting task
    // starts, even if the sub-queue's consumer has ended by then.
    running->Finished.Subscribe([self, task, table, item, name](bool, Task&) {
        if (!self) {
            return;
        }
        self->SubscribeRemove(task, table, name, false);
        task->Start();
        item->TriggerAnimationStartEvents();
    });
}

void AnimationQueueManager::IgnorePlay(const Item& item, const std::shared_ptr<TaskTable>& table) {
    const std::string& name = *item->Name();
    if (table->contains(name)) {
        return;
    }
    // WaitAll does no waiting itself; here it just registers and starts the item.
    WaitAll(item, table);
}

// Registers and starts an item at once, without stopping a namesake. PlayItem does the waiting
// beforehand, and after a timeout a namesake may still run: it loses its table entry but plays on.
void AnimationQueueManager::WaitAll(const Item& item, const std::shared_ptr<TaskTable>& table) {
    const std::string& name = *item->Name();
    auto task = MakeTask(item);
    SubscribeRemove(task, table, name, false);
    SubscribeEnded(task, item);
    (*table)[name] = task;
    task->Start();
    item->TriggerAnimationStartEvents();
}

void AnimationQueueManager::StartNamelessAnimation(const Item& item) {
    auto routine = item->Play();
    // An item with nothing to play still raises both events, so whatever was queued behind its end
    // is not lost.
    if (!routine) {
        item->TriggerAnimationStartEvents();
        item->TriggerAnimationEndedEvents();
        return;
    }
    auto task = MakeTask(item);
    task->Start();
    SubscribeEnded(task, item);
    item->TriggerAnimationStartEvents();
}

engine::Routine AnimationQueueManager::WaitTeleportAndPlay(Item item, std::shared_ptr<TaskTable> table) {
    const std::string name = *item->Name();
    auto running = table->find(name);
    auto fall = _teleportFalls.find(name);
    if (running != table->end() && fall != _teleportFalls.end()) {
        // The fall in progress is told not to bounce, and the new one waits for it to finish. It
        // takes over the name now, so a third fall would wait for this one.
        Item previous = fall->second;
        if (previous->Controller()) {
            previous->Controller()->ShouldBounce = false;
        } else {
            LogManager::Warning(LogTags::ANIMATION, "Teleport fall {0} has no controller to stop bouncing",
                                name);
        }
        std::shared_ptr<Task> earlier = running->second;
        auto task = MakeTask(item);
        SubscribeEnded(task, item);
        (*table)[name] = task;
        engine::Ref<AnimationQueueManager> self(this);
        earlier->Finished.Subscribe([self, task, table, item, previous, name](bool, Task&) {
            if (!self) {
                return;
            }
            self->SubscribeRemove(task, table, name, true);
            if (self->_shouldTransferSpeed && previous->Controller() && item->Controller()) {
                item->Controller()->Velocity = previous->Controller()->Velocity;
            }
            task->Start();
            item->TriggerAnimationStartEvents();
        });
    } else {
        StopAndPlay(item, table, false);
    }
    // Has to come after StopAndPlay, which erases the fall entry of this name when it stops a
    // running namesake.
    _teleportFalls[name] = item;
    // The work is done in one step without a yield; this statement is what makes the function a
    // coroutine.
    co_return;
}

void AnimationQueueManager::StartConsumingNewQueue(std::shared_ptr<ItemQueue> queue) {
    if (!queue) {
        return;
    }
    StartCoroutine(StartConsumingNewQueueEnumerator(queue), "StartConsumingNewQueueEnumerator");
}

engine::Routine AnimationQueueManager::StartConsumingNewQueueEnumerator(std::shared_ptr<ItemQueue> queue) {
    // Listed here so that Dynamic items can wait for this queue. The coroutine holds its own
    // pointer to it, so the caller may drop theirs.
    _subQueueList.push_back(queue);
    auto table = std::make_shared<TaskTable>();
    for (;;) {
        Item current;
        Item next;
        if (!queue->empty()) {
            std::tie(current, next) = GetNextTwoAnimationItems(*queue, "StartConsumingNewQueueEnumerator");
        }
        // An empty queue or a null item ends this consumer for good. Items added later need a new
        // StartConsumingNewQueue call, unlike in the main queue, which idles and looks again.
        if (!current) {
            std::erase(_subQueueList, queue);
            co_return;
        }
        std::shared_ptr<engine::IEnumerator> play = PlayItem(current, next, table, queue).Share();
        co_yield play;
    }
}

}  // namespace game
