/*
 * Drives one frame: clocks, Start calls, fixed steps, Update, delayed calls, LateUpdate, then
 * destroys, scene loads and quitting. A behaviour enters through QueueStart; ProcessStarts runs
 * its Start and registers it in the lists that Dispatch walks. It stores its index in each list as
 * a slot, -1 when absent, so leaving takes constant time. Leaving only nulls the entry, which
 * keeps other slots valid during a pass, and Compact closes the gaps afterwards.
 */
#include "platform/core/detail/PlayerLoop.h"

#include <algorithm>

#include "platform/core/Application.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Time.h"
#include "platform/core/detail/Invoker.h"
#include "platform/core/detail/World.h"

namespace engine::detail {

PlayerLoop& PlayerLoop::Get() {
    static PlayerLoop loop;
    return loop;
}

void PlayerLoop::QueueStart(MonoBehaviour* b) {
    if (b->startQueued_) return;
    b->startQueued_ = true;
    startQueue_.emplace_back(b);
}

// A slot of 0 or more means already listed, so registering twice is harmless. Callbacks known to
// be the empty default are passed over.
void PlayerLoop::Register(MonoBehaviour* b) {
    auto add = [b](List& list, int MonoBehaviour::*slot, bool missing) {
        if (missing || b->*slot >= 0) return;
        b->*slot = static_cast<int>(list.items.size());
        list.items.push_back(b);
    };
    add(fixed_, &MonoBehaviour::fixedSlot_, b->noFixedUpdate_);
    add(update_, &MonoBehaviour::updateSlot_, b->noUpdate_);
    add(late_, &MonoBehaviour::lateSlot_, b->noLateUpdate_);
}

void PlayerLoop::Unregister(MonoBehaviour* b) {
    auto remove = [b](List& list, int MonoBehaviour::*slot) {
        if (b->*slot < 0) return;
        // Nulled, not erased: Dispatch may be walking this list, and the slots behind this entry
        // must stay right.
        list.items[static_cast<size_t>(b->*slot)] = nullptr;
        ++list.holes;
        b->*slot = -1;
    };
    remove(fixed_, &MonoBehaviour::fixedSlot_);
    remove(update_, &MonoBehaviour::updateSlot_);
    remove(late_, &MonoBehaviour::lateSlot_);
}

// Moves survivors forward in order and rewrites their slots: A, null, B becomes A, B, and B's slot
// goes from 2 to 1. It must not run while the list is being walked.
void PlayerLoop::Compact(List& list, int MonoBehaviour::*slot) {
    if (list.holes == 0) return;
    std::vector<MonoBehaviour*>& items = list.items;
    size_t out = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        if (MonoBehaviour* b = items[i]) {
            b->*slot = static_cast<int>(out);
            items[out++] = b;
        }
    }
    items.resize(out);
    list.holes = 0;
}

void PlayerLoop::CallbackMissing(MonoBehaviour* b) { missing_.emplace_back(b); }

// May punch holes in any of the three lists, but Dispatch compacts only its own; the others keep
// their holes until their next pass.
void PlayerLoop::DropMissing() {
    auto drop = [](List& list, MonoBehaviour* b, bool missing, int MonoBehaviour::*slot) {
        if (!missing || b->*slot < 0) return;
        list.items[static_cast<size_t>(b->*slot)] = nullptr;
        ++list.holes;
        b->*slot = -1;
    };
    for (const Ref<MonoBehaviour>& ref : missing_) {
        MonoBehaviour* b = ref;
        if (!b) continue;
        drop(fixed_, b, b->noFixedUpdate_, &MonoBehaviour::fixedSlot_);
        drop(update_, b, b->noUpdate_, &MonoBehaviour::updateSlot_);
        drop(late_, b, b->noLateUpdate_, &MonoBehaviour::lateSlot_);
    }
    missing_.clear();
}

