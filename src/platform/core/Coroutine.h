#pragma once
// Timed routines on C++20 coroutines:
//
//   engine::Coroutine Blink() {
//       co_await engine::WaitForSeconds{0.5f};
//       co_await engine::NextFrame{};
//       co_await OtherRoutine();          // nested routine
//   }
//   StartCoroutine(Blink());
//
// A routine runs until its first wait when started, then resumes on the main thread. It
// stops when stopped by handle, by StopAllCoroutines, or when its behaviour's object is
// deactivated or destroyed.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/core/Scheduler.h"

namespace engine {

// Wait instructions.
struct NextFrame {};
struct WaitForSeconds {
    float seconds;
};
struct WaitForSecondsRealtime {
    float seconds;
};
// The condition of WaitUntil and WaitWhile may capture only trivially copyable values (this,
// raw pointers, numbers): the compiler we build with destroys a lambda that captures more
// (a Ref, a shared_ptr, a string) twice when it is written inside a co_await expression.
// Keep such values in locals of the routine and capture a pointer to them.
template <class F>
constexpr void CheckWaitCondition() {
    static_assert(std::is_trivially_copyable_v<F>,
                  "capture only trivially copyable values in a wait condition; keep the rest in locals of the routine");
}
struct WaitUntil {
    template <class F, class = std::enable_if_t<std::is_invocable_r_v<bool, F&>>>
    WaitUntil(F f) : predicate(std::move(f)) {
        CheckWaitCondition<F>();
    }
    std::function<bool()> predicate;
};
struct WaitWhile {
    template <class F, class = std::enable_if_t<std::is_invocable_r_v<bool, F&>>>
    WaitWhile(F f) : predicate(std::move(f)) {
        CheckWaitCondition<F>();
    }
    std::function<bool()> predicate;
};
struct WaitForEndOfFrame {};
struct WaitForFixedUpdate {};

detail::WaitAwaiter operator co_await(NextFrame);
detail::WaitAwaiter operator co_await(WaitForSeconds w);
detail::WaitAwaiter operator co_await(WaitForSecondsRealtime w);
detail::WaitAwaiter operator co_await(WaitUntil&& w);
detail::WaitAwaiter operator co_await(WaitWhile&& w);
detail::WaitAwaiter operator co_await(WaitForEndOfFrame);
detail::WaitAwaiter operator co_await(WaitForFixedUpdate);

// A millisecond delay for async tasks (real time).
inline WaitForSecondsRealtime Delay(int milliseconds) { return {static_cast<float>(milliseconds) / 1000.0f}; }

class Coroutine {
public:
    struct promise_type {
        std::coroutine_handle<> continuation;  // the routine awaiting this one, if nested
        std::exception_ptr error;
        detail::RoutineRoot* root = nullptr;  // set when started as a top-level routine
        const Object* owner = nullptr;

        Coroutine get_return_object() { return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Coroutine() = default;
    explicit Coroutine(Handle h) : handle_(h) {}
    Coroutine(Coroutine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Coroutine& operator=(Coroutine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Coroutine() {
        if (handle_) handle_.destroy();
    }

    // Awaiting a routine runs it nested; the awaiting routine resumes when it ends.
    auto operator co_await() && {
        struct Awaiter {
            Handle child;
            bool await_ready() const noexcept { return !child || child.done(); }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept {
                child.promise().continuation = parent;
                return child;
            }
            void await_resume() const {
                if (child && child.promise().error) std::rethrow_exception(child.promise().error);
            }
        };
        return Awaiter{handle_};
    }

    Handle Release() { return std::exchange(handle_, {}); }
    bool valid() const { return static_cast<bool>(handle_); }

private:
    Handle handle_;
};

// Returned by StartCoroutine; stops the routine or lets another routine wait for it.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<detail::RoutineRoot> root) : root_(std::move(root)) {}
    bool IsRunning() const;
    void Stop() const;
    detail::WaitAwaiter operator co_await() const;
    bool operator==(const RoutineHandle& o) const { return root_.lock() == o.root_.lock(); }
    explicit operator bool() const { return !root_.expired(); }
    const std::weak_ptr<detail::RoutineRoot>& root() const { return root_; }

private:
    std::weak_ptr<detail::RoutineRoot> root_;
};

// Starts routine as a top-level routine owned by owner (may be null).
RoutineHandle StartRoutine(Coroutine routine, const Object* owner);

}  // namespace engine
