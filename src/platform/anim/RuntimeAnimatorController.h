#pragma once
// An animation state machine asset, known by resource path: parameters with their defaults,
// layers of states (name, tag, length, speed, loop, events at normalized times) and the
// transitions between them. Read from "<path>.json"; the animator keeps the run-time state.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/json/JsonAssetLoader.h"

namespace engine {

enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

struct AnimatorControllerParameter {
    std::string name;
    int nameHash = 0;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    int parameterHash = 0;
    float threshold = 0.0f;
};

// A method called on the animator's object at a normalized time of a state.
struct AnimationEventDefinition {
    float time = 0.0f;
    std::string functionName;
    int intParameter = 0;
    float floatParameter = 0.0f;
    std::string stringParameter;
};

struct AnimatorStateDefinition {
    std::string name;
    std::string tag;
    int nameHash = 0;
    int fullPathHash = 0;
    int tagHash = 0;
    float length = 1.0f;  // seconds at speed 1
    float speed = 1.0f;
    std::string speedParameter;  // a float multiplying speed, when set
    int speedParameterHash = 0;
    bool loop = false;
    std::vector<AnimationEventDefinition> events;
};

struct AnimatorTransitionDefinition {
    int from = -1;  // state index in the layer; -1 = from any state
    int to = 0;
    bool hasExitTime = false;
    float exitTime = 1.0f;
    float duration = 0.25f;      // normalized by the source state's length unless fixed
    bool hasFixedDuration = false;
    float offset = 0.0f;         // normalized start time in the destination
    bool canTransitionToSelf = false;  // any-state transitions only
    std::vector<AnimatorCondition> conditions;
};

struct AnimatorLayerDefinition {
    std::string name;
    float defaultWeight = 1.0f;
    int defaultState = 0;
    std::vector<AnimatorStateDefinition> states;
    std::vector<AnimatorTransitionDefinition> transitions;  // any-state ones first, then by source

    int FindState(int nameHash) const;
};

class RuntimeAnimatorController : public Object {
public:
    std::vector<AnimatorControllerParameter> parameters;
    std::vector<AnimatorLayerDefinition> layers;
};

void from_json(const nlohmann::ordered_json& json, RuntimeAnimatorController& controller);

}  // namespace engine
