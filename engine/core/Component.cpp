/*
 * Carries out a component's enable switch, coroutine calls and clean-up through the engine and its
 * routine runner. In setEnabled, enableCalled_ pairs OnEnable with OnDisable, so neither runs
 * twice in a row. Stopping routines and destruction skip the engine's part when no engine is
 * current.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
// name() returns a reference, so a component without an object needs a string that outlives the
// call.
const std::string kNoName;
}

Component::~Component() {
    if (Engine* e = Engine::Current()) {
        // Ends the routines this component owns, so none runs on after its owner is gone.
        e->routines().StopAll(this);
        e->UnregisterComponent(this);
    }
}

const std::string& Component::name() const {
    return gameObject_ ? gameObject_->name() : kNoName;
}

void Component::NoteChange() {
    if (gameObject_) {
        gameObject_->NoteChange();
    }
}

void Component::setEnabled(bool value) {
    if (enabled_ == value) {
        return;
    }
    enabled_ = value;
    NoteChange();
    // Here only the flag and the change note take effect; no callback runs.
    if (!gameObject_ || !gameObject_->activeInHierarchy() || destroyed_) {
        return;
    }
    Engine& e = Engine::Get();
    if (value && !enableCalled_) {
        // Set before the call, so an OnEnable that disables its own component still gets the
        // matching OnDisable.
        enableCalled_ = true;
        e.Call(this, "OnEnable", [this] { OnEnable(); });
        e.QueueStart(this);
    } else if (!value && enableCalled_) {
        enableCalled_ = false;
        e.Call(this, "OnDisable", [this] { OnDisable(); });
    }
}

RoutineId Component::StartCoroutine(Routine routine, std::string label) {
    return StartCoroutine(std::move(routine).Share(), std::move(label));
}

RoutineId Component::StartCoroutine(std::shared_ptr<IEnumerator> routine, std::string label) {
    if (!gameObject_ || !gameObject_->activeInHierarchy() || destroyed_) {
        // As a live engine would: an inactive object cannot run routines.
        Engine::Get().ReportError("StartCoroutine on inactive " + name(),
                                  std::make_exception_ptr(std::logic_error("object is inactive")));
        // The id 0 tells the caller that no routine was started.
        return 0;
    }
    if (label.empty()) {
        label = name();
    }
    return Engine::Get().routines().Start(this, std::move(routine), std::move(label));
}

void Component::StopCoroutine(RoutineId id) {
    if (Engine* e = Engine::Current()) {
        e->routines().Stop(id);
    }
}

void Component::StopAllCoroutines() {
    if (Engine* e = Engine::Current()) {
        e->routines().StopAll(this);
    }
}

}  // namespace engine
