/*
 * Drives the player loop and owns the two scenes, the named builders and the frame systems.
 * StepFrame calls systems and component callbacks in a fixed order, and code that runs inside it
 * mostly queues work (starts, destroys, a scene load) for a later point of the frame. Components
 * register themselves in flat lists, where a leaving one only nulls its slot; the slots are closed
 * up at the end of StepFrame, when no walk is under way. Scene and template builders run through
 * Build, which holds back activation until the outermost one ends. User callbacks go through Call
 * or ForSystems, so an exception reaches ReportError and the loop goes on.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "engine/core/Component.h"
#include "engine/core/ExceptionText.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
Engine* current = nullptr;

void PrintError(const std::string& where, std::exception_ptr error) {
    std::fprintf(stderr, "[engine] %s: %s\n", where.c_str(), ExceptionText(error).c_str());
}

// Parents come before their children in out. The pointers own nothing, so they hold only until the
// subtree is freed.
void CollectSubtree(GameObject* object, std::vector<GameObject*>& out) {
    out.push_back(object);
    for (const auto& child : object->children()) {
        CollectSubtree(child.get(), out);
    }
}
}  // namespace

// time_ is declared before routines_, which takes a reference to it, and onError_ before the
// dispatcher, whose callback reports through it. Keep that member order in the header.
Engine::Engine(Clock& clock)
    : clock_(clock),
      routines_(time_),
      onError_(PrintError),
      dispatcher_(std::make_shared<MainThreadDispatcher>([this](const std::string& message) {
          ReportError("main-thread dispatcher", std::make_exception_ptr(std::runtime_error(message)));
      })),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad")),
      active_(std::make_unique<Scene>("Untitled")) {
    // Throwing from the constructor means the destructor does not run, so current still points to
    // the first engine.
    if (current) {
        throw std::logic_error("an engine already exists");
    }
    current = this;
    routines_.SetErrorHandler(
        [this](const std::string& where, std::exception_ptr e) { ReportError(where, e); });
}

Engine::~Engine() {
    // Set before any callback runs, so code called during the unloads can see that the engine is
    // going.
    tearingDown_ = true;
    ForSystems("OnSceneUnloading", [](FrameSystem& s) { s.OnSceneUnloading(); });
    UnloadScene(*active_);
    UnloadScene(*persistent_);
    active_.reset();
    persistent_.reset();
    // Systems go after both scenes, because OnDisable and OnDestroy callbacks run by UnloadScene
    // may still ask for them. For the same reason current is cleared last.
    systems_.clear();
    systemsByKey_.clear();
    current = nullptr;
}

Engine* Engine::Current() {
    return current;
}

Engine& Engine::Get() {
    if (!current) {
        throw std::logic_error("no engine exists");
    }
    return *current;
}

void Engine::SetErrorHandler(ErrorHandler handler) {
    // An empty handler brings back printing to stderr, so onError_ can be called without a check.
    onError_ = handler ? std::move(handler) : PrintError;
}

void Engine::ReportError(const std::string& where, std::exception_ptr error) {
    try {
        onError_(where, error);
    } catch (...) {
        // A throwing handler is reported by PrintError directly; going through onError_ again
        // could throw without end.
        PrintError("error handler", std::current_exception());
    }
}

// ---- scenes -------------------------------------------------------------------------------------

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) {
    // Registering a name again replaces its builder.
    sceneBuilders_[name] = std::move(builder);
}

bool Engine::HasScene(const std::string& name) const {
    return sceneBuilders_.count(name) != 0;
}

// True means the name is known, not that the scene was built: the load may still be waiting, and a
// builder that throws is only reported by Build.
bool Engine::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        ReportError("LoadScene",
                    std::make_exception_ptr(std::invalid_argument("unknown scene \"" + name + "\"")));
        return false;
    }
    if (inFrame_) {
        // There is one slot, so the last request of a frame wins: LoadScene("A") then
        // LoadScene("B") loads only B.
        pendingScene_ = name;
    } else {
        DoLoadScene(name);
    }
    return true;
}

void Engine::DoLoadScene(const std::string& name) {
    ForSystems("OnSceneUnloading", [](FrameSystem& s) { s.OnSceneUnloading(); });
    const std::string old = active_->name();
    UnloadScene(*active_);
    // Listeners run while active_ is still the old scene, already emptied of the roots it had.
    sceneUnloaded(old);
    active_ = std::make_unique<Scene>(name);
    // A copy, so the builder may register its own scene name again without destroying the function
    // that is running.
    auto builder = sceneBuilders_.at(name);
    Build([&] { builder(*active_); });
    // Sent even when the builder threw, since Build does not let the exception out.
    sceneLoaded(name);
}

void Engine::UnloadScene(Scene& scene) {
    // DestroyNow takes each root out of the scene's own list, so the walk needs a copy.
    std::vector<GameObject*> roots;
    for (const auto& r : scene.roots()) {
        roots.push_back(r.get());
    }
    for (GameObject* r : roots) {
        DestroyNow(r);
    }
}

void Engine::DontDestroyOnLoad(GameObject* object) {
    if (!object || object->destroyed()) {
        return;
    }
    // A scene holds only roots, so a child has to leave its parent before its ownership can move
    // between scenes.
    if (object->parent()) {
        object->transform()->SetParent(nullptr, true);
    }
    if (object->scene() == persistent_.get()) {
        return;
    }
    auto owned = object->scene()->DetachRoot(object);
    if (owned) {
        persistent_->AddRoot(std::move(owned));
    }
}

// ---- templates ----------------------------------------------------------------------------------

void Engine::RegisterTemplate(const std::string& name, TemplateBuilder builder) {
    templates_[name] = std::move(builder);
}

bool Engine::HasTemplate(const std::string& name) const {
    return templates_.count(name) != 0;
}

GameObject* Engine::Instantiate(const std::string& name, Transform* parent) {
    auto it = templates_.find(name);
    if (it == templates_.end()) {
        ReportError("Instantiate",
                    std::make_exception_ptr(std::invalid_argument("unknown template \"" + name + "\"")));
        return nullptr;
    }
    // Stays null if the builder throws, because Build catches the exception before result is
    // assigned.
    GameObject* result = nullptr;
    auto builder = it->second;  // the builder may register templates itself
    Build([&] { result = builder(parent); });
    return result;
}

// Calls nest, and only the outermost one wakes objects. A scene builder that calls Instantiate
// takes the depth 1, 2, 1, 0, and the flush comes at 0, so an object instantiated there has not
// woken when Instantiate returns. After a throw the depth still falls, and objects created before
// it still wake.
void Engine::Build(const std::function<void()>& fn) {
    ++deferDepth_;
    try {
        fn();
    } catch (...) {
        ReportError("build", std::current_exception());
    }
    if (--deferDepth_ == 0) {
        FlushDeferred();
    }
}

void Engine::DeferActivation(GameObject* object) {
    deferred_.emplace_back(object);
}

void Engine::FlushDeferred() {
    // Waking an object can run a Build that defers and flushes its own objects, so this walk works
    // on a list of its own.
    auto list = std::move(deferred_);
    deferred_.clear();
    for (auto& ref : list) {
        GameObject* go = ref.get();
        // The object may have died since it was queued, or become active through an earlier entry.
        // A root counts as having an active parent.
        if (go && !go->activeInHierarchy()) {
            go->RefreshActive(go->parent() ? go->parent()->activeInHierarchy() : true);
        }
    }
}

// ---- destroy ------------------------------------------------------------------------------------

// Never at once, outside a frame too: the caller (and whoever called it) may still be using the
// object, or walking the list that holds it.
void Engine::Destroy(GameObject* object, float delay) {
    if (!object || !object->alive()) {
        return;
    }
    // A negative delay counts as zero. With time at 12.0 and a delay of 0.5 the entry falls due at
    // 12.5. The same object may be queued twice: the later entry finds its target dead and is
    // dropped.
    pendingDestroy_.push_back({Ref<Object>(object), object, nullptr, time_.time() + std::max(0.f, delay)});
}

void Engine::Destroy(Component* component, float delay) {
    // A request for a Transform is ignored without a report.
    if (!component || !component->alive() || ComponentCast<Transform>(component)) {
        return;
    }
    pendingDestroy_.push_back(
        {Ref<Object>(component), nullptr, component, time_.time() + std::max(0.f, delay)});
}

// Frees the object before returning, so the caller's pointer is no longer valid afterwards.
void Engine::DestroyImmediate(GameObject* object) {
    if (object && object->alive()) {
        DestroyNow(object);
    }
}

// With all set, delays are ignored. The cap of 8 rounds keeps callbacks that go on destroying from
// holding up the frame: in a chain of ten objects, each destroying the next in OnDestroy, eight go
// now and two in the next frame.
void Engine::ApplyDestroys(bool all) {
    // Destroy callbacks may ask for more destroys; those due now run in this frame too.
    for (int round = 0; round < 8 && !pendingDestroy_.empty(); ++round) {
        std::vector<PendingDestroy> due;
        std::vector<PendingDestroy> later;
        for (auto& p : pendingDestroy_) {
            if (!p.target) {
                continue;
            }
            (all || p.due <= time_.time() + 1e-9 ? due : later).push_back(std::move(p));
        }
        // Put back before any callback runs, so destroys requested by callbacks join this list and
        // are looked at in the next round.
        pendingDestroy_ = std::move(later);
        if (due.empty()) {
            break;
        }
        for (auto& p : due) {
            // An earlier entry of this batch may have taken the target with it, as when a parent
            // and its child are both due. The raw pointers may be used only while target is alive.
            if (!p.target) {
                continue;
            }
            if (p.object) {
                DestroyNow(p.object);
            } else {
                DestroyComponentNow(p.component);
            }
        }
    }
}

// Works in passes over the whole subtree: mark, disable, OnDestroy, mark dead, free. So the
// OnDisable calls come before the first OnDestroy, and no part of the tree is freed while these
// callbacks run.
void Engine::DestroyNow(GameObject* object) {
    if (!object->alive()) {
        return;
    }
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    for (GameObject* g : subtree) {
        g->destroyRequested_ = true;
    }
    for (GameObject* g : subtree) {
        // Walks by index and reads the size each turn, because a callback may add a component and
        // move the vector's storage.
        for (std::size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            routines_.StopAll(c);
            if (c->enableCalled_) {
                // Cleared before the call, so a nested destroy or disable that checks the flag
                // does not send OnDisable twice.
                c->enableCalled_ = false;
                Call(c, "OnDisable", [c] { c->OnDisable(); });
            }
        }
        g->activeInHierarchy_ = false;
    }
    for (GameObject* g : subtree) {
        for (std::size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            // A component that never woke gets no OnDestroy.
            if (c->awoken_ && !c->destroyed_) {
                Call(c, "OnDestroy", [c] { c->OnDestroy(); });
            }
            c->destroyed_ = true;
            // Stopped a second time because OnDisable or OnDestroy may have started new routines.
            routines_.StopAll(c);
        }
    }
    for (GameObject* g : subtree) {
        for (auto& c : g->components_) {
            c->MarkDead();
        }
        g->MarkDead();
    }
    // Release ownership: the destructor frees the whole subtree.
    if (GameObject* parent = object->parent_) {
        parent->NoteChange();
        auto& siblings = parent->children_;
        auto it = std::find_if(siblings.begin(), siblings.end(),
                               [object](const auto& c) { return c.get() == object; });
        if (it != siblings.end()) {
            // Moved out first, so the subtree is freed when owned leaves scope, after the sibling
            // list is whole again.
            auto owned = std::move(*it);
            siblings.erase(it);
        }
    } else if (object->scene_) {
        auto owned = object->scene_->DetachRoot(object);
    }
}

void Engine::DestroyComponentNow(Component* c) {
    GameObject* g = c->gameObject_;
    if (!g || c->destroyed_) {
        return;
    }
    routines_.StopAll(c);
    if (c->enableCalled_) {
        c->enableCalled_ = false;
        Call(c, "OnDisable", [c] { c->OnDisable(); });
    }
    if (c->awoken_) {
        Call(c, "OnDestroy", [c] { c->OnDestroy(); });
    }
    c->destroyed_ = true;
    c->MarkDead();
    g->NoteChange();
    // This list holds plain pointers, so the component must leave it before it is freed.
    std::erase(g->contactReceivers_, c);
    auto it = std::find_if(g->components_.begin(), g->components_.end(),
                           [c](const auto& p) { return p.get() == c; });
    if (it != g->components_.end()) {
        auto owned = std::move(*it);
        g->components_.erase(it);
        // Kinds are merged bits that components may share, so they are rebuilt from those left.
        // With kinds 1 and 3, removing the 1 must leave 3; clearing its bit would give 2.
        g->componentKinds_ = 0;
        for (const auto& left : g->components_) {
            g->componentKinds_ |= left->kinds();
        }
    }
}

// ---- systems ------------------------------------------------------------------------------------

void Engine::AddSystem(const void* key, std::unique_ptr<FrameSystem> system) {
    FrameSystem* raw = system.get();
    systemsByKey_.emplace_back(key, raw);
    // Inserts after systems of equal priority, so those run in the order they were added: into 0,
    // 10, 10 a new 10 goes last and a 5 goes second.
    auto pos = std::upper_bound(systems_.begin(), systems_.end(), raw->Priority(),
                                [](int p, const auto& s) { return p < s->Priority(); });
    systems_.insert(pos, std::move(system));
}

template <typename F>
void Engine::ForSystems(const char* what, F&& fn) {
    // By index, since a callback may create a system through GetSystem and make the vector
    // reallocate.
    for (std::size_t i = 0; i < systems_.size(); ++i) {
        try {
            fn(*systems_[i]);
        } catch (...) {
            ReportError(what, std::current_exception());
        }
    }
}

// ---- components ---------------------------------------------------------------------------------

void Engine::RegisterComponent(Component* component) {
    // Must stay in the order of the FrameList enum, as the same index picks both the callback bit
    // and the list.
    static constexpr std::array<std::uint32_t, kFrameListCount> kFrameListCallbacks{
        component_callback::kUpdate, component_callback::kFixedUpdate, component_callback::kLateUpdate};
    component->slot_ = components_.size();
    components_.push_back(component);
    for (std::size_t i = 0; i < kFrameListCount; ++i) {
        if (component->callbacks_ & kFrameListCallbacks[i]) {
            component->frameSlots_[i] = static_cast<std::uint32_t>(frameLists_[i].size());
            frameLists_[i].push_back(component);
        }
    }
}

void Engine::UnregisterComponent(Component* component) {
    // The slot is nulled, not erased, so walks in progress keep their indexes. The comparison
    // guards against a slot that does not belong to this component.
    if (component->slot_ < components_.size() && components_[component->slot_] == component) {
        components_[component->slot_] = nullptr;
        // Covers the frame lists too, since RegisterComponent puts their members in components_ as
        // well.
        componentsDirty_ = true;
    }
    for (std::size_t i = 0; i < kFrameListCount; ++i) {
        auto& list = frameLists_[i];
        const std::uint32_t slot = component->frameSlots_[i];
        if (slot < list.size() && list[slot] == component) {
            list[slot] = nullptr;
        }
    }
}

void Engine::QueueStart(Component* component) {
    if (!component->started_) {
        pendingStart_.emplace_back(component);
    }
}

bool Engine::Usable(const Component* c, bool includeInactive) {
    return c && !c->destroyed_ && (includeInactive || c->isActiveAndEnabled());
}

void Engine::RunStarts() {
    // A Start may queue further components, which start in the same call; the loop ends when a
    // pass queues nothing.
    while (!pendingStart_.empty()) {
        auto batch = std::move(pendingStart_);
        pendingStart_.clear();
        for (auto& ref : batch) {
            Component* c = ref.get();
            // A component that is inactive at its turn leaves the queue and needs another
            // QueueStart. One queued twice is stopped by started_, which is set before the call,
            // so a Start that throws is not run again.
            if (c && !c->started_ && c->isActiveAndEnabled()) {
                c->started_ = true;
                Call(c, "Start", [c] { c->Start(); });
            }
        }
    }
}

// Components added during the walk wait for the next one (they have not started anyway); one
// destroyed or switched off during it is skipped, as the flags say at its turn.
void Engine::ForEachComponent(FrameList list, const char* what, void (Component::*callback)()) {
    const std::vector<Component*>& items = frameLists_[list];
    const std::size_t count = items.size();
    // A screen at rest spends most of this walk waiting for each component and then its object to come
    // from memory: ask for them some turns ahead, so the waits overlap.
    constexpr std::size_t kAhead = 4;
    for (std::size_t i = 0; i < count; ++i) {
        // Two stages, because the object's address is read from the component. Component 20 is
        // requested at turn 12, its object at turn 16, and both are used at turn 20.
        if (i + 2 * kAhead < count) {
            __builtin_prefetch(items[i + 2 * kAhead]);
        }
        if (i + kAhead < count) {
            if (const Component* next = items[i + kAhead]) {
                __builtin_prefetch(next->gameObject_);
            }
        }
        Component* c = items[i];
        // Reads the flags directly at each turn, so changes made by earlier callbacks in this walk
        // count.
        if (c && c->started_ && c->enableCalled_ && !c->destroyed_ && c->gameObject_->activeInHierarchy_) {
            Call(c, what, [c, callback] { (c->*callback)(); });
        }
    }
}

void Engine::RunFixedSteps() {
    const int steps = time_.TakeFixedSteps();
    for (int i = 0; i < steps; ++i) {
        time_.AdvanceFixed();
        ForEachComponent(kFixedUpdateList, "FixedUpdate", &Component::FixedUpdate);
        // Read after FixedUpdate, so the systems get a step length changed there.
        const float dt = time_.fixedDeltaTime();
        ForSystems("fixed step", [dt](FrameSystem& s) { s.OnFixedStep(dt); });
    }
}

void Engine::StepFrame() {
    // While this is set, LoadScene only records the name, so the active scene is not replaced
    // under the callbacks below.
    inFrame_ = true;
    time_.BeginFrame(clock_.Now());
    ForSystems("input", [](FrameSystem& s) { s.OnInput(); });
    dispatcher_->Pump();
    // Components queued by input or posted results start before their first FixedUpdate; the
    // second RunStarts does the same before Update for those made during the fixed steps. One made
    // in Update starts next frame.
    RunStarts();
    RunFixedSteps();
    RunStarts();
    ForEachComponent(kUpdateList, "Update", &Component::Update);
    routines_.StepUpdate();
    ForSystems("animate", [](FrameSystem& s) { s.OnAnimate(); });
    ForEachComponent(kLateUpdateList, "LateUpdate", &Component::LateUpdate);
    ForSystems("render", [](FrameSystem& s) { s.OnRender(); });
    routines_.StepEndOfFrame();
    ForSystems("end of frame", [](FrameSystem& s) { s.OnEndOfFrame(); });
    ApplyDestroys(false);
    inFrame_ = false;
    if (!pendingScene_.empty()) {
        // Emptied before the load, so the request is not repeated next frame.
        const std::string name = std::exchange(pendingScene_, {});
        DoLoadScene(name);
    }
    // Comes after the scene load, so slots emptied by the unload are closed too. Slot numbers must
    // follow: A, null, B becomes A, B, and B's slot goes from 2 to 1.
    if (componentsDirty_) {
        std::erase(components_, nullptr);
        for (std::size_t i = 0; i < components_.size(); ++i) {
            components_[i]->slot_ = i;
        }
        for (std::size_t l = 0; l < kFrameListCount; ++l) {
            auto& list = frameLists_[l];
            std::erase(list, nullptr);
            for (std::size_t i = 0; i < list.size(); ++i) {
                list[i]->frameSlots_[l] = static_cast<std::uint32_t>(i);
            }
        }
        componentsDirty_ = false;
    }
}

// ---- application --------------------------------------------------------------------------------

template <typename F>
void Engine::ForEachWithCallback(std::uint32_t callback, F&& fn) {
    // The count is taken once, so components created by a callback do not get this event.
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (Component* c = components_[i]; c && (c->callbacks_ & callback) && c->isActiveAndEnabled()) {
            fn(c);
        }
    }
}

void Engine::SendApplicationFocus(bool focus) {
    ForEachWithCallback(component_callback::kApplicationFocus, [this, focus](Component* c) {
        Call(c, "OnApplicationFocus", [c, focus] { c->OnApplicationFocus(focus); });
    });
}

void Engine::SendApplicationPause(bool pause) {
    ForEachWithCallback(component_callback::kApplicationPause, [this, pause](Component* c) {
        Call(c, "OnApplicationPause", [c, pause] { c->OnApplicationPause(pause); });
    });
}

void Engine::Quit() {
    if (quitting_) {
        return;
    }
    // Set before the callbacks, so they see isQuitting as true and a nested Quit returns at once.
    quitting_ = true;
    ForEachWithCallback(component_callback::kApplicationQuit, [this](Component* c) {
        Call(c, "OnApplicationQuit", [c] { c->OnApplicationQuit(); });
    });
}

}  // namespace engine
