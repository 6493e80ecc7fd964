#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <utility>

#include "engine/routine/IEnumerator.h"

namespace engine {

// A routine written as a C++20 coroutine:
//
//   Routine Blink(Ref<Image> image) {
//       for (;;) {
//           co_yield WaitForSeconds{0.5f};
//           ...
//           co_yield nullptr;          // next frame
//           co_yield OtherRoutine();   // runs to its end first
//       }
//   }
//
// Nothing runs until the first MoveNext. An exception thrown inside comes out of MoveNext.
//
// g++ 12 destroys some temporaries of a coroutine twice: a temporary argument bound to a by-value
// parameter, and a temporary inside a co_yield operand (such as a lambda that captures a shared_ptr).
// Pass named values, and build a wait that owns anything into a named variable before yielding it.
class Routine final : public IEnumerator {
public:
    struct promise_type {
        Yield current;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }

        std::suspend_always yield_value(std::nullptr_t) {
            current = WaitNextFrame{};
            return {};
        }
        // By reference: g++ 12 destroys a by-value co_yield operand twice.
        template <typename W>
        requires std::is_constructible_v<Yield, W&&> std::suspend_always yield_value(W&& wait) {
            current = Yield(std::forward<W>(wait));
            return {};
        }
        std::suspend_always yield_value(Routine&& nested) {
            current = NestedRoutine(std::make_shared<Routine>(std::move(nested)));
            return {};
        }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() override { Reset(); }

    bool MoveNext() override;
    const Yield& Current() const override;
    bool Done() const { return !handle_ || handle_.done(); }
    explicit operator bool() const { return static_cast<bool>(handle_); }

    // Moves this routine into a shared enumerator, as the runner and nested waits hold them.
    std::shared_ptr<IEnumerator> Share() && { return std::make_shared<Routine>(std::move(*this)); }

private:
    explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
    void Reset() {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }

    std::coroutine_handle<promise_type> handle_;
};

}  // namespace engine
