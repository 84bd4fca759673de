#pragma once
// The engine systems of the player loop. Each runs in the phase this table gives it and, within
// its phase, in the table's order, whenever its module first hooked it in. A new system is a
// row here.
#include <cstddef>

namespace engine {

enum class LoopPhase {
    FixedUpdate,     // after the scripts' FixedUpdate of each fixed step (physics)
    PreUpdate,       // before Update (input, networking)
    PreLateUpdate,   // after routines and delayed calls (tweens)
    PostLateUpdate,  // after LateUpdate (audio, cameras, layout)
};

enum class LoopSystem {
    WindowEvents,     // the display's events and input
    TouchControls,    // on-screen axes, buttons and joysticks
    MainThreadQueue,  // work handed over by SDK worker threads
    NetworkReceive,   // the network client's incoming messages
    Navigation,       // path-following agents
    Traffic,          // traffic cars
    Crowd,            // pedestrians
    AnimatorsPhysics, // animators that animate in the physics step
    Physics,          // the physics world's step
    Animators,        // animators on the frame clock
    Tweens,           // tweens on the scaled and unscaled clocks
    Audio,            // playing sources
    NetworkSend,      // the network client's outgoing ticks
    WindowDraw,       // drawing the frame
};

struct LoopSystemSlot {
    LoopSystem system;
    LoopPhase phase;
};

// The order: phase by phase, each phase's systems in the order they run.
inline constexpr LoopSystemSlot kLoopSystems[] = {
    {LoopSystem::AnimatorsPhysics, LoopPhase::FixedUpdate},
    {LoopSystem::Physics, LoopPhase::FixedUpdate},
    {LoopSystem::WindowEvents, LoopPhase::PreUpdate},
    {LoopSystem::TouchControls, LoopPhase::PreUpdate},
    {LoopSystem::MainThreadQueue, LoopPhase::PreUpdate},
    {LoopSystem::NetworkReceive, LoopPhase::PreUpdate},
    {LoopSystem::Navigation, LoopPhase::PreUpdate},
    {LoopSystem::Traffic, LoopPhase::PreUpdate},
    {LoopSystem::Crowd, LoopPhase::PreUpdate},
    {LoopSystem::Animators, LoopPhase::PreLateUpdate},
    {LoopSystem::Tweens, LoopPhase::PreLateUpdate},
    {LoopSystem::Audio, LoopPhase::PostLateUpdate},
    {LoopSystem::NetworkSend, LoopPhase::PostLateUpdate},
    {LoopSystem::WindowDraw, LoopPhase::PostLateUpdate},
};

// The system's row in kLoopSystems.
constexpr std::size_t LoopOrder(LoopSystem system) {
    for (std::size_t i = 0; i < std::size(kLoopSystems); ++i)
        if (kLoopSystems[i].system == system) return i;
    return std::size(kLoopSystems);
}

constexpr LoopPhase PhaseOf(LoopSystem system) { return kLoopSystems[LoopOrder(system)].phase; }

}  // namespace engine
