#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

namespace singleton_detail {
enum class ConsoleLevel { Log, Warning, Error };
// The engine console, not the framework's tagged log: singletons are found before logging is set up.
void Console(ConsoleLevel level, std::string_view message);
// "game::CountDown" for typeid(game::CountDown).
std::string FullTypeName(const std::type_info& type);
}  // namespace singleton_detail

// Base of components that exist once per game, reached through T::Instance(). An object of type T found
// in the scene is used (and ends with its scene); when there is none, Instance makes one on an object
// kept across scene loads.
//
// An instance destroyed with its scene is simply forgotten: the next Instance finds or makes another.
// Only a real quit of the run (Engine::Quit, which sends OnApplicationQuit) stops it: from then on
// Instance still returns a live instance but never finds or makes a new one, so nothing is created
// while the application shuts down.
//
// Derived classes overriding OnDestroy must call Singleton<T>::OnDestroy(). Main thread only.
template <typename T>
class Singleton : public engine::Component {
public:
    // The instance; null (with a warning on the console) when none is alive and the run is quitting.
    static T* Instance() {
        std::lock_guard<std::recursive_mutex> guard(lock_);
        // A live instance still serves during the quit callbacks; none is made after a quit.
        if (T* current = instance_.get(); current && !current->gameObject()->destroyed()) {
            return current;
        }
        if (applicationIsQuitting()) {
            singleton_detail::Console(singleton_detail::ConsoleLevel::Warning,
                                      "[SINGLETON] Instance '" + TypeName() +
                                          "' already destroyed on application quit. Won't create again - "
                                          "returning null.");
            instance_.reset();
            return nullptr;
        }
        engine::Engine& engine = engine::Engine::Get();
        std::vector<T*> found = engine.FindObjectsOfType<T>();
        std::erase_if(found, [](T* t) { return t->gameObject()->destroyed(); });  // going at the frame's end
        instance_ = found.empty() ? nullptr : found.front();
        if (found.size() > 1) {
            singleton_detail::Console(singleton_detail::ConsoleLevel::Error,
                                      "[SINGLETON] Something went really wrong  - there should never be more "
                                      "than 1 singleton! Reopening the scene might fix it.");
        } else if (found.empty()) {
            engine::GameObject* object = engine::GameObject::Create("[SINGLETON] " + TypeName());
            instance_ = object->AddComponent<T>();
            engine.DontDestroyOnLoad(object);
            singleton_detail::Console(singleton_detail::ConsoleLevel::Log,
                                      "[SINGLETON] An instance of " + TypeName() +
                                          " is needed in the scene, so '" + object->name() +
                                          " (engine::GameObject)' was created with DontDestroyOnLoad.");
        } else {
            singleton_detail::Console(
                singleton_detail::ConsoleLevel::Log,
                "[SINGLETON] Using instance already created: " + found.front()->gameObject()->name());
        }
        return instance_.get();
    }

    // True once the run has really begun to quit (or there is no engine to make objects in).
    static bool applicationIsQuitting() {
        const engine::Engine* engine = engine::Engine::Current();
        // A teardown without a quit counts too: an object made now would be freed with the rest.
        return engine == nullptr || engine->isQuitting() || engine->tearingDown();
    }

protected:
    Singleton() = default;

    void OnDestroy() override {
        std::lock_guard<std::recursive_mutex> guard(lock_);
        if (instance_.get() == static_cast<engine::Component*>(this)) {
            instance_.reset();
        }
    }

private:
    static std::string TypeName() { return singleton_detail::FullTypeName(typeid(T)); }

    // Recursive: a T made by Instance may reach Instance again from its Awake.
    static inline std::recursive_mutex lock_;
    static inline engine::Ref<T> instance_;
};

}  // namespace game
