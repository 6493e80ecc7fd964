#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/services/pool/StartupPool.h"
#include "game/services/pool/StartupPoolMode.h"

namespace game {

// The scene's one pool keyed by template name: an idle list per template and a record of every copy
// handed out. Idle copies are inactive children of the pool's object. Copies destroyed behind the
// pool's back (a scene change) are skipped, never handed out. Main thread only.
class GenericObjectPool : public engine::Component {
public:
    using Created = std::function<void(engine::GameObject*)>;

    StartupPoolMode startupPoolMode = StartupPoolMode::Awake;
    std::vector<StartupPool> startupPools;

    // The existing pool, else one found in the loaded scenes, else a new "GenericObjectPool" object.
    static GenericObjectPool* instance();

    static void CreateStartupPools();
    static void CreatePool(const std::string& prefab, int initialPoolSize, const Created& onCreated = {});
    static engine::GameObject* Spawn(const std::string& prefab, engine::Transform* parent,
                                     engine::Vector3 position, engine::Vector3 rotation);
    static engine::GameObject* Spawn(const std::string& prefab, engine::Transform* parent,
                                     engine::Vector3 position) {
        return Spawn(prefab, parent, position, {});
    }
    static engine::GameObject* Spawn(const std::string& prefab, engine::Vector3 position,
                                     engine::Vector3 rotation) {
        return Spawn(prefab, nullptr, position, rotation);
    }
    static engine::GameObject* Spawn(const std::string& prefab, engine::Transform* parent) {
        return Spawn(prefab, parent, {}, {});
    }
    static engine::GameObject* Spawn(const std::string& prefab, engine::Vector3 position) {
        return Spawn(prefab, nullptr, position, {});
    }
    static engine::GameObject* Spawn(const std::string& prefab) { return Spawn(prefab, nullptr, {}, {}); }
    // Component-typed form: the T on the copy, or null when the copy has none.
    template <typename T>
    static T* Spawn(const std::string& prefab, engine::Transform* parent = nullptr,
                    engine::Vector3 position = {}, engine::Vector3 rotation = {}) {
        engine::GameObject* o = Spawn(prefab, parent, position, rotation);
        return o ? o->GetComponent<T>() : nullptr;
    }

    // Back to its pool when the pool handed it out; otherwise destroyed.
    static void Recycle(engine::GameObject* obj);
    static void Recycle(engine::GameObject* obj, const std::string& prefab);
    // Component-typed form: the component's object.
    static void Recycle(engine::Component* component) {
        if (component) {
            Recycle(component->gameObject());
        }
    }
    static void RecycleAll(const std::string& prefab);
    static void RecycleAll();

    static bool IsSpawned(const engine::GameObject* obj);
    static int CountPooled(const std::string& prefab);
    static int CountSpawned(const std::string& prefab);
    static int CountAllPooled();
    static std::vector<engine::GameObject*> GetPooled(const std::string& prefab,
                                                      std::vector<engine::GameObject*>* list = nullptr,
                                                      bool appendList = false);
    static std::vector<engine::GameObject*> GetSpawned(const std::string& prefab,
                                                       std::vector<engine::GameObject*>* list = nullptr,
                                                       bool appendList = false);

    // Component-typed forms: the T of each copy (copies without one are left out), into list when
    // given (emptied first unless appendList).
    template <typename T>
    static std::vector<T*> GetPooled(const std::string& prefab, std::vector<T*>* list = nullptr,
                                     bool appendList = false) {
        return Components(GetPooled(prefab), list, appendList);
    }
    template <typename T>
    static std::vector<T*> GetSpawned(const std::string& prefab, std::vector<T*>* list = nullptr,
                                      bool appendList = false) {
        return Components(GetSpawned(prefab), list, appendList);
    }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    template <typename T>
    static std::vector<T*> Components(const std::vector<engine::GameObject*>& objects, std::vector<T*>* list,
                                      bool appendList) {
        std::vector<T*> out;
        if (list && appendList) {
            out = *list;
        }
        for (engine::GameObject* o : objects) {
            if (T* c = o ? o->GetComponent<T>() : nullptr) {
                out.push_back(c);
            }
        }
        if (list) {
            *list = out;
        }
        return out;
    }

    struct Spawned {
        engine::Ref<engine::GameObject> object;
        std::string prefab;
    };
    static GenericObjectPool& Pool();
    static engine::GameObject* MakeCopy(const std::string& prefab, engine::Transform* parent, bool inactive);
    static void Place(engine::GameObject* obj, engine::Transform* parent, engine::Vector3 position,
                      engine::Vector3 rotation);

    static inline engine::Ref<GenericObjectPool> _instance;
    static inline std::vector<engine::GameObject*> tempList;

    std::map<std::string, std::vector<engine::Ref<engine::GameObject>>> pooledObjects;
    std::map<std::uint64_t, Spawned> spawnedObjects;  // by instance id, so a freed copy never aliases
    bool startupPoolsCreated = false;
};

}  // namespace game
