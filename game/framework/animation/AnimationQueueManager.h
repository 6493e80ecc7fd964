#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "game/framework/animation/AnimationItem.h"

namespace game {

class Task;

// Plays queued animation items in the order queued. Each item's Priority says whether it waits for
// what already plays under its Name or plays beside it:
//   Stop      stops a running namesake and plays at once;
//   Wait      plays when the running namesake finishes;
//   Ignore    is dropped (no event) while a namesake runs;
//   WaitAll   waits until no named animation runs, at most 5 s of game time;
//   Dynamic   waits until the oldest sub-queue is empty;
//   WaitTeleportFallDown, WaitAllTeleportFallDown, OnFallsComplete: the teleport falls, where a later
//             item takes over a falling animation of its name, and tasks held back until none is left.
// Nameless items play at once. Several items can start in one frame; only waits cost frames. Items
// play as scene tasks, so they end with the scene. Main thread only; Queue may be called from any
// handler, an item's own included.
class AnimationQueueManager : public engine::Component {
public:
    using Item = std::shared_ptr<AnimationItem>;
    using ItemQueue = std::deque<Item>;
    using TaskTable = std::map<std::string, std::shared_ptr<Task>>;

    struct TaskAnimationTuple {
        Item item;
        std::shared_ptr<Task> task;
    };

    AnimationQueueManager();
    ~AnimationQueueManager() override;

    void Queue(Item item);
    // Enters the queue when the item queued last has ended (at once when nothing was queued before).
    void QueueAfterLast(Item item);
    // Ends the main consumer and the held-back task runner for good and empties the main queue.
    void StopConsumingQueue();
    int GetTasksCountInAction() const { return static_cast<int>(_tasks->size()); }
    void Init() {}

    // Plays the items of queue beside the main queue, with a table of running animations of its own;
    // ends when the queue is found empty.
    void StartConsumingNewQueue(std::shared_ptr<ItemQueue> queue);
    void RemoveFromTelepotFalls(const std::string& name);
    // A main consumer stepped inside an exception guard that records and logs what it throws.
    engine::Routine ManagedConsume();

    void Awake() override;
    void Update() override;

private:
    engine::Routine StartConsumingQueue();
    engine::Routine OnAnimationsComplete();
    engine::Routine WaitTeleportAndPlay(Item item, std::shared_ptr<TaskTable> table);
    engine::Routine StartConsumingNewQueueEnumerator(std::shared_ptr<ItemQueue> queue);
    // One item of a consumer: the pre-wait, then the rule of its priority. subQueue is the item's own
    // sub-queue, or none for the main queue (whose rules know teleport falls and TrainBlocking).
    engine::Routine PlayItem(Item current, Item next, std::shared_ptr<TaskTable> table,
                             std::shared_ptr<ItemQueue> subQueue);

    std::pair<Item, Item> GetNextTwoAnimationItems(ItemQueue& queue, const char* where);
    bool PreWait(const Item& current, const Item& next, bool trainBlocking) const;

    std::shared_ptr<Task> MakeTask(const Item& item);
    void SubscribeRemove(const std::shared_ptr<Task>& task, const std::shared_ptr<TaskTable>& table,
                         const std::string& name, bool alsoFalls);
    void SubscribeEnded(const std::shared_ptr<Task>& task, const Item& item);
    void StopAndPlay(const Item& item, const std::shared_ptr<TaskTable>& table, bool waitFalls);
    void WaitAndPlay(const Item& item, const std::shared_ptr<TaskTable>& table, bool waitFalls);
    void IgnorePlay(const Item& item, const std::shared_ptr<TaskTable>& table);
    void WaitAll(const Item& item, const std::shared_ptr<TaskTable>& table);
    void StartNamelessAnimation(const Item& item);

    ItemQueue _queue;
    std::shared_ptr<TaskTable> _tasks;
    std::map<std::string, Item> _teleportFalls;
    std::vector<std::shared_ptr<ItemQueue>> _subQueueList;
    bool _started = false;
    Item _lastAnimationAdded;
    bool _shouldTransferSpeed = false;
    std::deque<TaskAnimationTuple> afterAnimationsQueue;

    // Every task made, kept until it has finished: a task replaced in a table still raises its events.
    std::vector<std::pair<std::shared_ptr<Task>, std::shared_ptr<bool>>> live_;
};

}  // namespace game
