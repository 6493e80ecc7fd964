/*
 * Keeps a list of the copies made for each template name and reuses them by their active flag.
 * Awake has to run before the first request, since it fills the table in which NewObject looks
 * names up. GetObject scans the list for an inactive copy and falls back to NewObject. Release
 * only switches a copy off; the copy stays in its list all the while.
 */
#include "game/services/pool/ObjectPoolDicManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "game/framework/log/LogConsole.h"

namespace game {

using engine::GameObject;

void ObjectPoolDicManager::Awake() {
    myTransform_ = transform();
    for (const auto& name : objects) {
        if (!name.empty()) {
            dicObjects[name] = name;
        }
    }
}

GameObject* ObjectPoolDicManager::NewObject(const std::string& name) {
    auto it = dicObjects.find(name);
    if (it == dicObjects.end()) {
        LogConsole::Error("No has item : " + name);
        return nullptr;
    }
    GameObject* copy = engine::Engine::Get().Instantiate(it->second, nullptr);
    if (!copy) {
        return nullptr;
    }
    copy->setName(name + "(Clone)");
    auto& list = pool[name];
    // Copies that no longer exist are dropped here, just before the list grows, so dead Refs do
    // not pile up.
    std::erase_if(list, [](const engine::Ref<GameObject>& r) { return !r; });
    list.emplace_back(copy);
    return copy;
}

GameObject* ObjectPoolDicManager::GetObject(const std::string& name) {
    GameObject* result = nullptr;
    if (auto it = pool.find(name); it != pool.end()) {
        for (auto& r : it->second) {
            GameObject* o = r.get();
            if (o && !o->destroyed() && !o->activeSelf()) {
                result = o;
                break;
            }
        }
    }
    if (!result) {
        result = NewObject(name);
    }
    if (result) {
        result->SetActive(true);
    }
    return result;
}

bool ObjectPoolDicManager::HasObject(const std::string& name) const {
    return dicObjects.contains(name);
}

void ObjectPoolDicManager::Release(GameObject* obj) {
    if (!obj) {
        return;
    }
    const std::string& full = obj->name();
    // "Ball(Clone)" gives the key "Ball"; without a bracket, find returns npos and the whole name
    // is the key.
    const std::string key = full.substr(0, full.find('('));
    if (auto it = pool.find(key); it != pool.end()) {
        const bool held = std::any_of(it->second.begin(), it->second.end(),
                                      [obj](const engine::Ref<GameObject>& r) { return r.get() == obj; });
        if (!held) {
            LogConsole::Error("No has item : " + full);
        }
    }
    // Reached even for a copy that is not in the list: the check above only logs.
    obj->SetActive(false);
}

std::size_t ObjectPoolDicManager::CopyCount(const std::string& name) const {
    auto it = pool.find(name);
    if (it == pool.end()) {
        return 0;
    }
    return static_cast<std::size_t>(std::count_if(it->second.begin(), it->second.end(),
                                                  [](const engine::Ref<GameObject>& r) { return bool(r); }));
}

void ObjectPoolDicManager::ReportMissingComponent(const std::string& name) const {
    LogConsole::Error(name + " Component is NULL!");
}

}  // namespace game
