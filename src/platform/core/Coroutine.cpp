/*
 * Turns wait instructions into scheduler entries and runs routines from start to end. Each
 * co_await operator packs its condition into a WaitEntry. StartRoutine hands the coroutine frame
 * to the scheduler and runs it to its first wait; when a routine ends, the final awaiter resumes
 * the routine awaiting it or marks its root done. Handles watch that root through a weak pointer.
 */
#include "platform/core/Coroutine.h"

#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "platform/core/TypeName.h"
#include "platform/core/detail/World.h"

namespace engine {

using detail::WaitAwaiter;
using detail::WaitEntry;
using detail::WaitKind;

namespace {
WaitAwaiter Make(WaitKind kind, double until = 0.0, std::function<bool()> ready = {}) {
    auto e = std::make_shared<WaitEntry>();
    e->kind = kind;
    e->until = until;
    e->ready = std::move(ready);
    return WaitAwaiter(std::move(e));
}
}  // namespace

WaitAwaiter operator co_await(NextFrame) { return Make(WaitKind::NextFrame); }
WaitAwaiter operator co_await(WaitForSeconds w) {
    // The deadline is fixed when the wait begins: at time 10.0 a wait of 0.5 seconds ends at 10.5.
    return Make(WaitKind::ScaledTime, detail::World::Get().time + w.seconds);
}
WaitAwaiter operator co_await(WaitForSecondsRealtime w) {
    return Make(WaitKind::RealTime, detail::World::Get().realtime + w.seconds);
}
WaitAwaiter operator co_await(WaitUntil&& w) { return Make(WaitKind::Until, 0.0, std::move(w.predicate)); }
WaitAwaiter operator co_await(WaitWhile&& w) {
    return Make(WaitKind::Until, 0.0, [p = std::move(w.predicate)] { return !p(); });
}
WaitAwaiter operator co_await(WaitForEndOfFrame) { return Make(WaitKind::EndOfFrame); }
WaitAwaiter operator co_await(WaitForFixedUpdate) { return Make(WaitKind::FixedUpdate); }

std::coroutine_handle<> Coroutine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    // A nested routine passes control straight to its parent. Its error is not logged here,
    // because the parent's await_resume rethrows it.
    if (p.continuation) return p.continuation;
    if (p.root) p.root->done = true;
    // No routine awaits a top-level one, so its exception ends here as a log line. Rethrowing it
    // is the way to reach its message.
    if (p.error) {
        try {
            std::rethrow_exception(p.error);
        } catch (const std::exception& e) {
            Debug::LogError(std::string("Exception in routine") +
                                (p.owner ? " of " + DynamicTypeName(*p.owner) : std::string()) + ": " + e.what(),
                            p.owner);
        } catch (...) {
            Debug::LogError("Exception in routine: unknown exception", p.owner);
        }
    }
    return std::noop_coroutine();
}

RoutineHandle StartRoutine(Coroutine routine, const Object* owner) {
    if (!routine.valid()) return {};
    // Release gives up ownership; otherwise the destructor of routine would destroy the frame that
    // the scheduler now holds.
    Coroutine::Handle h = routine.Release();
    auto& scheduler = detail::Scheduler::Get();
    auto root = scheduler.AddRoot(h, owner);
    // Both fields must be set before RunAs, since a routine without waits reaches its final
    // awaiter during that first run.
    h.promise().root = root.get();
    h.promise().owner = owner;
    scheduler.RunAs(root, h);
    scheduler.Cleanup();
    return RoutineHandle(root);
}

bool RoutineHandle::IsRunning() const {
    auto r = root_.lock();
    return r && !r->done && !r->stopped;
}

void RoutineHandle::Stop() const {
    if (auto r = root_.lock()) {
        r->stopped = true;
        detail::Scheduler::Get().Cleanup();
    }
}

detail::WaitAwaiter RoutineHandle::operator co_await() const {
    std::weak_ptr<detail::RoutineRoot> weak = root_;
    // The weak pointer keeps the wait from holding the root alive. An expired root counts as
    // ended, so awaiting an empty handle is satisfied at the first check. The waiter learns only
    // that the routine ended, not whether it failed.
    return Make(WaitKind::Until, 0.0, [weak] {
        auto r = weak.lock();
        return !r || r->done || r->stopped;
    });
}

}  // namespace engine
