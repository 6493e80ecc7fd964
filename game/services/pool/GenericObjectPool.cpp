/*
 * Reuses game objects by keeping idle copies in a list per template name and a record of the
 * copies in use, keyed by instance id. Spawn moves a copy from the idle list to the record, making
 * a new one when the list runs dry, and Recycle moves it back. A template takes part once it has
 * an idle list, which CreatePool or the two-argument Recycle sets up; copies of other templates
 * are made without a record. The static methods share one pool object, found or created on first
 * use.
 */
#include "game/services/pool/GenericObjectPool.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace game {

using engine::GameObject;
using engine::Ref;

GenericObjectPool* GenericObjectPool::instance() {
    if (GenericObjectPool* p = _instance.get()) {
        return p;
    }
    if (auto* found = engine::Engine::Get().FindObjectOfType<GenericObjectPool>(true)) {
        _instance = found;
        return found;
    }
    GameObject* go = GameObject::Create("GenericObjectPool");
    go->transform()->setLocalPosition({});
    go->transform()->setLocalEulerAngles({});
    go->transform()->setLocalScale({1.f, 1.f, 1.f});
    auto* pool = go->AddComponent<GenericObjectPool>();
    _instance = pool;
    return pool;
}

// Static calls reach the pool through here, so even a count query can create the pool object.
GenericObjectPool& GenericObjectPool::Pool() {
    return *instance();
}

void GenericObjectPool::Awake() {
    // Set before the startup pools are made, because CreateStartupPools finds the pool through
    // Pool(). A pool that wakes later takes over from an earlier one.
    _instance = this;
    if (startupPoolMode == StartupPoolMode::Awake) {
        CreateStartupPools();
    }
}

void GenericObjectPool::Start() {
    if (startupPoolMode == StartupPoolMode::Start) {
        CreateStartupPools();
    }
}

void GenericObjectPool::OnDestroy() {
    // A pool that was replaced must not clear the reference to its successor.
    if (_instance.get() == this) {
        _instance.reset();
    }
}

void GenericObjectPool::CreateStartupPools() {
    GenericObjectPool& pool = Pool();
    if (pool.startupPoolsCreated) {
        return;
    }
    // Set before any copy is made, so a nested call returns at once. Entries added to startupPools
    // later are not picked up.
    pool.startupPoolsCreated = true;
    // Looping over a copy keeps the iteration valid if startupPools changes while objects are
    // being made.
    const auto entries = pool.startupPools;
    for (const auto& entry : entries) {
        CreatePool(entry.prefab, entry.size, {});
    }
}

GameObject* GenericObjectPool::MakeCopy(const std::string& prefab, engine::Transform* parent, bool inactive) {
    engine::Engine& e = engine::Engine::Get();
    GameObject* copy = nullptr;
    // Deactivated before it wakes, as a copy of an inactive template would be.
    e.Build([&] {
        copy = e.Instantiate(prefab, parent);
        if (copy && inactive) {
            copy->SetActive(false);
        }
    });
    return copy;
}

void GenericObjectPool::CreatePool(const std::string& prefab, int initialPoolSize, const Created& onCreated) {
    GenericObjectPool& pool = Pool();
    // An existing pool is left as it is, even when a larger size is asked for.
    if (prefab.empty() || pool.pooledObjects.contains(prefab)) {
        return;
    }
    // Creates the list even for size 0, and that alone makes Spawn record copies of this template.
    // The reference stays valid if other templates are added, as std::map does not move its
    // elements.
    auto& list = pool.pooledObjects[prefab];
    while (static_cast<int>(list.size()) < initialPoolSize) {
        GameObject* copy = MakeCopy(prefab, pool.transform(), true);
        if (!copy) {
            return;  // an unknown template was reported by the engine; making more would repeat it
        }
        if (onCreated) {
            onCreated(copy);
        }
        list.emplace_back(copy);
    }
}

// Position and rotation are local to the parent, so they are set after the parent. Scale is not
// set here.
void GenericObjectPool::Place(GameObject* obj, engine::Transform* parent, engine::Vector3 position,
                              engine::Vector3 rotation) {
    obj->transform()->SetParent(parent, false);
    obj->transform()->setLocalPosition(position);
    obj->transform()->setLocalEulerAngles(rotation);
}

GameObject* GenericObjectPool::Spawn(const std::string& prefab, engine::Transform* parent,
                                     engine::Vector3 position, engine::Vector3 rotation) {
    GenericObjectPool& pool = Pool();
    auto it = pool.pooledObjects.find(prefab);
    if (it == pool.pooledObjects.end()) {
        // Without an idle list the copy goes unrecorded: IsSpawned is false for it and
        // Recycle(obj) destroys it.
        GameObject* copy = MakeCopy(prefab, parent, false);
        if (copy) {
            Place(copy, parent, position, rotation);
        }
        return copy;
    }
    auto& list = it->second;
    GameObject* found = nullptr;
    // Takes entries from the front, so the copy idle longest goes first, and drops dead ones on
    // the way. With [dead, A, B], A is handed out and B remains.
    while (!list.empty() && !found) {
        GameObject* candidate = list.front().get();
        list.erase(list.begin());
        if (candidate && !candidate->destroyed()) {
            found = candidate;
        }
    }
    if (found) {
        // Placed while still inactive, so code that runs on activation sees the final parent and
        // position.
        Place(found, parent, position, rotation);
        found->SetActive(true);
    } else {
        // The pool grows on demand without an upper limit; the new copy joins the idle list when
        // it is recycled.
        found = MakeCopy(prefab, parent, false);
        if (!found) {
            return nullptr;
        }
        Place(found, parent, position, rotation);
    }
    pool.spawnedObjects[found->instanceId()] = Spawned{Ref<GameObject>(found), prefab};
    return found;
}

