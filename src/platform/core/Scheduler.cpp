/*
 * Resumes suspended coroutines when their wait is over and destroys the frames of finished or
 * stopped roots. A wait enters through Queue, which ties it to the current root, or through Post,
 * which keeps the root it was given; the Resume methods then pick entries by kind and run them
 * through RunAs. Stopping only sets a flag on the root. Frames are freed later by Cleanup, which
 * does nothing while a resume is on the stack.
 */
#include "platform/core/Scheduler.h"

#include <algorithm>

#include "platform/core/Coroutine.h"
#include "platform/core/Debug.h"
#include "platform/core/Task.h"
#include "platform/core/Time.h"
#include "platform/core/TypeName.h"
#include "platform/core/detail/World.h"

namespace engine::detail {

Scheduler& Scheduler::Get() {
    static Scheduler scheduler;
    return scheduler;
}

std::shared_ptr<RoutineRoot> Scheduler::AddRoot(std::coroutine_handle<> frame, const Object* owner) {
    auto root = std::make_shared<RoutineRoot>();
    root->frame = frame;
    if (owner) {
        // The retained Life lets OwnerGone read its object pointer after the owner is destroyed;
        // RoutineRoot's destructor releases it. A root without an owner is never stopped this way.
        root->owner = owner->life();
        Retain(root->owner);
    }
    roots_.push_back(root);
    return root;
}

void Scheduler::Queue(const std::shared_ptr<WaitEntry>& entry) {
    entry->root = current;
    entry->frame = Time::frameCount;
    waits_.push_back(entry);
}

void Scheduler::RunAs(const std::shared_ptr<RoutineRoot>& root, std::coroutine_handle<> handle) {
    // Resumes can nest: when a routine starts a task, the task runs under its own root and the
    // routine's root is current again afterwards.
    auto previous = std::exchange(current, root);
    ++depth;
    handle.resume();
    --depth;
    current = std::move(previous);
}

template <class Match>
void Scheduler::ResumeKind(Match match) {
    // Entries queued during this pass wait for the next one.
    std::vector<std::shared_ptr<WaitEntry>> due;
    // Due entries are gathered first because resumed code may queue waits, and growing waits_
    // would invalidate a loop over it.
    for (auto& e : waits_)
        if (e->handle && match(*e)) due.push_back(e);
    for (auto& e : due) {
        if (!e->handle) continue;  // cancelled by an earlier resume in this pass
        auto& root = e->root;
        if (root && (root->stopped || root->OwnerGone())) {
            // The routine is not resumed; the flag leaves its frame for Cleanup.
            root->stopped = true;
            continue;
        }
        // The handle is cleared before the resume, so this wait cannot fire twice and counts as
        // spent in the erase below.
        std::coroutine_handle<> h = std::exchange(e->handle, {});
        RunAs(root, h);
    }
    waits_.erase(std::remove_if(waits_.begin(), waits_.end(), [](const auto& e) { return !e->handle; }), waits_.end());
}

void Scheduler::ResumeFrame() {
    const int frame = Time::frameCount;
    ResumeKind([frame](const WaitEntry& e) {
        // A wait queued in frame 7 is first considered in frame 8, even if its time has already
        // come.
        if (e.frame >= frame) return false;
        World& w = World::Get();
        switch (e.kind) {
            case WaitKind::NextFrame: return true;
            case WaitKind::ScaledTime: return w.time >= e.until;
            case WaitKind::RealTime: return w.realtime >= e.until;
            case WaitKind::Until: return e.ready();
            // The remaining kinds belong to their own Resume methods.
            default: return false;
        }
    });
}

void Scheduler::ResumeFixedUpdate() {
    ResumeKind([](const WaitEntry& e) { return e.kind == WaitKind::FixedUpdate; });
}

void Scheduler::ResumeEndOfFrame() {
    ResumeKind([](const WaitEntry& e) { return e.kind == WaitKind::EndOfFrame; });
}

void Scheduler::ResumeReady() {
    // Continuations of finished tasks; a chain of tasks completes within one pass.
    for (int pass = 0; pass < 1000; ++pass) {
        bool any = std::any_of(waits_.begin(), waits_.end(),
                               [](const auto& e) { return e->handle && e->kind == WaitKind::Ready; });
        if (!any) return;
        ResumeKind([](const WaitEntry& e) { return e.kind == WaitKind::Ready; });
    }
}

void Scheduler::Cleanup() {
    // A frame that is being resumed must not be destroyed beneath its own code.
    if (depth > 0) return;
    // Destructors run by one pass can stop or finish other roots, so passes repeat until nothing
    // is found, at most 16 times.
    for (int pass = 0; pass < 16; ++pass) {
        std::vector<std::shared_ptr<RoutineRoot>> finished;
        for (auto& r : roots_) {
            if (r->OwnerGone()) r->stopped = true;
            if ((r->done || r->stopped) && r->frame) finished.push_back(r);
        }
        if (finished.empty()) break;
        for (auto& r : finished) {
            // Destroying a frame destroys the routines nested in it and cancels their waits.
            std::coroutine_handle<> frame = std::exchange(r->frame, {});
            frame.destroy();
        }
        roots_.erase(std::remove_if(roots_.begin(), roots_.end(), [](const auto& r) { return !r->frame; }),
                     roots_.end());
    }
    waits_.erase(std::remove_if(waits_.begin(), waits_.end(), [](const auto& e) { return !e->handle; }), waits_.end());
}

void Scheduler::Reset() {
    for (auto& r : roots_) r->stopped = true;
    // Cleanup returns early at a depth above zero, so the depth is set to zero for this call.
    int savedDepth = std::exchange(depth, 0);
    Cleanup();
    depth = savedDepth;
    roots_.clear();
    waits_.clear();
    current.reset();
}

void PostContinuation(std::coroutine_handle<> handle, std::shared_ptr<RoutineRoot> root) {
    auto entry = std::make_shared<WaitEntry>();
    entry->kind = WaitKind::Ready;
    entry->handle = handle;
    // This is the waiting side's root, so the continuation runs as the waiter and is skipped if
    // the waiter has been stopped.
    entry->root = std::move(root);
    entry->frame = -1;
    Scheduler::Get().Post(std::move(entry));
}

void LogTaskFault(const Object* owner, std::exception_ptr error) {
    std::string what = "unknown exception";
    try {
        // Rethrowing is the way to reach the message inside an exception_ptr; exceptions not
        // derived from std::exception keep the default text.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    const Object* alive = owner && owner->IsAlive() ? owner : nullptr;
    Debug::LogError("Exception in async task" + (alive ? " of " + DynamicTypeName(*alive) : std::string()) + ": " + what,
                    alive);
}

}  // namespace engine::detail
