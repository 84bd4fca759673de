#pragma once
// How a crowd walker moves; the name of each value is also the animation state played for it.
enum class AnimationState { idle1 = 0, Walk = 1, Run = 2 };

inline const char* AnimationStateName(AnimationState state) {
    switch (state) {
        case AnimationState::idle1: return "idle1";
        case AnimationState::Walk: return "Walk";
        case AnimationState::Run: return "Run";
    }
    return "Walk";
}
