#pragma once
// The run's road into the gameplay scene, decided before that scene loads.
namespace ZQ {

struct GameLoader {
    // Whether the gameplay scene runs the story mission; set by the start-up.
    static inline bool StartWithCinematics = false;
    // The online spawn slot, written by the lobby.
    static inline int SpawnPointIndex = 0;
};

}  // namespace ZQ
