#pragma once
// The animation driver of a model: runs its controller's state machine (parameters, layers with
// weights, states, transitions and cross-fades, events), holds the IK goals and the look-at target
// and applies them to the bones found by name in the model's tree. Poses are computed, not drawn.
// Animators advance after Update (or in the physics step with AnimatePhysics), in the order they
// were enabled, so the same input gives the same poses.
#include <array>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorStateInfo.h"
#include "platform/anim/HumanBodyBones.h"
#include "platform/anim/RuntimeAnimatorController.h"
#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace engine {

enum class AnimatorUpdateMode { Normal, AnimatePhysics, UnscaledTime };

class Animator : public Behaviour {
public:
    Animator() = default;
    Animator(const Animator& other);
    ~Animator() override;

    // One hash for every name (parameters, states, tags), the same in every run.
    static int StringToHash(std::string_view name);

    Ref<RuntimeAnimatorController> runtimeAnimatorController;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    bool applyRootMotion = false;
    float speed = 1.0f;

    // Parameters by name or hash. Without a controller any name is kept; with one, a name the
    // controller lacks is refused with a warning.
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value, name); }
    void SetFloat(int id, float value) { SetFloat(id, value, {}); }
    // Moves the value towards its target as a damped spring reaching it in about dampTime.
    void SetFloat(std::string_view name, float value, float dampTime, float deltaTime);
    void SetFloat(int id, float value, float dampTime, float deltaTime);
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    float GetFloat(int id) const;
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value, name); }
    void SetInteger(int id, int value) { SetInteger(id, value, {}); }
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
    int GetInteger(int id) const;
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value, name); }
    void SetBool(int id, bool value) { SetBool(id, value, {}); }
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    bool GetBool(int id) const;
    void SetTrigger(std::string_view name) { SetBool(StringToHash(name), true, name); }
    void SetTrigger(int id) { SetBool(id, true, {}); }
    void ResetTrigger(std::string_view name) { SetBool(StringToHash(name), false, name); }
    void ResetTrigger(int id) { SetBool(id, false, {}); }
    int parameterCount() const { return static_cast<int>(params_.size()); }

    // Layers: index 0 is the base layer, its weight always 1.
    int layerCount() const;
    int GetLayerIndex(std::string_view layerName) const;
    std::string GetLayerName(int layerIndex) const;
    float GetLayerWeight(int layerIndex) const;
    void SetLayerWeight(int layerIndex, float weight);

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layerIndex) const;
    // The state being faded into; empty while the layer is not in a transition.
    AnimatorStateInfo GetNextAnimatorStateInfo(int layerIndex) const;
    bool IsInTransition(int layerIndex) const;
    bool HasState(int layerIndex, int stateId) const;

    // Starts a state at once. Layer -1: the first layer holding it. A name may be
    // "<layer>.<state>". normalizedTime NaN-like -inf keeps the time of a state already playing.
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = kKeepTime);
    void Play(int stateId, int layer = -1, float normalizedTime = kKeepTime);
    // Fades into a state over a duration given in passes of the current state (or seconds).
    void CrossFade(std::string_view stateName, float normalizedTransitionDuration, int layer = -1,
                   float normalizedTimeOffset = 0.0f);
    void CrossFadeInFixedTime(std::string_view stateName, float fixedTransitionDuration, int layer = -1,
                              float normalizedTimeOffset = 0.0f);

    // Advances by deltaTime (scaled by speed) now; the loop calls it once a frame or physics step.
    void Update(float deltaTime);

    // Bones: objects below the animator named after them (HumanBodyBoneName), found when first asked.
    Transform* GetBoneTransform(HumanBodyBones bone) const;
    Transform* GetBoneTransform(std::string_view boneName) const;

    // IK goals and look-at, set in OnAnimatorIK, applied to the bones at the end of each pass.
    void SetIKPosition(AvatarIKGoal goal, Vector3 position) { Goal(goal).position = position; }
    void SetIKRotation(AvatarIKGoal goal, Quaternion rotation) { Goal(goal).rotation = rotation; }
    void SetIKPositionWeight(AvatarIKGoal goal, float weight) { Goal(goal).positionWeight = Clamp01(weight); }
    void SetIKRotationWeight(AvatarIKGoal goal, float weight) { Goal(goal).rotationWeight = Clamp01(weight); }
    Vector3 GetIKPosition(AvatarIKGoal goal) const { return goals_[Index(goal)].position; }
    Quaternion GetIKRotation(AvatarIKGoal goal) const { return goals_[Index(goal)].rotation; }
    float GetIKPositionWeight(AvatarIKGoal goal) const { return goals_[Index(goal)].positionWeight; }
    float GetIKRotationWeight(AvatarIKGoal goal) const { return goals_[Index(goal)].rotationWeight; }
    void SetLookAtPosition(Vector3 position) { lookAtPosition_ = position; }
    void SetLookAtWeight(float weight, float bodyWeight = 0.0f, float headWeight = 1.0f, float eyesWeight = 0.0f,
                         float clampWeight = 0.5f);
    Vector3 lookAtPosition() const { return lookAtPosition_; }
    float lookAtWeight() const { return lookAtWeight_; }

