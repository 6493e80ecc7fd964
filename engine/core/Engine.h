#pragma once

#include <array>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/FrameSystem.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/io/MainThreadDispatcher.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"

namespace engine {

class Component;
class GameObject;
class Transform;
template <typename T>
T* ComponentCast(Component* c);

// The player loop and the object world: scenes by name, templates by name, deferred destroys, the
// frame clock, the routine runner and the frame systems of the other engine modules. One engine exists
// at a time (Current); the window and the tests each make their own with their own clock.
//
// A frame runs: input, worker results (the closures posted to the main-thread dispatcher before the
// frame began), fixed steps (FixedUpdate then the systems' fixed step: physics and contacts), Start of
// new components, Update, routines, animation systems (tweens, animators), LateUpdate, rendering,
// end-of-frame routines, deferred destroys, then a requested scene load.
class Engine {
public:
    using SceneBuilder = std::function<void(Scene&)>;
    using TemplateBuilder = std::function<GameObject*(Transform* parent)>;
    using ErrorHandler = std::function<void(const std::string& where, std::exception_ptr error)>;

    explicit Engine(Clock& clock);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine that exists now, or null.
    static Engine* Current();
    // The engine that exists now; throws std::logic_error when there is none.
    static Engine& Get();

    Time& time() { return time_; }
    const Clock& clock() const { return clock_; }
    RoutineRunner& routines() { return routines_; }
    // Where workers post results for the main thread; pumped once a frame, right after input.
    MainThreadDispatcher& dispatcher() { return *dispatcher_; }
    // For a worker to keep: posting stays safe after the engine has gone (nothing runs then).
    std::shared_ptr<MainThreadDispatcher> dispatcherHandle() const { return dispatcher_; }

    // Where a failing callback, routine or system is reported; the loop goes on after it.
    void SetErrorHandler(ErrorHandler handler);
    void ReportError(const std::string& where, std::exception_ptr error);

    // Scenes.
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const;
    // Unloads the active scene (objects kept across loads stay) and builds the named one. Inside a
    // frame the load happens at the frame's end; outside it happens at once. False for an unknown name.
    bool LoadScene(const std::string& name);
    Scene& activeScene() { return *active_; }
    Scene& persistentScene() { return *persistent_; }
    void DontDestroyOnLoad(GameObject* object);
    Event<const std::string&> sceneLoaded;
    Event<const std::string&> sceneUnloaded;

    // Templates: named builders of object trees (what an editor would call prefabs).
    void RegisterTemplate(const std::string& name, TemplateBuilder builder);
    bool HasTemplate(const std::string& name) const;
    // Builds the template under parent; Awake and OnEnable run once the whole tree is built. Null (and
    // a reported error) for an unknown name or a failing builder.
    GameObject* Instantiate(const std::string& name, Transform* parent = nullptr);
    // Runs fn with activation deferred: objects it creates wake only after it returns, so builders can
    // set fields before Awake.
    void Build(const std::function<void()>& fn);

    // Destroys at the end of the frame, or once delay seconds of game time have passed; called outside
    // a frame, at the end of the next one. Never at once, so the object stays whole for its caller.
    void Destroy(GameObject* object, float delay = 0.f);
    void Destroy(Component* component, float delay = 0.f);
    void DestroyImmediate(GameObject* object);

    // Frame systems of the other modules, made on first use with (Engine&).
    template <typename T>
    T& GetSystem() {
        if (FrameSystem* found = FindSystemByKey(&system_key<T>)) {
            return static_cast<T&>(*found);
        }
        auto owned = std::make_unique<T>(*this);
        T& ref = *owned;
        AddSystem(&system_key<T>, std::move(owned));
        return ref;
    }
    template <typename T>
    T* FindSystem() const {
        return static_cast<T*>(FindSystemByKey(&system_key<T>));
    }

    // One frame, timed by the clock.
    void StepFrame();
    bool inFrame() const { return inFrame_; }

