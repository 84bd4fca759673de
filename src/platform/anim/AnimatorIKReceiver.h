#pragma once
// Components on an animator's object that set IK goals implement this: the animator calls it
// at each IK pass, after the states have advanced and before the goals are applied to the bones.
namespace engine {

class AnimatorIKReceiver {
public:
    virtual ~AnimatorIKReceiver() = default;
    virtual void OnAnimatorIK(int layerIndex) = 0;
};

}  // namespace engine