template <void (MonoBehaviour::*Callback)(), int MonoBehaviour::*Slot>
void PlayerLoop::Dispatch(List& list, const char* name) {
    // Behaviours registered during the pass are appended and run in the same pass.
    std::vector<MonoBehaviour*>& items = list.items;
    // Goes by index because a callback may register behaviours and make the vector reallocate.
    for (size_t i = 0; i < items.size(); ++i) {
        MonoBehaviour* b = items[i];
        if (!b) continue;
        try {
            (b->*Callback)();
        } catch (const std::exception& e) {
            // The callback may have destroyed b before throwing. Unregister nulls the entry, so b
            // is used only if it is still listed.
            if (items[i] == b) Lifecycle::LogFault(b, name, e.what());
        } catch (...) {
            if (items[i] == b) Lifecycle::LogFault(b, name, "unknown exception");
        }
    }
    // Behaviours whose callback is the empty default leave their lists after its first call.
    DropMissing();
    Compact(list, Slot);
}

void PlayerLoop::ProcessStarts() {
    std::vector<Ref<MonoBehaviour>> queue;
    // Behaviours queued by a Start land in the emptied startQueue_ and wait for the next frame.
    queue.swap(startQueue_);
    for (const Ref<MonoBehaviour>& ref : queue) {
        MonoBehaviour* b = ref;
        if (!b) continue;
        b->startQueued_ = false;
        // An inactive behaviour drops out here; with startQueued_ cleared, it can be queued again
        // later.
        if (b->started_ || !b->isActiveAndEnabled()) continue;
        b->started_ = true;
        if (!Lifecycle::Guard(b, "Start", [b] { b->Start(); })) {
            if (ref) b->set_enabled(false);
        }
        // Start may have destroyed or disabled the behaviour, so both are tested again before it
        // joins the lists.
        if (ref && b->isActiveAndEnabled()) Register(b);
    }
}

// The limit of 64 passes keeps OnDestroy callbacks that go on queueing destroys from holding up
// the frame forever; what is left waits for the next one.
void PlayerLoop::ProcessDestroys() {
    World& w = World::Get();
    // Destroying may queue more destroys (OnDestroy of others); due ones run in this pass.
    for (int guard = 0; guard < 64; ++guard) {
        // One pass takes the due requests out and closes up the rest in order.
        std::vector<Ref<Object>> due;
        auto& q = w.destroyQueue;
        size_t kept = 0;
        for (size_t i = 0; i < q.size(); ++i) {
            // With w.time at 2 and requests due at 1, 5 and 2, the first and third are taken and
            // the second moves to index 0.
            if (q[i].time <= w.time) {
                due.push_back(std::move(q[i].target));
            } else {
                if (kept != i) q[kept] = std::move(q[i]);
                ++kept;
            }
        }
        // The queue is put in order before anything is destroyed, since OnDestroy may append to
        // it.
        q.erase(q.begin() + static_cast<std::ptrdiff_t>(kept), q.end());
        if (due.empty()) return;
        for (const Ref<Object>& ref : due) Lifecycle::DestroyObjectNow(ref);
    }
}

void PlayerLoop::RunSystems(LoopPhase phase) {
    for (size_t i = 0; i < systems_.size(); ++i) {
        if (PhaseOf(systems_[i].slot) != phase) continue;
        const int id = systems_[i].id;
        auto run = systems_[i].run;  // a system may add or remove systems
        try {
            run();
        } catch (const std::exception& e) {
            Debug::LogError(std::string("Exception in engine system: ") + e.what());
        }
        // Carry on after this system wherever it now stands, or where it stood if it is gone.
        const auto self = std::find_if(systems_.begin(), systems_.end(), [id](const System& s) { return s.id == id; });
        // Systems are found again by id because run may have shifted them. If this one is gone,
        // its successor now has its index, so i steps back; at 0 it wraps round and the loop's ++i
        // brings it to 0 again.
        if (self != systems_.end())
            i = static_cast<size_t>(self - systems_.begin());
        else
            --i;
    }
}

