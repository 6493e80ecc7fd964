/*
 * Builds the scene tree and keeps active state, component kinds and change marks consistent along
 * it. Create links a new object under a parent or a scene, then RefreshActive carries the active
 * state down the branch and runs the component callbacks, unless the engine is deferring
 * activation. Kinds and change marks travel the other way, up through parent_, and both walks stop
 * early, so an object that gains a parent has to report them again.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
// Splits at the first slash: "ui/panel/ok" compares roots with "ui" and hands "panel/ok" to
// Transform::Find. A matching root without that path does not end the search, as a later root may
// share its name.
GameObject* FindIn(const std::vector<std::unique_ptr<GameObject>>& roots, std::string_view nameOrPath) {
    const auto slash = nameOrPath.find('/');
    const std::string_view head = nameOrPath.substr(0, slash);
    for (const auto& root : roots) {
        if (root->destroyed() || root->name() != head) {
            continue;
        }
        if (slash == std::string_view::npos) {
            return root.get();
        }
        if (Transform* t = root->transform()->Find(nameOrPath.substr(slash + 1))) {
            return t->gameObject();
        }
    }
    return nullptr;
}

// Depth first, an object before its children. An inactive object hides its whole branch, even
// children whose own flag is on.
GameObject* FindTagIn(const GameObject& object, std::string_view tag) {
    if (object.destroyed() || !object.activeInHierarchy()) {
        return nullptr;
    }
    if (object.CompareTag(tag)) {
        return const_cast<GameObject*>(&object);
    }
    for (const auto& child : object.children()) {
        if (GameObject* found = FindTagIn(*child, tag)) {
            return found;
        }
    }
    return nullptr;
}
}  // namespace

GameObject::GameObject(std::string name, Scene* scene) : name_(std::move(name)), scene_(scene) {}

GameObject::~GameObject() {
    // Marked dead before the teardown, so destructors run below already see alive() as false.
    // Children go while this object's components still exist.
    MarkDead();
    children_.clear();
    components_.clear();
}

GameObject* GameObject::Create(std::string name, Transform* parent, TransformKind kind) {
    Engine& engine = Engine::Get();
    Scene* scene = parent ? parent->gameObject()->scene_ : &engine.activeScene();
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name), scene));
    GameObject* raw = owned.get();
    // The object is still inactive here, so Attach registers the transform without waking it;
    // RefreshActive does that once the object is linked.
    if (kind == TransformKind::Rect) {
        raw->transform_ = raw->AddComponent<RectTransform>();
    } else {
        raw->transform_ = raw->AddComponent<Transform>();
    }
    if (parent) {
        raw->parent_ = parent->gameObject();
        raw->parent_->children_.push_back(std::move(owned));
        // The transform's kinds were noted while parent_ was null, so they have to be passed up
        // now.
        raw->parent_->NoteKindsBelow(raw->subtreeKinds_);
    } else {
        scene->AddRoot(std::move(owned));
    }
    // Marked whole from here up: its transform marked it before it had a parent.
    raw->changeEpoch_ = 0;
    raw->NoteChange();
    if (engine.deferringActivation()) {
        engine.DeferActivation(raw);
    } else {
        raw->RefreshActive(parent ? parent->gameObject()->activeInHierarchy_ : true);
    }
    return raw;
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    Engine& engine = Engine::Get();
    // The active scene is searched first and wins over a persistent root of the same name.
    if (GameObject* g = FindIn(engine.activeScene().roots(), nameOrPath)) {
        return g;
    }
    return FindIn(engine.persistentScene().roots(), nameOrPath);
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    Engine& engine = Engine::Get();
    for (Scene* scene : {&engine.activeScene(), &engine.persistentScene()}) {
        for (const auto& root : scene->roots()) {
            if (GameObject* g = FindTagIn(*root, tag)) {
                return g;
            }
        }
    }
    return nullptr;
}

void GameObject::setLayer(int layer) {
    if (layer == layer_) {
        return;
    }
    layer_ = layer;
    if (Engine* engine = Engine::Current()) {
        engine->NoteLayerChange();
    }
}

void GameObject::NoteChange() {
    const Engine* engine = Engine::Current();
    if (!engine) {
        return;
    }
    // An object marked in this epoch has every one above it marked too, so the walk up stops there.
    const std::uint32_t epoch = engine->changeEpoch();
    for (GameObject* o = this; o && o->changeEpoch_ != epoch; o = o->parent_) {
        o->changeEpoch_ = epoch;
    }
}

void GameObject::NoteKindsBelow(std::uint32_t kinds) {
    // An object holds every kind below it, so the walk up stops at the first that has them all.
    for (GameObject* o = this; o && (o->subtreeKinds_ & kinds) != kinds; o = o->parent_) {
        o->subtreeKinds_ |= kinds;
    }
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->gameObject_ = this;
    // Stored before any callback runs, so Awake can already find the component through its object.
    components_.push_back(std::move(component));
    componentKinds_ |= c->kinds_;
    NoteKindsBelow(c->kinds_);
    NoteChange();
    if (c->callbacks_ & component_callback::kContact) {
        contactReceivers_.push_back(c);
    }
    Engine& engine = Engine::Get();
    engine.RegisterComponent(c);
    if (activeInHierarchy_) {
        c->awoken_ = true;
        engine.Call(c, "Awake", [c] { c->Awake(); });
        // Awake may have disabled or destroyed the component or deactivated the object, so all
        // three are tested again.
        if (c->enabled_ && !c->destroyed_ && activeInHierarchy_) {
            c->enableCalled_ = true;
            engine.Call(c, "OnEnable", [c] { c->OnEnable(); });
            engine.QueueStart(c);
        }
    }
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    NoteChange();
    Engine& engine = Engine::Get();
    // Only an inactive object waits for the build to end; switching off an active one still runs
    // OnDisable now.
    if (engine.deferringActivation() && !activeInHierarchy_) {
        return;  // woken when the build ends
    }
    RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::RefreshActive(bool parentActive) {
    const bool now = parentActive && activeSelf_ && alive();
    if (now == activeInHierarchy_) {
        // Children may still differ when this object was just placed under a new parent.
        for (std::size_t i = 0; i < children_.size(); ++i) {
            children_[i]->RefreshActive(now);
        }
        return;
    }
    // Written before the callbacks, so they read the new state and a nested SetActive compares
    // against it.
    activeInHierarchy_ = now;
    Engine& engine = Engine::Get();
    // Index loops: a callback may add components or children.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->destroyed_) {
            continue;
        }
        if (now) {
            if (!c->awoken_) {
                c->awoken_ = true;
                engine.Call(c, "Awake", [c] { c->Awake(); });
            }
            // Read again because Awake may have deactivated this object, which leaves the local
            // flag out of date.
            if (c->enabled_ && !c->enableCalled_ && activeInHierarchy_) {
                c->enableCalled_ = true;
                engine.Call(c, "OnEnable", [c] { c->OnEnable(); });
                engine.QueueStart(c);
            }
        } else {
            // OnDisable answers an earlier OnEnable, so a component that was never enabled skips
            // it, yet its routines are stopped all the same.
            if (c->enableCalled_) {
                c->enableCalled_ = false;
                engine.Call(c, "OnDisable", [c] { c->OnDisable(); });
            }
            engine.routines().StopAll(c);
        }
    }
    for (std::size_t i = 0; i < children_.size(); ++i) {
        // Passes the member, not the local flag, since a callback may have changed the state
        // meanwhile.
        children_[i]->RefreshActive(activeInHierarchy_);
    }
}

void GameObject::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& child : children_) {
        child->SetSceneRecursive(scene);
    }
}

}  // namespace engine
