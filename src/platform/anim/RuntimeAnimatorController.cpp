/*
 * Fills a RuntimeAnimatorController from its JSON form and finds states by hash. Parameters are
 * read first, then each layer; within a layer the states come before the default state and the
 * transitions, because those refer to states by name and StateIndex can only find states already
 * in the list. Names are hashed during reading, so later lookups compare integers. Bad content
 * throws, and as the controller is filled in place, a throw can leave it partly filled.
 */
#include "platform/anim/RuntimeAnimatorController.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/anim/Animator.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

// The fallback covers only a missing key; a value of the wrong kind makes json.value throw. The
// check is made after the conversion to float, so 1e39, which fits a double but becomes infinite
// as a float, is rejected too.
float Finite(const Json& json, const char* key, float fallback) {
    const float v = json.value(key, fallback);
    if (!std::isfinite(v)) throw std::runtime_error(std::string("'") + key + "' is not a finite number");
    return v;
}

// The match is exact and case-sensitive, so "float" throws rather than falling back to a type.
AnimatorControllerParameterType ParameterType(const std::string& name) {
    if (name == "Float") return AnimatorControllerParameterType::Float;
    if (name == "Int") return AnimatorControllerParameterType::Int;
    if (name == "Bool") return AnimatorControllerParameterType::Bool;
    if (name == "Trigger") return AnimatorControllerParameterType::Trigger;
    throw std::runtime_error("unknown parameter type '" + name + "'");
}

AnimatorConditionMode ConditionMode(const std::string& name) {
    static const std::pair<const char*, AnimatorConditionMode> modes[] = {
        {"If", AnimatorConditionMode::If},           {"IfNot", AnimatorConditionMode::IfNot},
        {"Greater", AnimatorConditionMode::Greater}, {"Less", AnimatorConditionMode::Less},
        {"Equals", AnimatorConditionMode::Equals},   {"NotEqual", AnimatorConditionMode::NotEqual},
    };
    for (const auto& [text, mode] : modes)
        if (name == text) return mode;
    throw std::runtime_error("unknown condition mode '" + name + "'");
}

// The name is looked up by hash, so either form works: in a layer "Base", both "Run" and
// "Base.Run" find the state Run. A missing state throws, so callers get a valid index.
int StateIndex(const AnimatorLayerDefinition& layer, const std::string& name) {
    const int index = layer.FindState(Animator::StringToHash(name));
    if (index < 0) throw std::runtime_error("layer '" + layer.name + "' has no state '" + name + "'");
    return index;
}

}  // namespace

// Accepts the hash of the short name or of "layer.state". The first match wins, so of two states
// with the same name the later one is never returned. Gives -1 when nothing matches.
int AnimatorLayerDefinition::FindState(int nameHash) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].nameHash == nameHash || states[i].fullPathHash == nameHash) return static_cast<int>(i);
    return -1;
}

