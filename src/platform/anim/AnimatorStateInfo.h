#pragma once
// What a layer of an animator plays: the state's identity, tag, length and normalized time.
#include <string>

namespace engine {

struct AnimatorStateInfo {
    std::string name;  // the state's short name
    int fullPathHash = 0;
    int shortNameHash = 0;
    int tagHash = 0;
    float length = 0.0f;  // seconds of one pass at the state's speed
    float speed = 1.0f;
    float speedMultiplier = 1.0f;
    bool loop = false;
    // Passes played: 2.5 = in the middle of the third pass.
    float normalizedTime = 0.0f;

    bool IsName(const std::string& stateName) const;
    bool IsTag(const std::string& tag) const;
};

}  // namespace engine
