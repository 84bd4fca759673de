#pragma once
#include <cstdint>
#include <random>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace engine {

// The one random source of the whole game. It starts from a fixed seed, so a run is repeatable
// unless the game seeds it (for example from the clock).
struct Random {
    static constexpr uint32_t kDefaultSeed = 0x5EED;

    // The whole generator position, to save and later resume a sequence.
    struct State {
        std::mt19937 generator;
    };

    static void InitState(uint32_t seed);
    static State GetState();
    static void SetState(const State& state);

    // Uniform over [min, max) when max > min, over (max, min] when max < min; min when equal.
    static int Range(int min, int max);
    // Uniform between min and max, both ends included.
    static float Range(float min, float max);
    // Uniform over [0, 1], both ends included.
    static float value();
    static Vector3 insideUnitSphere();
    static Vector2 insideUnitCircle();
    static Vector3 onUnitSphere();
    // Uniformly distributed over all rotations.
    static Quaternion rotation();

private:
    static inline std::mt19937 generator_{kDefaultSeed};
};

}  // namespace engine
