/*
 * Collects work from any thread under a mutex and runs it in posting order when the engine loop
 * calls RunPending.
 */
#include "platform/sdk/MainThreadQueue.h"

#include <mutex>
#include <vector>

#include "platform/core/Engine.h"

namespace engine {
namespace {

struct Queue {
    std::mutex mutex;
    std::vector<std::function<void()>> pending;
};

Queue& Pending() {
    static Queue queue;
    return queue;
}

}  // namespace

void MainThreadQueue::Attach() {
    // A static initializer runs once even with several threads calling, so the system isn't added
    // twice.
    static const bool attached = [] {
        Pending();  // made before any poster can reach it, so it outlives them at exit
        Engine::AddSystem(LoopSystem::MainThreadQueue, &MainThreadQueue::RunPending);
        return true;
    }();
    (void)attached;
}

void MainThreadQueue::Post(std::function<void()> work) {
    Queue& q = Pending();
    std::lock_guard lock(q.mutex);
    q.pending.push_back(std::move(work));
}

void MainThreadQueue::RunPending() {
    std::vector<std::function<void()>> work;
    {
        Queue& q = Pending();
        std::lock_guard lock(q.mutex);
        // Swapping first lets items post more work without a deadlock; that work waits for the
        // next run.
        work.swap(q.pending);
    }
    for (auto& item : work) item();
}

}  // namespace engine