// Call once per spawn. The first call erases the record, so a second one takes the destroy branch
// although the copy is idle in its pool.
void GenericObjectPool::Recycle(GameObject* obj) {
    if (!obj) {
        return;
    }
    GenericObjectPool& pool = Pool();
    auto it = pool.spawnedObjects.find(obj->instanceId());
    // The pointer is compared as well as the id, so a record only counts for the very object it
    // was made for.
    if (it != pool.spawnedObjects.end() && it->second.object.get() == obj) {
        Recycle(obj, it->second.prefab);
    } else {
        engine::Engine::Get().Destroy(obj);
    }
}

// Takes the given name as it is and needs no record, so an object made elsewhere can join a pool.
// If the template has no idle list yet, one is created.
void GenericObjectPool::Recycle(GameObject* obj, const std::string& prefab) {
    if (!obj) {
        return;
    }
    GenericObjectPool& pool = Pool();
    auto& list = pool.pooledObjects[prefab];
    // Queued once only: a copy listed twice would be handed out twice.
    const bool listed =
        std::any_of(list.begin(), list.end(), [obj](const Ref<GameObject>& r) { return r.get() == obj; });
    if (!listed) {
        list.emplace_back(obj);
    }
    // prefab may refer to the string inside this record, as it does when Recycle(obj) calls, so it
    // must not be read after the erase.
    pool.spawnedObjects.erase(obj->instanceId());
    obj->transform()->SetParent(pool.transform(), true);
    obj->SetActive(false);
}

// Gathers the copies first because Recycle erases from spawnedObjects, which would invalidate the
// iterator of a loop over it.
void GenericObjectPool::RecycleAll(const std::string& prefab) {
    GenericObjectPool& pool = Pool();
    tempList.clear();
    for (auto& [id, s] : pool.spawnedObjects) {
        if (s.prefab == prefab && s.object) {
            tempList.push_back(s.object.get());
        }
    }
    // tempList is shared by both RecycleAll forms, so a nested call would clear it; this loop runs
    // on its own copy.
    const auto items = tempList;
    for (GameObject* o : items) {
        Recycle(o);
    }
    tempList.clear();
}

void GenericObjectPool::RecycleAll() {
    GenericObjectPool& pool = Pool();
    tempList.clear();
    for (auto& [id, s] : pool.spawnedObjects) {
        if (s.object) {
            tempList.push_back(s.object.get());
        }
    }
    const auto items = tempList;
    // Each copy goes back to the pool named in its own record.
    for (GameObject* o : items) {
        Recycle(o);
    }
    tempList.clear();
}

bool GenericObjectPool::IsSpawned(const GameObject* obj) {
    if (!obj) {
        return false;
    }
    GenericObjectPool& pool = Pool();
    auto it = pool.spawnedObjects.find(obj->instanceId());
    return it != pool.spawnedObjects.end() && it->second.object.get() == obj;
}

// Counts list entries without testing their references, so it can exceed what GetPooled returns
// until Spawn drops the dead ones.
int GenericObjectPool::CountPooled(const std::string& prefab) {
    GenericObjectPool& pool = Pool();
    auto it = pool.pooledObjects.find(prefab);
    return it == pool.pooledObjects.end() ? 0 : static_cast<int>(it->second.size());
}

// Walks all records and counts by name, again without testing references, while GetSpawned leaves
// out the empty ones.
int GenericObjectPool::CountSpawned(const std::string& prefab) {
    int n = 0;
    for (auto& [id, s] : Pool().spawnedObjects) {
        n += s.prefab == prefab ? 1 : 0;
    }
    return n;
}

int GenericObjectPool::CountAllPooled() {
    int n = 0;
    for (auto& [name, list] : Pool().pooledObjects) {
        n += static_cast<int>(list.size());
    }
    return n;
}

// Fills the caller's list when there is one and returns a copy of it. If the list holds X and the
// pool A and B, the result is X, A, B with appendList and A, B without. The copies stay in the
// pool.
std::vector<GameObject*> GenericObjectPool::GetPooled(const std::string& prefab,
                                                      std::vector<GameObject*>* list, bool appendList) {
    std::vector<GameObject*> own;
    std::vector<GameObject*>& out = list ? *list : own;
    if (!appendList) {
        out.clear();
    }
    GenericObjectPool& pool = Pool();
    // Uses find because operator[] would create an idle list and so turn the template into a
    // pooled one.
    if (auto it = pool.pooledObjects.find(prefab); it != pool.pooledObjects.end()) {
        for (auto& r : it->second) {
            if (GameObject* o = r.get()) {
                out.push_back(o);
            }
        }
    }
    return out;
}

// Follows the list rules of GetPooled. The order is by instance id, the key of the map, not by
// time of spawning.
std::vector<GameObject*> GenericObjectPool::GetSpawned(const std::string& prefab,
                                                       std::vector<GameObject*>* list, bool appendList) {
    std::vector<GameObject*> own;
    std::vector<GameObject*>& out = list ? *list : own;
    if (!appendList) {
        out.clear();
    }
    for (auto& [id, s] : Pool().spawnedObjects) {
        if (s.prefab == prefab && s.object) {
            out.push_back(s.object.get());
        }
    }
    return out;
}

}  // namespace game
