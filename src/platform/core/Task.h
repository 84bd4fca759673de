#pragma once
// Async methods: engine::Task<> and engine::Task<T>.
//
//   engine::Task<int> Foo::LoadAsync() {
//       co_await engine::Delay(500);
//       co_await engine::WaitUntil{[this] { return ready_; }};
//       co_return 3;
//   }
//
// A task runs at once until its first wait; continuations resume on the main thread between
// frames. A task started by a member function of an engine object is owned by it and is
// cancelled when that object is destroyed. A fault is logged, never thrown to the player;
// a task that awaits a faulted task sees its exception.
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/core/Coroutine.h"
#include "platform/core/Scheduler.h"

namespace engine {

namespace detail {

void LogTaskFault(const Object* owner, std::exception_ptr error);
void PostContinuation(std::coroutine_handle<> handle, std::shared_ptr<RoutineRoot> root);

struct TaskStateBase {
    bool done = false;
    std::exception_ptr error;
    std::coroutine_handle<> continuation;
    std::shared_ptr<RoutineRoot> continuationRoot;
};

template <class T>
struct TaskState : TaskStateBase {
    std::optional<T> value;
};
template <>
struct TaskState<void> : TaskStateBase {};

template <class T>
struct TaskPromiseBase {
    std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();
    std::shared_ptr<RoutineRoot> root;
    const Object* owner = nullptr;

    TaskPromiseBase() = default;
    // A member function of an engine object: the object owns the task.
    template <class Self, class... Rest>
    explicit TaskPromiseBase(Self& self, Rest&...) {
        if constexpr (std::is_base_of_v<Object, std::remove_cvref_t<Self>>) owner = &self;
    }

    struct InitialAwaiter {
        TaskPromiseBase* promise;
        bool await_ready() const noexcept { return false; }
        bool await_suspend(std::coroutine_handle<> h) {
            promise->root = Scheduler::Get().AddRoot(h, promise->owner);
            auto root = promise->root;
            Scheduler::Get().RunAs(root, h);
            return true;
        }
        void await_resume() const noexcept {}
    };
    InitialAwaiter initial_suspend() noexcept { return {this}; }

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        template <class P>
        void await_suspend(std::coroutine_handle<P> h) noexcept {
            auto& p = h.promise();
            p.state->done = true;
            if (p.root) p.root->done = true;
            if (p.state->continuation) {
                PostContinuation(std::exchange(p.state->continuation, {}), std::move(p.state->continuationRoot));
            } else if (p.state->error) {
                LogTaskFault(p.owner, p.state->error);
            }
        }
        void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() { state->error = std::current_exception(); }
};

// Gives a task's promise the right way to return: a value, or nothing.
template <class T, class Promise>
struct TaskReturn {
    template <class V>
    void return_value(V&& v) {
        static_cast<Promise*>(this)->state->value.emplace(std::forward<V>(v));
    }
};
template <class Promise>
struct TaskReturn<void, Promise> {
    void return_void() {}
};

}  // namespace detail

template <class T = void>
class Task {
public:
    struct promise_type : detail::TaskPromiseBase<T>, detail::TaskReturn<T, promise_type> {
        using detail::TaskPromiseBase<T>::TaskPromiseBase;
        Task get_return_object() { return Task(this->state); }
    };

    Task() = default;
    // A task that was never started counts as completed.
    bool IsCompleted() const { return !state_ || state_->done; }
    bool IsFaulted() const { return state_ && state_->error != nullptr; }
    // The result of a completed task (the default value before completion or after a fault).
    template <class U = T, class = std::enable_if_t<!std::is_void_v<U>>>
    U Result() const {
        return state_ && state_->value ? *state_->value : U{};
    }

    auto operator co_await() const { return Awaiter{state_}; }

private:
    explicit Task(std::shared_ptr<detail::TaskState<T>> s) : state_(std::move(s)) {}
    struct Awaiter {
        std::shared_ptr<detail::TaskState<T>> state;
        std::coroutine_handle<> waiting;
        bool await_ready() const noexcept { return !state || state->done; }
        void await_suspend(std::coroutine_handle<> h) {
            waiting = h;
            state->continuation = h;
            state->continuationRoot = detail::Scheduler::Get().current;
        }
        T await_resume() {
            waiting = {};
            if (state && state->error) std::rethrow_exception(state->error);
            if constexpr (!std::is_void_v<T>) return state && state->value ? std::move(*state->value) : T{};
        }
        Awaiter(std::shared_ptr<detail::TaskState<T>> s) : state(std::move(s)) {}
        Awaiter(Awaiter&&) = default;
        ~Awaiter() {
            if (waiting && state && state->continuation == waiting) state->continuation = {};
        }
    };
    std::shared_ptr<detail::TaskState<T>> state_;
};

}  // namespace engine
