#pragma once
// Static state that must start fresh for every run of the engine inside one process (every
// test of a test executable): each module and each game class with static events, flags or
// caches adds one reset, next to the state it resets, and ResetAll runs them all.
//
//   namespace { [[maybe_unused]] const bool kReset = engine::StaticState::OnReset([] { ... }); }
#include <functional>

namespace engine {

class StaticState {
public:
    // Adds a reset; returns true so that it can initialise a constant at namespace scope.
    static bool OnReset(std::function<void()> reset);
    // Runs every reset in the order they were added.
    static void ResetAll();
};

}  // namespace engine
