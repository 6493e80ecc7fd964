#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineRunner.h"

namespace engine {

class GameObject;
class Transform;
class Engine;
class Collider2D;
struct Collision2D;

// A behaviour attached to a GameObject. The engine calls the virtual callbacks: Awake once when the
// object is first active, OnEnable/OnDisable as it is switched, Start before the first Update, then
// Update / FixedUpdate / LateUpdate every frame or fixed step while enabled and active, and OnDestroy
// once when destroyed.
class Component : public Object {
public:
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool value);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    template <typename T>
    T* GetComponent() const;

    // Runs the routine's first step at once; later steps run once a frame while the object is active.
    // Routines end when the object is deactivated or destroyed.
    RoutineId StartCoroutine(Routine routine, std::string label = {});
    RoutineId StartCoroutine(std::shared_ptr<IEnumerator> routine, std::string label = {});
    void StopCoroutine(RoutineId id);
    void StopAllCoroutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnCollisionStay2D(const Collision2D&) {}
    virtual void OnCollisionExit2D(const Collision2D&) {}
    virtual void OnTriggerEnter2D(Collider2D*) {}
    virtual void OnTriggerStay2D(Collider2D*) {}
    virtual void OnTriggerExit2D(Collider2D*) {}

    virtual void OnApplicationFocus(bool) {}
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationQuit() {}

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class Engine;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not
    bool destroyed_ = false;
    std::size_t slot_ = 0;  // index in the engine's component list
};

}  // namespace engine

// GameObject needs Component complete; it also defines Component::GetComponent.
#include "engine/core/GameObject.h"