// Inserts before the first system of a higher order: adding order 2 to 1, 2, 2, 4 puts it at index
// 3. The returned id stays valid as positions shift.
int PlayerLoop::AddSystem(LoopSystem slot, std::function<void()> system) {
    // After every system of the same or an earlier row.
    const auto at = std::find_if(systems_.begin(), systems_.end(),
                                 [slot](const System& s) { return LoopOrder(s.slot) > LoopOrder(slot); });
    systems_.insert(at, {nextSystemId_, slot, std::move(system)});
    return nextSystemId_++;
}

void PlayerLoop::RemoveSystem(int id) {
    systems_.erase(std::remove_if(systems_.begin(), systems_.end(), [id](const System& s) { return s.id == id; }),
                   systems_.end());
}

void PlayerLoop::Frame(float deltaSeconds) {
    World& w = World::Get();
    Scheduler& scheduler = Scheduler::Get();
    w.inFrame = true;

    const float unscaled = std::max(0.0f, deltaSeconds);
    // The cap applies before the scale: 0.5 s with a maximum of 0.1 and a timeScale of 2 gives 0.2
    // scaled, while unscaled time still advances by 0.5.
    const float scaled = std::min(unscaled, Time::maximumDeltaTime) * std::max(0.0f, Time::timeScale);
    ++Time::frameCount;
    w.time += scaled;
    w.unscaledTime += unscaled;
    w.realtime += unscaled;
    Time::unscaledDeltaTime = unscaled;
    Time::deltaTime = scaled;
    Time::time = static_cast<float>(w.time);
    Time::unscaledTime = static_cast<float>(w.unscaledTime);
    Time::realtimeSinceStartup = static_cast<float>(w.realtime);
    // Moves a fifth of the way to the new value each frame: from 0.020 with a frame of 0.030 it
    // becomes 0.022. The first frame has nothing to blend with.
    Time::smoothDeltaTime = Time::frameCount == 1 ? scaled : Time::smoothDeltaTime + (scaled - Time::smoothDeltaTime) * 0.2f;

    // Runs first, so a behaviour started now gets its updates in this same frame.
    ProcessStarts();

    const double step = Time::fixedDeltaTime;
    // Catches up in whole steps: at step 0.02, fixed time 0.10 and time 0.15, it runs 0.12 and
    // 0.14 and leaves the rest. The 1e-7 keeps rounding from delaying a due step, and a step of
    // zero would never end.
    while (step > 0.0 && w.fixedTime + step <= w.time + 1e-7) {
        w.fixedTime += step;
        Time::fixedTime = static_cast<float>(w.fixedTime);
        // Fixed callbacks read the fixed step as deltaTime; the frame's value is put back after
        // each step for the code that follows.
        Time::deltaTime = Time::fixedDeltaTime;
        Time::inFixedTimeStep = true;
        Dispatch<&MonoBehaviour::FixedUpdate, &MonoBehaviour::fixedSlot_>(fixed_, "FixedUpdate");
        RunSystems(LoopPhase::FixedUpdate);
        scheduler.ResumeFixedUpdate();
        Time::inFixedTimeStep = false;
        Time::deltaTime = scaled;
    }

    RunSystems(LoopPhase::PreUpdate);
    Dispatch<&MonoBehaviour::Update, &MonoBehaviour::updateSlot_>(update_, "Update");
    scheduler.ResumeFrame();
    // Due times are compared in scaled time, which stands still while timeScale is 0.
    Invoker::Get().Run(w.time);
    scheduler.ResumeReady();
    RunSystems(LoopPhase::PreLateUpdate);
    Dispatch<&MonoBehaviour::LateUpdate, &MonoBehaviour::lateSlot_>(late_, "LateUpdate");
    RunSystems(LoopPhase::PostLateUpdate);
    scheduler.ResumeEndOfFrame();
    // Comes after the callbacks, so an object queued for destruction in Update still gets its
    // LateUpdate.
    ProcessDestroys();
    ProcessSceneLoads();
    scheduler.Cleanup();
    w.inFrame = false;
    Application::ProcessQuit();
}

// Drops the behaviours only; the added systems stay in place.
void PlayerLoop::Reset() {
    startQueue_.clear();
    missing_.clear();
    fixed_ = {};
    update_ = {};
    late_ = {};
}

}  // namespace engine::detail
