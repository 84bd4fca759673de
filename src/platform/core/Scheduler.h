#pragma once
// The main-thread scheduler behind timed routines and async tasks: wait entries resumed by
// the engine loop, and the roots (top-level routines and tasks) that are stopped as a unit.
#include <coroutine>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Object.h"

namespace engine::detail {

// A top-level routine or task. Its frame is destroyed by the scheduler once it is done or
// stopped, never while it runs.
struct RoutineRoot {
    std::coroutine_handle<> frame;
    Life* owner = nullptr;  // retained; the root stops when the owner is destroyed
    bool stopped = false;
    bool done = false;
    ~RoutineRoot() { Release(owner); }
    bool OwnerGone() const { return owner && !owner->object; }
};

enum class WaitKind { NextFrame, ScaledTime, RealTime, Until, FixedUpdate, EndOfFrame, Ready };

struct WaitEntry {
    std::coroutine_handle<> handle;  // null once cancelled or resumed
    std::shared_ptr<RoutineRoot> root;
    WaitKind kind = WaitKind::NextFrame;
    double until = 0.0;
    std::function<bool()> ready;
    int frame = 0;  // frame it was queued in; never resumed in the same pass
};

class Scheduler {
public:
    static Scheduler& Get();

    std::shared_ptr<RoutineRoot> current;  // root whose code runs now
    int depth = 0;                         // nesting of resumes

    std::shared_ptr<RoutineRoot> AddRoot(std::coroutine_handle<> frame, const Object* owner);
    void Queue(const std::shared_ptr<WaitEntry>& entry);
    // Queues a ready continuation with its own root.
    void Post(std::shared_ptr<WaitEntry> entry) { waits_.push_back(std::move(entry)); }
    // Runs frame (or a resumption) as root: sets current and depth around it.
    void RunAs(const std::shared_ptr<RoutineRoot>& root, std::coroutine_handle<> handle);

    void ResumeFrame();       // next-frame, timed and condition waits; task continuations
    void ResumeFixedUpdate();
    void ResumeEndOfFrame();
    void ResumeReady();       // continuations posted by finished tasks
    void Cleanup();           // destroys the frames of finished and stopped roots
    void Reset();

private:
    template <class Match>
    void ResumeKind(Match match);
    std::vector<std::shared_ptr<WaitEntry>> waits_;
    std::vector<std::shared_ptr<RoutineRoot>> roots_;
};

// Awaits a wait entry; destroying the awaiting frame cancels the entry.
struct WaitAwaiter {
    std::shared_ptr<WaitEntry> entry;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) {
        entry->handle = h;
        Scheduler::Get().Queue(entry);
    }
    void await_resume() const noexcept {}
    WaitAwaiter(std::shared_ptr<WaitEntry> e) : entry(std::move(e)) {}
    WaitAwaiter(WaitAwaiter&&) = default;
    ~WaitAwaiter() {
        if (entry) entry->handle = nullptr;
    }
};

}  // namespace engine::detail
