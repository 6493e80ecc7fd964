#pragma once

#include <deque>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/routine/Routine.h"

namespace game {

// A pool bound to one template, with a queue of idle copies that it fills when it starts.
class ObjectPool : public engine::Component {
public:
    using Created = std::function<void(engine::GameObject*)>;

    int PooledAmount = 10;
    std::string prefab;  // the template's name

    static constexpr engine::Vector3 WarmPosition{100.f, 100.f, 0.f};

    std::deque<engine::Ref<engine::GameObject>>& PooledObjects() { return _pooledObjects; }

    // Makes t copies at once at WarmPosition and queues them.
    void Warm(int t, const Created& onCreated);
    // The same spread over frames: about 14 ms of frame time of copies per frame.
    engine::Routine WarmEnumerator(int t, Created onCreated);
    // The first idle copy, activated; with none queued, a new copy at the origin that is not queued.
    engine::GameObject* GetPooledObject(const Created& onCreated = {});
    // Queues target (once, however often it is recycled), deactivating it when asked.
    void Recycle(engine::GameObject* target, bool deActivate);

    void Start() override;

private:
    engine::GameObject* MakeCopy(engine::Vector3 position);

    std::deque<engine::Ref<engine::GameObject>> _pooledObjects;
};

}  // namespace game
