/*
 * Matches names and tags by hash, without comparing the text itself.
 */
#include "platform/anim/AnimatorStateInfo.h"

#include "platform/anim/Animator.h"

namespace engine {

bool AnimatorStateInfo::IsName(const std::string& stateName) const {
    const int hash = Animator::StringToHash(stateName);
    // A zero short hash, as in a default-constructed info, matches no name.
    return shortNameHash != 0 && (hash == shortNameHash || hash == fullPathHash);
}

bool AnimatorStateInfo::IsTag(const std::string& tag) const { return tagHash != 0 && Animator::StringToHash(tag) == tagHash; }

}  // namespace engine
