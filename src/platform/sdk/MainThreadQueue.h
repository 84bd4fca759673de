#pragma once
// Work that SDK threads hand to the main thread: posted from any thread, run in order at the
// start of the next frame (before Update).
#include <functional>

namespace engine {

class MainThreadQueue {
public:
    // Call on the main thread before work may be posted (hooks the queue into the frame).
    static void Attach();
    static void Post(std::function<void()> work);
    // Runs what has been posted so far (the frame does this).
    static void RunPending();
};

}  // namespace engine
