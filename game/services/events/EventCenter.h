#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/ScopedConnection.h"
#include "game/services/events/EventType.h"

namespace game {

// A subscriber of the broadcast bus: a function without arguments or result that can be compared, so
// the view that added it can remove it again by naming it the same way.
//   - CallBack::Of(this, &View::Refresh): equal to every other CallBack of that object and method. When
//     the object is a scene object, a broadcast skips (and drops) it once it has been destroyed.
//   - CallBack(&FreeFunction): equal to every CallBack of the same function.
//   - CallBack(lambda): its own subscriber; only copies of it compare equal.
class CallBack {
public:
    CallBack() = default;
    CallBack(void (*function)())  // NOLINT: a plain function reads as its callback
        : call_(function ? std::make_shared<const std::function<void()>>(function) : nullptr),
          kind_(function ? Kind::Function : Kind::None),
          target_(reinterpret_cast<const void*>(function)) {}
    template <typename F>
    requires(std::is_invocable_r_v<void, F&> && !std::is_convertible_v<F, void (*)()> &&
             !std::is_same_v<std::remove_cvref_t<F>, CallBack>) explicit CallBack(F&& function)
        : call_(std::make_shared<const std::function<void()>>(std::forward<F>(function))),
          kind_(Kind::Unique) {}

    template <typename T>
    static CallBack Of(T* target, void (T::*method)()) {
        static_assert(sizeof(method) <= kMethodBytes);
        CallBack cb;
        if (!target || !method) {
            return cb;
        }
        cb.call_ = std::make_shared<const std::function<void()>>([target, method] { (target->*method)(); });
        cb.kind_ = Kind::Member;
        cb.target_ = target;
        cb.type_ = &typeid(T);
        std::memcpy(cb.method_.data(), &method, sizeof(method));
        if constexpr (std::is_base_of_v<engine::Object, T>) {
            cb.life_ = engine::Ref<engine::Object>(static_cast<engine::Object*>(target));
            cb.guarded_ = true;
        }
        return cb;
    }

    // The same callback, also dropped once owner (a scene object) is destroyed. Compares as before.
    CallBack OwnedBy(const engine::Object* owner) const;

    explicit operator bool() const { return call_ != nullptr; }
    // False when the callback's scene object, or its owner, has been destroyed.
    bool TargetAlive() const {
        return (!guarded_ || life_.get() != nullptr) && (!ownerBound_ || owner_.get() != nullptr);
    }
    void operator()() const { (*call_)(); }
    bool operator==(const CallBack& other) const;

private:
    static constexpr std::size_t kMethodBytes = 2 * sizeof(void*);
    enum class Kind { None, Function, Member, Unique };

    std::shared_ptr<const std::function<void()>> call_;
    Kind kind_ = Kind::None;
    const void* target_ = nullptr;
    const std::type_info* type_ = nullptr;
    std::array<unsigned char, kMethodBytes> method_{};
    engine::Ref<engine::Object> life_;
    bool guarded_ = false;
    engine::Ref<engine::Object> owner_;
    bool ownerBound_ = false;

    friend class EventCenter;
};

// The interface's static broadcast bus: a screen announces that something changed and every view on
// screen that listens to that kind refreshes itself. Views add themselves when shown and remove
// themselves when hidden. Main thread only.
//
// A failing subscriber never takes the others (or the process) down: a callback that throws is logged
// and reported, and the remaining callbacks still run. Removing what is not there is logged and
// answered with false.
class EventCenter {
public:
    // Appends callback to the kind's list; a callback added twice is called twice. An empty callback is
    // refused (logged).
    static void AddListener(EventType eventType, CallBack callback);
    // As above, and the callback is dropped once owner (a GameObject or Component: a screen passes
    // itself) is destroyed, so it never runs on a view that has gone without removing itself.
    static void AddListener(const engine::Object* owner, EventType eventType, CallBack callback);
    // As above for a plain object: the callback stays as long as the returned connection.
    [[nodiscard]] static engine::ScopedConnection Listen(EventType eventType, CallBack callback);
    // Removes the last occurrence of callback; the kind is dropped when its list becomes empty. False
    // when the kind has no subscribers (logged) or callback is not among them (silently).
    static bool RemoveListener(EventType eventType, const CallBack& callback);
    // Calls every callback of the kind, in the order they were added, over the list held when the
    // broadcast starts: callbacks that add or remove subscribers change only later broadcasts.
    static void BroadCast(EventType eventType);

    // Live subscribers of the kind now (0 when the kind is absent).
    static std::size_t ListenerCount(EventType eventType);
    // Forgets every subscriber.
    static void Clear();

    static constexpr std::string_view kAddFailed = "尝试添加事件失败";
    static constexpr std::string_view kRemoveNoKey = "移除失败，事件码为空";

private:
    class Connections;

    static std::map<EventType, std::vector<CallBack>>& Table();
    static const std::shared_ptr<Connections>& Connected();
    static bool Remove(EventType eventType, const CallBack& callback);
    // Drops the callbacks whose object or owner has been destroyed.
    static void Prune(EventType eventType);
};

}  // namespace game