// {"parameters": [{"name", "type": "Float|Int|Bool|Trigger", "default"}],
//  "layers": [{"name", "weight", "defaultState",
//              "states": [{"name", "tag", "length", "speed", "speedParameter", "loop",
//                          "events": [{"time", "function", "int", "float", "string"}]}],
//              "transitions": [{"from": "<state>|Any State", "to", "exitTime", "duration",
//                               "fixedDuration", "offset", "canTransitionToSelf",
//                               "conditions": [{"parameter", "mode", "threshold"}]}]}]}
void from_json(const Json& json, RuntimeAnimatorController& controller) {
    // Reading into a controller already in use replaces its content instead of adding to it.
    controller.parameters.clear();
    controller.layers.clear();
    for (const Json& p : json.value("parameters", Json::array())) {
        AnimatorControllerParameter param;
        param.name = p.at("name").get<std::string>();
        param.nameHash = Animator::StringToHash(param.name);
        param.type = ParameterType(p.value("type", std::string("Float")));
        if (p.contains("default")) {
            // The const operator[] needs the key to exist, which the contains check ensures.
            const Json& d = p["default"];
            // The kind of JSON value is tested before the parameter type: true or false goes to
            // defaultBool, then an Int's 3 goes to defaultInt, and a Float's 0.5 goes through
            // Finite to defaultFloat.
            if (d.is_boolean()) param.defaultBool = d.get<bool>();
            else if (param.type == AnimatorControllerParameterType::Int) param.defaultInt = d.get<int>();
            else param.defaultFloat = Finite(p, "default", 0.0f);
        }
        controller.parameters.push_back(param);
    }
    for (const Json& l : json.value("layers", Json::array())) {
        AnimatorLayerDefinition layer;
        layer.name = l.at("name").get<std::string>();
        layer.defaultWeight = Finite(l, "weight", 1.0f);
        for (const Json& s : l.value("states", Json::array())) {
            AnimatorStateDefinition state;
            state.name = s.at("name").get<std::string>();
            state.tag = s.value("tag", std::string());
            state.nameHash = Animator::StringToHash(state.name);
            // State Run in layer Base is hashed here as "Base.Run", which tells apart states of
            // the same name in different layers.
            state.fullPathHash = Animator::StringToHash(layer.name + "." + state.name);
            state.tagHash = state.tag.empty() ? 0 : Animator::StringToHash(state.tag);
            state.length = Finite(s, "length", 1.0f);
            // Normalized times are fractions of this length, so zero or a negative length would
            // make them meaningless.
            if (state.length <= 0.0f) throw std::runtime_error("state '" + state.name + "' has no length");
            state.speed = Finite(s, "speed", 1.0f);
            state.speedParameter = s.value("speedParameter", std::string());
            state.speedParameterHash = state.speedParameter.empty() ? 0 : Animator::StringToHash(state.speedParameter);
            state.loop = s.value("loop", false);
            // Events stay in file order, without sorting by time. Only "function" is required.
            for (const Json& e : s.value("events", Json::array())) {
                AnimationEventDefinition event;
                event.time = Finite(e, "time", 0.0f);
                event.functionName = e.at("function").get<std::string>();
                event.intParameter = e.value("int", 0);
                event.floatParameter = Finite(e, "float", 0.0f);
                event.stringParameter = e.value("string", std::string());
                state.events.push_back(event);
            }
            layer.states.push_back(state);
        }
        // Must follow the loop over the states. Without the key the index stays 0, the first
        // state, so it points at a real state only if the layer has one.
        if (l.contains("defaultState")) layer.defaultState = StateIndex(layer, l["defaultState"].get<std::string>());
        for (const Json& t : l.value("transitions", Json::array())) {
            AnimatorTransitionDefinition transition;
            const std::string from = t.value("from", std::string("Any State"));
            // -1 stands for any state. A state actually named "Any State" could be a source only
            // by its full path.
            transition.from = from == "Any State" ? -1 : StateIndex(layer, from);
            transition.to = StateIndex(layer, t.at("to").get<std::string>());
            // The presence of the key decides, not its value: "exitTime": 0 gives an exit time of
            // 0, while leaving it out gives none and the 1.0 below is just a filler.
            transition.hasExitTime = t.contains("exitTime");
            transition.exitTime = Finite(t, "exitTime", 1.0f);
            // The fallback of 0 replaces the struct's initial 0.25, so a transition without
            // "duration" has no blend time.
            transition.duration = Finite(t, "duration", 0.0f);
            transition.hasFixedDuration = t.value("fixedDuration", false);
            transition.offset = Finite(t, "offset", 0.0f);
            transition.canTransitionToSelf = t.value("canTransitionToSelf", false);
            for (const Json& c : t.value("conditions", Json::array())) {
                AnimatorCondition condition;
                condition.parameter = c.at("parameter").get<std::string>();
                condition.parameterHash = Animator::StringToHash(condition.parameter);
                condition.mode = ConditionMode(c.value("mode", std::string("If")));
                condition.threshold = Finite(c, "threshold", 0.0f);
                transition.conditions.push_back(condition);
            }
            // Transitions keep the order of the file.
            layer.transitions.push_back(transition);
        }
        // A layer is added only once it is complete, so a throw while reading it leaves that layer
        // out.
        controller.layers.push_back(std::move(layer));
    }
}

}  // namespace engine
