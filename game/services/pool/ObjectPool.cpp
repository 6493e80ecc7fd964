/*
 * Fills a queue with copies of one template and serves them first in, first out. Start or a warm
 * call adds copies at the back, GetPooledObject takes from the front and Recycle puts them at the
 * back again. The queue holds Refs, so a copy destroyed while idle keeps its place until a take
 * reaches and drops it.
 */
#include "game/services/pool/ObjectPool.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace game {

using engine::GameObject;

void ObjectPool::Start() {
    // A queue that an earlier warm call has filled is left alone, so starting adds no second
    // batch.
    if (_pooledObjects.empty()) {
        Warm(PooledAmount, {});
    }
}

GameObject* ObjectPool::MakeCopy(engine::Vector3 position) {
    GameObject* copy = engine::Engine::Get().Instantiate(prefab, nullptr);
    if (copy) {
        copy->transform()->setPosition(position);
        copy->transform()->setEulerAngles({});
    }
    return copy;
}

void ObjectPool::Warm(int t, const Created& onCreated) {
    for (int i = 0; i < t; ++i) {
        GameObject* copy = MakeCopy(WarmPosition);
        if (!copy) {
            break;  // the engine reported the unknown template
        }
        if (onCreated) {
            onCreated(copy);
        }
        _pooledObjects.emplace_back(copy);
    }
    PooledAmount = static_cast<int>(_pooledObjects.size());
}

engine::Routine ObjectPool::WarmEnumerator(int t, Created onCreated) {
    engine::Ref<ObjectPool> self(this);
    float sum = 0.f;
    // The component may be gone after a yield; testing self first keeps the loop off its members.
    for (int i = 0; i < t && self; ++i) {
        GameObject* copy = MakeCopy(WarmPosition);
        if (!copy) {
            break;
        }
        if (onCreated) {
            onCreated(copy);
        }
        _pooledObjects.emplace_back(copy);
        PooledAmount = static_cast<int>(_pooledObjects.size());
        // At a deltaTime of 5 ms, three copies bring the sum to 15 ms and the routine yields; at
        // 16 ms it yields after each copy.
        sum += engine::Engine::Get().time().deltaTime();
        if (sum > 0.014f) {
            co_yield nullptr;
            sum = 0.f;
        }
    }
}

GameObject* ObjectPool::GetPooledObject(const Created& onCreated) {
    while (!_pooledObjects.empty()) {
        GameObject* copy = _pooledObjects.front().get();
        _pooledObjects.pop_front();
        PooledAmount = static_cast<int>(_pooledObjects.size());
        if (copy && !copy->destroyed()) {
            copy->SetActive(true);
            return copy;
        }
    }
    // Only a new copy is passed to onCreated; a reused one is returned without being moved.
    GameObject* copy = MakeCopy({});
    if (copy && onCreated) {
        onCreated(copy);
    }
    return copy;
}

void ObjectPool::Recycle(GameObject* target, bool deActivate) {
    if (!target) {
        return;
    }
    if (deActivate) {
        target->SetActive(false);
    }
    // A copy queued twice would be handed out twice.
    const bool queued = std::any_of(_pooledObjects.begin(), _pooledObjects.end(),
                                    [target](const engine::Ref<GameObject>& r) { return r.get() == target; });
    if (!queued) {
        _pooledObjects.emplace_back(target);
    }
}

}  // namespace game
