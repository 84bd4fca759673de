#pragma once
// The engine clock as the game reads it. The engine loop writes these once per frame
// (and per fixed step); game code only reads them, except the few settings noted.
#include "platform/math/FrameDelta.h"

namespace engine {

struct Time {
    static inline float& deltaTime = detail::frameDeltaTime;  // scaled; fixedDeltaTime inside FixedUpdate
    static inline float time = 0.0f;               // scaled seconds since start
    static inline float unscaledDeltaTime = 0.0f;
    static inline float unscaledTime = 0.0f;
    static inline float fixedTime = 0.0f;
    static inline float fixedUnscaledTime = 0.0f;
    static inline float realtimeSinceStartup = 0.0f;
    static inline float smoothDeltaTime = 0.0f;
    static inline int frameCount = 0;
    static inline bool inFixedTimeStep = false;

    // Settings the game may change.
    static inline float timeScale = 1.0f;
    static inline float fixedDeltaTime = 0.02f;
    static inline float maximumDeltaTime = 1.0f / 3.0f;
    static inline int targetFrameRate = -1;

    static void ResetForTests() {
        deltaTime = time = unscaledDeltaTime = unscaledTime = 0.0f;
        fixedTime = fixedUnscaledTime = realtimeSinceStartup = smoothDeltaTime = 0.0f;
        frameCount = 0;
        inFixedTimeStep = false;
        timeScale = 1.0f;
        fixedDeltaTime = 0.02f;
        maximumDeltaTime = 1.0f / 3.0f;
        targetFrameRate = -1;
    }
};

}  // namespace engine
