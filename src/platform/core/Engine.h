#pragma once
// The engine loop. One frame runs, in order: Start of newly enabled behaviours; FixedUpdate
// on fixed steps (catching up as needed) with the physics systems and fixed-update waits;
// Update; resumed routines, task continuations and delayed calls; LateUpdate; end-of-frame
// waits; deferred destroys; scene loads.
#include <functional>

#include "platform/core/LoopSystem.h"

namespace engine {

class Engine {
public:
    // Runs one frame that lasted deltaSeconds (fake or virtual clock).
    static void Step(float deltaSeconds);
    static void Step(int frames, float deltaSeconds);
    // Runs frames on the real clock at Time::targetFrameRate (60 when unset) while
    // keepRunning() holds and the application has not quit.
    static void RunRealtime(const std::function<bool()>& keepRunning);

    // Engine modules hook their per-frame work in here, run where LoopSystem.h places it;
    // returns an id for RemoveSystem.
    static int AddSystem(LoopSystem slot, std::function<void()> system);
    static void RemoveSystem(int id);

    // Destroys every object and scene and resets the clock (end of run, tests).
    static void Shutdown();
    static bool InFrame();
};

}  // namespace engine