    // Application events, sent to every live component.
    void SendApplicationFocus(bool focus);
    void SendApplicationPause(bool pause);
    // Sends OnApplicationQuit once and marks the run as quitting; the host loop ends after the frame.
    void Quit();
    bool isQuitting() const { return quitting_; }
    // The engine is being destroyed: its objects are going and no new ones should be made.
    bool tearingDown() const { return tearingDown_; }
    // Grows whenever an object's layer changes, so a system that mirrors layers knows when to look.
    std::uint64_t layerChanges() const { return layerChanges_; }
    // Objects changed since the last drawing walk carry this value (GameObject::changeEpoch); the
    // renderer moves it on after each walk, so a walk can tell what changed since it last looked.
    std::uint32_t changeEpoch() const { return changeEpoch_; }
    void NextChangeEpoch() { ++changeEpoch_; }

    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Component* c : components_) {
            if (!c) {
                continue;
            }
            if (auto* t = ComponentCast<T>(c); t && Usable(c, includeInactive)) {
                return t;
            }
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Component* c : components_) {
            if (!c) {
                continue;
            }
            if (auto* t = ComponentCast<T>(c); t && Usable(c, includeInactive)) {
                out.push_back(t);
            }
        }
        return out;
    }

    // Internal: used by GameObject and Component.
    void RegisterComponent(Component* component);
    void UnregisterComponent(Component* component);
    void QueueStart(Component* component);
    bool deferringActivation() const { return deferDepth_ > 0; }
    void DeferActivation(GameObject* object);
    void NoteLayerChange() { ++layerChanges_; }
    // Runs a component callback, reporting an exception instead of letting it out.
    template <typename F>
    void Call(Component* component, const char* what, F&& fn);

private:
    struct PendingDestroy {
        Ref<Object> target;
        GameObject* object = nullptr;  // valid while target is alive
        Component* component = nullptr;
        double due = 0.0;
    };

    // One address per system class: its key among the systems, found without comparing type names
    // (the systems' fronts, as Input::Get, are asked many times a frame).
    template <typename T>
    static constexpr char system_key = 0;
    FrameSystem* FindSystemByKey(const void* key) const {
        for (const auto& [k, system] : systemsByKey_) {
            if (k == key) {
                return system;
            }
        }
        return nullptr;
    }
    void AddSystem(const void* key, std::unique_ptr<FrameSystem> system);
    static bool Usable(const Component* c, bool includeInactive);
    void RunStarts();
    void RunFixedSteps();
    // The frame callbacks that have a list of the components whose class overrides them.
    enum FrameList : std::size_t { kUpdateList, kFixedUpdateList, kLateUpdateList, kFrameListCount };
    void ForEachComponent(FrameList list, const char* what, void (Component::*callback)());
    // Components whose class overrides the application callback, in creation order.
    template <typename F>
    void ForEachWithCallback(std::uint32_t callback, F&& fn);
    void ApplyDestroys(bool all);
    void DestroyNow(GameObject* object);
    void DestroyComponentNow(Component* component);
    void UnloadScene(Scene& scene);
    void DoLoadScene(const std::string& name);
    void FlushDeferred();
    template <typename F>
    void ForSystems(const char* what, F&& fn);

    Clock& clock_;
    Time time_;
    RoutineRunner routines_;
    ErrorHandler onError_;
    std::shared_ptr<MainThreadDispatcher> dispatcher_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> active_;
    std::map<std::string, SceneBuilder> sceneBuilders_;
    std::map<std::string, TemplateBuilder> templates_;
    std::string pendingScene_;
    std::vector<Component*> components_;  // creation order; null slots compacted after each frame
    // Per frame callback, the components whose class has it, in creation order; null slots likewise.
    std::array<std::vector<Component*>, kFrameListCount> frameLists_;
    bool componentsDirty_ = false;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<PendingDestroy> pendingDestroy_;
    std::vector<std::unique_ptr<FrameSystem>> systems_;  // sorted by priority
    std::vector<std::pair<const void*, FrameSystem*>> systemsByKey_;
    int deferDepth_ = 0;
    std::vector<Ref<GameObject>> deferred_;
    bool inFrame_ = false;
    bool quitting_ = false;
    bool tearingDown_ = false;
    std::uint64_t layerChanges_ = 0;
    std::uint32_t changeEpoch_ = 1;
};

}  // namespace engine

#include "engine/core/Component.h"

namespace engine {
template <typename F>
void Engine::Call(Component* component, const char* what, F&& fn) {
    try {
        fn();
    } catch (...) {
        std::string where = what;
        if (component && component->gameObject()) {
            where += " on " + component->name();
        }
        ReportError(where, std::current_exception());
    }
}
}  // namespace engine