protected:
    void EngineEnable() override;
    void EngineDisable() override;

private:
    struct Param {
        int hash = 0;
        AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
        float f = 0.0f;
        int i = 0;
        bool b = false;
        float velocity = 0.0f;  // of the damped setter
    };
    struct Playing {
        int state = -1;
        float time = 0.0f;  // normalized
    };
    struct Layer {
        float weight = 1.0f;
        Playing current;
        Playing next;             // next.state >= 0 while in a transition
        float fadeSeconds = 0.0f;
        float fadeElapsed = 0.0f;
    };
    struct IKGoal {
        Vector3 position;
        Quaternion rotation = Quaternion::identity();
        float positionWeight = 0.0f;
        float rotationWeight = 0.0f;
    };

    void Bind() const;
    Param* Find(int hash, std::string_view name, AnimatorControllerParameterType type, bool create);
    const Param* Find(int hash) const;
    void SetFloat(int id, float value, std::string_view name);
    void SetInteger(int id, int value, std::string_view name);
    void SetBool(int id, bool value, std::string_view name);
    bool ValidLayer(int layerIndex) const { return layerIndex >= 0 && layerIndex < layerCount(); }
    AnimatorStateInfo Info(int layerIndex, const Playing& p) const;
    bool ResolveState(std::string_view name, int& layer, int& state) const;
    void Start(int layer, int state, float normalizedTime, float fadeSeconds);
    float StateSeconds(int layer, int state) const;  // one pass, with speeds applied
    bool ConditionsHold(const AnimatorTransitionDefinition& t) const;
    void ConsumeTriggers(const AnimatorTransitionDefinition& t);
    void AdvanceLayer(int layerIndex, float deltaTime);
    bool TakeTransition(int layerIndex, float before, float after);
    void Advance(int layerIndex, Playing& p, float deltaTime);
    void FireEvents(int layerIndex, int state, float before, float after);
    void ApplyIK();
    IKGoal& Goal(AvatarIKGoal goal) { return goals_[Index(goal)]; }
    static int Index(AvatarIKGoal goal) { return static_cast<int>(goal); }
    static float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

    // Run-time state; mutable so queries bind a newly set controller first.
    mutable const RuntimeAnimatorController* bound_ = nullptr;
    mutable bool boundOnce_ = false;
    mutable std::vector<Param> params_;
    mutable std::vector<Layer> layers_;
    struct Bone {
        Ref<Transform> transform;
        Vector3 restPosition;
        Quaternion restRotation;
    };
    void FindBones() const;
    mutable std::array<Bone, static_cast<int>(HumanBodyBones::LastBone)> bones_{};
    // The indices into bones_ of the bones found, in bone order: each pass poses only these.
    mutable std::vector<int> foundBones_;
    mutable bool bonesFound_ = false;
    std::array<IKGoal, 4> goals_{};
    std::vector<Ref<Component>> ikReceivers_;
    size_t ikReceiversFor_ = static_cast<size_t>(-1);
    Vector3 lookAtPosition_;
    float lookAtWeight_ = 0.0f;
    float lookAtHeadWeight_ = 1.0f;
    float lookAtClampWeight_ = 0.5f;
};

}  // namespace engine
