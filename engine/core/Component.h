#pragma once

#include <cstdint>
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

    // Kinds that walks over every object each frame (UI drawing and layout) look for, one bit each,
    // set by those classes: such a walk tests a bit where a dynamic_cast would compare type names.
    std::uint32_t kinds() const { return kinds_; }
    template <typename T>
    static T* KindCast(Component* c) {
        return c && (c->kinds_ & T::kKind) ? static_cast<T*>(c) : nullptr;
    }

protected:
    Component() = default;
    void addKind(std::uint32_t kind) { kinds_ |= kind; }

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
    std::uint32_t kinds_ = 0;
};

// The kinds' bits (see Component::kinds).
namespace component_kind {
inline constexpr std::uint32_t kRectTransform = 1u << 0;
inline constexpr std::uint32_t kGraphic = 1u << 1;
inline constexpr std::uint32_t kCanvas = 1u << 2;
inline constexpr std::uint32_t kCanvasGroup = 1u << 3;
inline constexpr std::uint32_t kRectMask2D = 1u << 4;
inline constexpr std::uint32_t kMask = 1u << 5;
inline constexpr std::uint32_t kContentSizeFitter = 1u << 6;
inline constexpr std::uint32_t kLayoutGroup = 1u << 7;
}  // namespace component_kind

}  // namespace engine

// GameObject needs Component complete; it also defines Component::GetComponent.
#include "engine/core/GameObject.h"
