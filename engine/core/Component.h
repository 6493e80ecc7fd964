#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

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

    // The key of the class it was made as (see ComponentCast).
    const void* typeKey() const { return typeKey_; }

    // The callbacks this component's class overrides (component_callback bits), set by AddComponent
    // from the type: the engine's loops and the contact routing call only the components that have
    // the callback, instead of every component.
    std::uint32_t callbacks() const { return callbacks_; }

protected:
    Component() = default;
    void addKind(std::uint32_t kind) { kinds_ |= kind; }
    // Something drawing reads changed on this component (see GameObject::NoteChange).
    void NoteChange();
    // Sets a field that drawing reads, noting the change only when the value is new (a selectable
    // tints its graphic every frame).
    // Plain values are compared by their bits, so a zero's sign still counts.
    template <typename T, typename V>
    void SetDrawn(T& field, V&& value) {
        bool same = false;
        if constexpr (std::is_trivially_copyable_v<T>) {
            const T v = static_cast<T>(value);
            same = std::memcmp(&field, &v, sizeof(T)) == 0;
        } else {
            same = field == value;
        }
        if (!same) {
            field = std::forward<V>(value);
            NoteChange();
        }
    }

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
    std::uint32_t callbacks_ = ~0u;  // every callback until the type says otherwise
    const void* typeKey_ = nullptr;  // &component_type_key<T> of the class it was made as
    // Index in the engine's Update, FixedUpdate and LateUpdate lists, for the ones this class has.
    std::array<std::uint32_t, 3> frameSlots_{};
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
inline constexpr std::uint32_t kLayoutElement = 1u << 8;
}  // namespace component_kind

// One address per class, told apart without its name (see ComponentCast).
template <typename T>
inline constexpr char component_type_key = 0;

// c as a T, or null: a component made as exactly T (and any for a final T) is told by the key set
// when it was added, without the type-name compares of a dynamic_cast.
template <typename T>
T* ComponentCast(Component* c) {
    if constexpr (std::is_base_of_v<Component, T>) {
        if (c->typeKey() == &component_type_key<T>) {
            return static_cast<T*>(c);
        }
        if constexpr (std::is_final_v<T>) {
            return nullptr;
        }
    }
    return dynamic_cast<T*>(c);
}

// The callbacks' bits (see Component::callbacks).
namespace component_callback {
inline constexpr std::uint32_t kUpdate = 1u << 0;
inline constexpr std::uint32_t kFixedUpdate = 1u << 1;
inline constexpr std::uint32_t kLateUpdate = 1u << 2;
inline constexpr std::uint32_t kCollisionEnter = 1u << 3;
inline constexpr std::uint32_t kCollisionStay = 1u << 4;
inline constexpr std::uint32_t kCollisionExit = 1u << 5;
inline constexpr std::uint32_t kTriggerEnter = 1u << 6;
inline constexpr std::uint32_t kTriggerStay = 1u << 7;
inline constexpr std::uint32_t kTriggerExit = 1u << 8;
inline constexpr std::uint32_t kContact =
    kCollisionEnter | kCollisionStay | kCollisionExit | kTriggerEnter | kTriggerStay | kTriggerExit;
inline constexpr std::uint32_t kApplicationFocus = 1u << 9;
inline constexpr std::uint32_t kApplicationPause = 1u << 10;
inline constexpr std::uint32_t kApplicationQuit = 1u << 11;

// The bits of the callbacks T overrides: &T::X names Component's own member unless some class on the
// way down overrides it. A member that cannot be named from here (private, or overloaded) counts as
// overridden, so a callback is never lost.
template <typename T>
constexpr std::uint32_t Of() {
    std::uint32_t bits = 0;
#define ENGINE_CALLBACK_BIT(member, bit, Signature)                 \
    if constexpr (requires { &T::member; }) {                       \
        using Own = std::type_identity_t<Signature> Component::*;   \
        if constexpr (!std::is_same_v<decltype(&T::member), Own>) { \
            bits |= bit;                                            \
        }                                                           \
    } else {                                                        \
        bits |= bit;                                                \
    }
    ENGINE_CALLBACK_BIT(Update, kUpdate, void())
    ENGINE_CALLBACK_BIT(FixedUpdate, kFixedUpdate, void())
    ENGINE_CALLBACK_BIT(LateUpdate, kLateUpdate, void())
    ENGINE_CALLBACK_BIT(OnCollisionEnter2D, kCollisionEnter, void(const Collision2D&))
    ENGINE_CALLBACK_BIT(OnCollisionStay2D, kCollisionStay, void(const Collision2D&))
    ENGINE_CALLBACK_BIT(OnCollisionExit2D, kCollisionExit, void(const Collision2D&))
    ENGINE_CALLBACK_BIT(OnTriggerEnter2D, kTriggerEnter, void(Collider2D*))
    ENGINE_CALLBACK_BIT(OnTriggerStay2D, kTriggerStay, void(Collider2D*))
    ENGINE_CALLBACK_BIT(OnTriggerExit2D, kTriggerExit, void(Collider2D*))
    ENGINE_CALLBACK_BIT(OnApplicationFocus, kApplicationFocus, void(bool))
    ENGINE_CALLBACK_BIT(OnApplicationPause, kApplicationPause, void(bool))
    ENGINE_CALLBACK_BIT(OnApplicationQuit, kApplicationQuit, void())
#undef ENGINE_CALLBACK_BIT
    return bits;
}
}  // namespace component_callback

}  // namespace engine

// GameObject needs Component complete; it also defines Component::GetComponent.
#include "engine/core/GameObject.h"
