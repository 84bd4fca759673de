#pragma once
// What the start-up decides of the run's road into the gameplay scene before that scene loads.
// The player subsystem's `ZQ::GameLoader` derives from it and reads it when the gameplay starts.
namespace ZQ {

struct GameLoaderState {
    // Whether the gameplay scene runs the story mission; set by the start-up.
    static inline bool StartWithCinematics = false;
};

}  // namespace ZQ
