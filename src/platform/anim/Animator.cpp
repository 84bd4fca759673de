/*
 * Advances the states of a controller's layers, fires their events, takes transitions and applies
 * inverse kinematics to the bones. Enabled animators sit in one shared list, which two loop
 * systems walk, one for physics steps and one for frames. Each update resets the bones, advances
 * the layers, lets the receivers set goals and then solves them, in that order. The controller is
 * bound lazily: methods that need layers or parameters call Bind first, so a controller may be
 * assigned or replaced at any time between calls.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/AnimationEvents.h"
#include "platform/anim/AnimatorIKReceiver.h"
#include "platform/anim/TwoBoneIK.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"

namespace engine {
namespace {

// Enabled animators in the order they were enabled; the systems advance them in that order.
std::vector<Animator*>& Enabled() {
    static std::vector<Animator*> animators;
    return animators;
}

// One pass over the enabled animators. Those in AnimatePhysics mode are taken only when
// physicsStep is true and all others only when it is false, so no animator is advanced by both
// systems.
void AdvanceAll(bool physicsStep) {
    // Snapshot: an event may enable or disable animators. The buffer is kept between passes
    // (taken out while in use, so a pass started from inside one gets its own).
    static std::vector<Ref<Animator>> spare;
    std::vector<Ref<Animator>> now = std::move(spare);
    now.assign(Enabled().begin(), Enabled().end());
    for (Ref<Animator>& ref : now) {
        Animator* a = ref.get();
        // An earlier animator's event may have destroyed or disabled this one since the snapshot.
        // One enabled during the pass is not in the snapshot and waits for the next.
        if (!a || !a->isActiveAndEnabled()) continue;
        const bool physics = a->updateMode == AnimatorUpdateMode::AnimatePhysics;
        if (physics != physicsStep) continue;
        const float dt = a->updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime
                         : physicsStep                                    ? Time::fixedDeltaTime
                                                                          : Time::deltaTime;
        a->Update(dt);
    }
    // Clearing drops the references but keeps the capacity, so later passes need no new allocation
    // while the count does not grow.
    now.clear();
    spare = std::move(now);
}

void EnsureSystems() {
    // The static initialiser runs once per process, so enabling many animators still adds each
    // system once.
    static const bool added = [] {
        Engine::AddSystem(LoopSystem::AnimatorsPhysics, [] { AdvanceAll(true); });
        Engine::AddSystem(LoopSystem::Animators, [] { AdvanceAll(false); });
        return true;
    }();
    (void)added;
}

// A transition whose from holds this value can start from whatever state is playing.
constexpr int kAnyState = -1;

}  // namespace

int Animator::StringToHash(std::string_view name) {
    // FNV-1a over the bytes: fixed, so hashes are the same in every run and on every machine.
    std::uint32_t h = 2166136261u;
    // Bytes are read as unsigned so that characters above 127 hash alike whether or not char is
    // signed. The multiplication wraps at 32 bits, and the final cast can give a negative id.
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

// Only the settings are copied. Layers, parameters and bones start empty, so the copy binds its
// controller on first use and finds the bones of its own object.
Animator::Animator(const Animator& other)
    : Behaviour(other),
      runtimeAnimatorController(other.runtimeAnimatorController),
      updateMode(other.updateMode),
      applyRootMotion(other.applyRootMotion),
      speed(other.speed) {}

// The list holds plain pointers, so a destroyed animator must leave it.
Animator::~Animator() { std::erase(Enabled(), this); }

void Animator::EngineEnable() {
    EnsureSystems();
    // An animator that is enabled again goes to the end of the order.
    Enabled().push_back(this);
}

void Animator::EngineDisable() { std::erase(Enabled(), this); }

// Rebuilds parameters and layers when the controller is another object than last time; otherwise
// it returns at once. It is const because getters need it too. A change made inside the same
// controller is not noticed.
void Animator::Bind() const {
    const RuntimeAnimatorController* controller = runtimeAnimatorController.get();
    if (boundOnce_ && controller == bound_) return;
    boundOnce_ = true;
    bound_ = controller;
    if (!controller) {
        // The parameters stay, so their values carry over to the next controller.
        layers_.clear();
        return;
    }
    std::vector<Param> old = std::move(params_);
    params_.clear();
    for (const AnimatorControllerParameter& p : controller->parameters) {
        // Type and defaults come from the controller; the damping velocity starts at 0.
        Param param{p.nameHash, p.type, p.defaultFloat, p.defaultInt, p.defaultBool, 0.0f};
        // Values set before the controller came keep their value.
        for (const Param& o : old)
            if (o.hash == param.hash) param.f = o.f, param.i = o.i, param.b = o.b;
        params_.push_back(param);
    }
    layers_.clear();
    for (size_t i = 0; i < controller->layers.size(); ++i) {
        const AnimatorLayerDefinition& def = controller->layers[i];
        Layer layer;
        // The base layer has full weight whatever its definition says.
        layer.weight = i == 0 ? 1.0f : def.defaultWeight;
        // State -1 means that nothing plays; in next it means that no fade is running.
        layer.current.state = def.states.empty() ? -1 : def.defaultState;
        layer.next.state = -1;
        layers_.push_back(layer);
    }
}

const Animator::Param* Animator::Find(int hash) const {
    Bind();
    for (const Param& p : params_)
        if (p.hash == hash) return &p;
    return nullptr;
}

// Finds a parameter for writing. Without a controller an unknown one can be created, so values may
// be set early; with a controller it is logged and null is returned. The pointer leads into
// params_ and must not be kept, since adding a parameter or binding again may move the storage.
Animator::Param* Animator::Find(int hash, std::string_view name, AnimatorControllerParameterType type, bool create) {
    Bind();
    for (Param& p : params_)
        if (p.hash == hash) return &p;
    if (!bound_ && create) {
        params_.push_back(Param{hash, type, 0.0f, 0, false, 0.0f});
        return &params_.back();
    }
    if (bound_) {
        std::string shown = name.empty() ? "Hash " + std::to_string(hash) : std::string(name);
        Debug::LogWarning("Parameter '" + shown + "' does not exist.", this);
    }
    return nullptr;
}

void Animator::SetFloat(int id, float value, std::string_view name) {
    if (Param* p = Find(id, name, AnimatorControllerParameterType::Float, true)) {
        p->f = value;
        // A direct set ends any damping in progress, so the next damped call starts from rest.
        p->velocity = 0.0f;
    }
}

void Animator::SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
    Param* p = Find(StringToHash(name), name, AnimatorControllerParameterType::Float, true);
    if (!p) return;
    if (dampTime <= 0.0f) {
        p->f = value;
        return;
    }
    // One call moves the value only part of the way, and the velocity is kept in the parameter
    // between calls. The caller therefore repeats it every frame until the target is reached.
    p->f = Mathf::SmoothDamp(p->f, value, p->velocity, dampTime, Mathf::Infinity, deltaTime);
}

void Animator::SetFloat(int id, float value, float dampTime, float deltaTime) {
    Param* p = Find(id, {}, AnimatorControllerParameterType::Float, true);
    if (!p) return;
    p->f = dampTime <= 0.0f ? value : Mathf::SmoothDamp(p->f, value, p->velocity, dampTime, Mathf::Infinity, deltaTime);
}

float Animator::GetFloat(int id) const {
    const Param* p = Find(id);
    return p ? p->f : 0.0f;
}

void Animator::SetInteger(int id, int value, std::string_view name) {
    if (Param* p = Find(id, name, AnimatorControllerParameterType::Int, true)) p->i = value;
}

int Animator::GetInteger(int id) const {
    const Param* p = Find(id);
    return p ? p->i : 0;
}

void Animator::SetBool(int id, bool value, std::string_view name) {
    if (Param* p = Find(id, name, AnimatorControllerParameterType::Bool, true)) p->b = value;
}

bool Animator::GetBool(int id) const {
    const Param* p = Find(id);
    return p && p->b;
}

int Animator::layerCount() const {
    Bind();
    return static_cast<int>(layers_.size());
}

int Animator::GetLayerIndex(std::string_view layerName) const {
    Bind();
    if (!bound_) return -1;
    for (size_t i = 0; i < bound_->layers.size(); ++i)
        if (bound_->layers[i].name == layerName) return static_cast<int>(i);
    return -1;
}

std::string Animator::GetLayerName(int layerIndex) const {
    Bind();
    return ValidLayer(layerIndex) ? bound_->layers[layerIndex].name : std::string();
}

float Animator::GetLayerWeight(int layerIndex) const {
    Bind();
    return ValidLayer(layerIndex) ? layers_[layerIndex].weight : 0.0f;
}

void Animator::SetLayerWeight(int layerIndex, float weight) {
    Bind();
    // Layer 0 is refused and keeps its weight of 1; other layers are clamped to 0 to 1.
    if (ValidLayer(layerIndex) && layerIndex > 0) layers_[layerIndex].weight = Clamp01(weight);
}

AnimatorStateInfo Animator::Info(int layerIndex, const Playing& p) const {
    AnimatorStateInfo info;
    // The default info is returned when nothing plays, as for next outside a fade.
    if (!ValidLayer(layerIndex) || p.state < 0) return info;
    const AnimatorStateDefinition& def = bound_->layers[layerIndex].states[p.state];
    info.name = def.name;
    info.fullPathHash = def.fullPathHash;
    info.shortNameHash = def.nameHash;
    info.tagHash = def.tagHash;
    info.speed = def.speed;
    // A parameter hash of 0 means that the state has no speed parameter.
    info.speedMultiplier = def.speedParameterHash ? GetFloat(def.speedParameterHash) : 1.0f;
    // This is the real playing time with both speeds applied, not the clip's own length.
    info.length = StateSeconds(layerIndex, p.state);
    info.loop = def.loop;
    // It is not wrapped: 2.25 in a looping state is a quarter into the third pass.
    info.normalizedTime = p.time;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layerIndex) const {
    Bind();
    // During a fade this is still the state being left; the incoming one is reported as next.
    return ValidLayer(layerIndex) ? Info(layerIndex, layers_[layerIndex].current) : AnimatorStateInfo{};
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layerIndex) const {
    Bind();
    return ValidLayer(layerIndex) ? Info(layerIndex, layers_[layerIndex].next) : AnimatorStateInfo{};
}

bool Animator::IsInTransition(int layerIndex) const {
    Bind();
    return ValidLayer(layerIndex) && layers_[layerIndex].next.state >= 0;
}

bool Animator::HasState(int layerIndex, int stateId) const {
    Bind();
    if (!ValidLayer(layerIndex)) return false;
    for (const AnimatorStateDefinition& s : bound_->layers[layerIndex].states)
        if (s.nameHash == stateId || s.fullPathHash == stateId) return true;
    return false;
}

// The layer argument is both input and output: a negative one searches all layers, and on success
// it holds the layer found. On failure layer and state are left unchanged.
bool Animator::ResolveState(std::string_view name, int& layer, int& state) const {
    Bind();
    if (!bound_) return false;
    int wantedLayer = layer;
    std::string_view shortName = name;
    // A prefix that names a layer overrides the layer passed in: with a layer "Arms", "Arms.Wave"
    // looks for "Wave" there only. With no such layer the whole text, dot included, is taken as
    // the state name.
    if (auto dot = name.find('.'); dot != std::string_view::npos) {
        int named = GetLayerIndex(name.substr(0, dot));
        if (named >= 0) {
            wantedLayer = named;
            shortName = name.substr(dot + 1);
        }
    }
    const int hash = StringToHash(shortName);
    for (int l = 0; l < layerCount(); ++l) {
        // When all layers are searched, the lowest index that has the state wins.
        if (wantedLayer >= 0 && l != wantedLayer) continue;
        const int s = bound_->layers[l].FindState(hash);
        if (s >= 0) {
            layer = l;
            state = s;
            return true;
        }
    }
    return false;
}

float Animator::StateSeconds(int layer, int state) const {
    const AnimatorStateDefinition& def = bound_->layers[layer].states[state];
    const float multiplier = def.speedParameterHash ? GetFloat(def.speedParameterHash) : 1.0f;
    // The sign is dropped, so time never runs backwards. A length of 3 s at speed 2 and multiplier
    // -0.75 gives a rate of 1.5 and 2 s.
    const float rate = std::fabs(def.speed * multiplier);
    // At rate 0 the state stands still; callers test for the infinite result before they divide by
    // it or use it as a fade time.
    return rate > 0.0f ? def.length / rate : Mathf::Infinity;
}

// The one place where a layer changes state, used by Play, both cross fades and transitions. The
// caller must pass a valid layer and state.
void Animator::Start(int layer, int state, float normalizedTime, float fadeSeconds) {
    Layer& L = layers_[layer];
    if (L.next.state >= 0) L.current = L.next;  // a fade cut short ends where it was heading
    L.next.state = -1;
    // Time is kept only when the wanted state is already the current one, which after the step
    // above may be the state a fade was heading to. Any other state starts at 0.
    if (normalizedTime == kKeepTime) normalizedTime = L.current.state == state ? L.current.time : 0.0f;
    // With nothing playing there is nothing to fade from, so the state starts at once even if a
    // fade was asked for.
    if (fadeSeconds > 0.0f && L.current.state >= 0) {
        L.next = {state, normalizedTime};
        L.fadeSeconds = fadeSeconds;
        L.fadeElapsed = 0.0f;
    } else {
        L.current = {state, normalizedTime};
    }
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    int state = -1;
    if (!ResolveState(stateName, layer, state)) {
        Debug::LogWarning("Animator.GotoState: State could not be found: " + std::string(stateName), this);
        return;
    }
    Start(layer, state, normalizedTime, 0.0f);
}

// Matches the id against both short and full path hashes and starts the first hit, going by layer
// and then by state order. If nothing matches, the layers play on unchanged.
void Animator::Play(int stateId, int layer, float normalizedTime) {
    Bind();
    for (int l = 0; l < layerCount(); ++l) {
        if (layer >= 0 && l != layer) continue;
        const auto& states = bound_->layers[l].states;
        for (size_t s = 0; s < states.size(); ++s) {
            if (states[s].nameHash == stateId || states[s].fullPathHash == stateId) {
                Start(l, static_cast<int>(s), normalizedTime, 0.0f);
                return;
            }
        }
    }
    Debug::LogWarning("Animator.GotoState: State could not be found: Hash " + std::to_string(stateId), this);
}

void Animator::CrossFade(std::string_view stateName, float normalizedTransitionDuration, int layer,
                         float normalizedTimeOffset) {
    int state = -1;
    if (!ResolveState(stateName, layer, state)) {
        Debug::LogWarning("Animator.GotoState: State could not be found: " + std::string(stateName), this);
        return;
    }
    const Layer& L = layers_[layer];
    // Start will make the incoming state of a running fade the current one, so the duration is
    // measured against that state.
    const int from = L.next.state >= 0 ? L.next.state : L.current.state;
    // The duration is a fraction of the state being left: 0.25 of a 2 s state fades for 0.5 s.
    const float seconds = from >= 0 ? normalizedTransitionDuration * StateSeconds(layer, from) : 0.0f;
    // A state standing still has infinite length and so gives no usable fade time; the change is
    // then immediate.
    Start(layer, state, normalizedTimeOffset, std::isfinite(seconds) ? seconds : 0.0f);
}

void Animator::CrossFadeInFixedTime(std::string_view stateName, float fixedTransitionDuration, int layer,
                                    float normalizedTimeOffset) {
    int state = -1;
    if (!ResolveState(stateName, layer, state)) {
        Debug::LogWarning("Animator.GotoState: State could not be found: " + std::string(stateName), this);
        return;
    }
    // The duration is already in seconds, so the length of the state being left does not matter.
    Start(layer, state, normalizedTimeOffset, fixedTransitionDuration);
}

// All conditions must hold, so an empty list passes. A condition on an unknown parameter fails,
// even an IfNot.
bool Animator::ConditionsHold(const AnimatorTransitionDefinition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        const Param* p = Find(c.parameterHash);
        if (!p) return false;
        // Integers are compared as floats because the threshold is one. If and IfNot ignore this
        // value and read the flag that bools and triggers use.
        const float value = p->type == AnimatorControllerParameterType::Int ? static_cast<float>(p->i) : p->f;
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::If: ok = p->b; break;
            case AnimatorConditionMode::IfNot: ok = !p->b; break;
            case AnimatorConditionMode::Greater: ok = value > c.threshold; break;
            case AnimatorConditionMode::Less: ok = value < c.threshold; break;
            case AnimatorConditionMode::Equals: ok = value == c.threshold; break;
            case AnimatorConditionMode::NotEqual: ok = value != c.threshold; break;
        }
        if (!ok) return false;
    }
    return true;
}

void Animator::ConsumeTriggers(const AnimatorTransitionDefinition& t) {
    // Only triggers named by the transition taken are reset; bools keep their value, and other
    // triggers stay set for a later transition.
    for (const AnimatorCondition& c : t.conditions)
        for (Param& p : params_)
            if (p.hash == c.parameterHash && p.type == AnimatorControllerParameterType::Trigger) p.b = false;
}

// Starts the first transition that may run and reports whether there was one. before and after are
// the current state's normalized times around this update. The layer must have a current state.
bool Animator::TakeTransition(int layerIndex, float before, float after) {
    const AnimatorLayerDefinition& def = bound_->layers[layerIndex];
    const int current = layers_[layerIndex].current.state;
    const AnimatorStateDefinition& state = def.states[current];
    // Transitions from any state first, then the current state's, each in their listed order.
    for (int pass = 0; pass < 2; ++pass) {
        for (const AnimatorTransitionDefinition& t : def.transitions) {
            if (pass == 0 ? t.from != kAnyState : t.from != current) continue;
            // Without this test a lasting condition on an any-state transition would restart its
            // own target on every update.
            if (t.from == kAnyState && t.to == current && !t.canTransitionToSelf) continue;
            if (t.hasExitTime) {
                bool reached;
                if (state.loop && t.exitTime < 1.0f) {
                    const float fraction = after - std::floor(after);
                    // The second test catches an exit time passed just before the loop point: with
                    // exit 0.9, a step from 0.8 to 1.05 leaves the fraction at 0.05, but the whole
                    // part rose from 0 to 1.
                    reached = fraction >= t.exitTime || std::floor(after) > std::floor(before);
                } else {
                    // Here the time counts from the start of the state, so an exit time of 2 in a
                    // loop waits for two full passes.
                    reached = after >= t.exitTime;
                }
                if (!reached) continue;
            }
            if (!ConditionsHold(t)) continue;
            // Triggers are reset only once all tests have passed, so a transition that is refused
            // does not use them up.
            ConsumeTriggers(t);
            // A duration that is not fixed is a fraction of the current state's real playing time.
            const float seconds = t.hasFixedDuration ? t.duration : t.duration * StateSeconds(layerIndex, current);
            Start(layerIndex, t.to, t.offset, std::isfinite(seconds) ? seconds : 0.0f);
            return true;
        }
    }
    return false;
}

void Animator::FireEvents(int layerIndex, int state, float before, float after) {
    // No time passed, so nothing was crossed.
    if (after <= before) return;
    const AnimatorStateDefinition& def = bound_->layers[layerIndex].states[state];
    if (def.events.empty()) return;
    // Each event fires once per pass through its time, however long the frame: pass n covers
    // normalized times [n, n + 1).
    const int firstPass = def.loop ? static_cast<int>(std::floor(before)) : 0;
    // A state that does not loop has a single pass, even though its time keeps growing past 1.
    const int lastPass = def.loop ? static_cast<int>(std::floor(after)) : 0;
    for (int pass = firstPass; pass <= lastPass; ++pass) {
        for (const AnimationEventDefinition& e : def.events) {
            const float at = static_cast<float>(pass) + e.time;
            // The start is included and the end is not, so an event exactly on a frame border
            // fires once, in the later update. A looping step from 0.9 to 1.1 fires an event at
            // 0.95 in pass 0 and one at 0.05 in pass 1.
            if (at < before || at >= after) continue;
            AnimationEvent event{e.functionName, e.intParameter, e.floatParameter, e.stringParameter, e.time,
                                 def.name, layerIndex};
            // A disabled component that has the method counts as a receiver, so the error means
            // that no component has it at all.
            if (!AnimationEvents::Send(gameObject(), event))
                Debug::LogError("AnimationEvent '" + e.functionName + "' on state '" + def.name + "' has no receiver!",
                                this);
        }
    }
}

void Animator::Advance(int layerIndex, Playing& p, float deltaTime) {
    const float seconds = StateSeconds(layerIndex, p.state);
    // A state that stands still, or has no length, keeps its time and fires no events.
    if (!std::isfinite(seconds) || seconds <= 0.0f) return;
    // State and start time are copied because an event may start another state and overwrite p.
    // The new time is stored before the events fire, so a time set by a handler is not overwritten
    // afterwards.
    const int state = p.state;
    const float before = p.time;
    p.time += deltaTime / seconds;
    FireEvents(layerIndex, state, before, p.time);
}

// Moves one layer on by one step. While a fade runs both states advance and fire events, but no
// transition is looked for until it has ended.
void Animator::AdvanceLayer(int layerIndex, float deltaTime) {
    Layer& L = layers_[layerIndex];
    if (L.current.state < 0) return;
    if (L.next.state >= 0) {
        Advance(layerIndex, L.current, deltaTime);
        Advance(layerIndex, L.next, deltaTime);
        L.fadeElapsed += deltaTime;
        // An event of the incoming state may have called Play, which ends the fade; without the
        // first test the layer would then be left with no current state.
        if (L.next.state >= 0 && L.fadeElapsed >= L.fadeSeconds) {
            L.current = L.next;
            L.next.state = -1;
        }
        return;
    }
    const float before = L.current.time;
    Advance(layerIndex, L.current, deltaTime);
    // An event may already have begun a fade, and a transition taken now would cut it short. One
    // update takes at most one transition per layer.
    if (L.current.state >= 0 && L.next.state < 0) TakeTransition(layerIndex, before, L.current.time);
}

void Animator::Update(float deltaTime) {
    Bind();
    FindBones();
    // The animation writes the pose: bones start each pass from their rest pose.
    for (int b : foundBones_) {
        const Bone& bone = bones_[static_cast<size_t>(b)];
        if (Transform* t = bone.transform.get()) t->SetLocalPositionAndRotation(bone.restPosition, bone.restRotation);
    }
    // The animator's own speed scales the states and fades of all its layers alike.
    const float dt = deltaTime * speed;
    for (int l = 0; l < layerCount(); ++l) AdvanceLayer(l, dt);
    // The receivers are looked up again only when the object's components change.
    if (ikReceiversFor_ != gameObject()->components().size()) {
        ikReceiversFor_ = gameObject()->components().size();
        ikReceivers_.clear();
        for (const auto& c : gameObject()->components())
            if (dynamic_cast<AnimatorIKReceiver*>(c.get())) ikReceivers_.emplace_back(c.get());
    }
    for (const Ref<Component>& ref : ikReceivers_) {
        Component* c = ref.get();
        auto* behaviour = dynamic_cast<Behaviour*>(c);
        // Receivers run after the layers, so they see this update's states, and before ApplyIK, so
        // their goals take effect in the same update. A component that is not a Behaviour has no
        // enabled flag and is always called.
        if (c && (!behaviour || behaviour->isActiveAndEnabled())) dynamic_cast<AnimatorIKReceiver*>(c)->OnAnimatorIK(0);
    }
    ApplyIK();
}

// Runs once, on first use with an object. The local pose found at that moment becomes the rest
// pose restored by each update, so it has to be taken before anything else moves the bones. Bones
// added to the hierarchy later are not picked up.
void Animator::FindBones() const {
    if (bonesFound_ || !gameObject()) return;
    bonesFound_ = true;
    for (int b = 0; b < static_cast<int>(HumanBodyBones::LastBone); ++b) {
        Transform* t = GetBoneTransform(HumanBodyBoneName(static_cast<HumanBodyBones>(b)));
        if (!t) continue;
        bones_[b] = Bone{Ref<Transform>(t), t->localPosition(), t->localRotation()};
        foundBones_.push_back(b);
    }
}

Transform* Animator::GetBoneTransform(HumanBodyBones bone) const {
    // LastBone is the end marker of the list, not a bone, and has no slot in bones_.
    if (bone == HumanBodyBones::LastBone) return nullptr;
    FindBones();
    return bones_[static_cast<int>(bone)].transform.get();
}

Transform* Animator::GetBoneTransform(std::string_view boneName) const {
    if (!gameObject()) return nullptr;
    // Searches breadth first, so the match nearest to the animator wins. The animator's own object
    // is not tested.
    std::vector<Transform*> open(transform()->children().begin(), transform()->children().end());
    // The list grows while it is walked; an index stays valid when the storage moves, an iterator
    // would not.
    for (size_t i = 0; i < open.size(); ++i) {
        if (open[i]->gameObject()->name() == boneName) return open[i];
        open.insert(open.end(), open[i]->children().begin(), open[i]->children().end());
    }
    return nullptr;
}

// Only the head is turned, so the body and eyes weights have no effect. The other weights are
// clamped to 0 to 1 and stay until the next call.
void Animator::SetLookAtWeight(float weight, float bodyWeight, float headWeight, float eyesWeight, float clampWeight) {
    (void)bodyWeight;
    (void)eyesWeight;
    lookAtWeight_ = Clamp01(weight);
    lookAtHeadWeight_ = Clamp01(headWeight);
    lookAtClampWeight_ = Clamp01(clampWeight);
}

void Animator::ApplyIK() {
    for (AvatarIKGoal goal : {AvatarIKGoal::LeftFoot, AvatarIKGoal::RightFoot, AvatarIKGoal::LeftHand, AvatarIKGoal::RightHand}) {
        const IKGoal& g = goals_[Index(goal)];
        if (g.positionWeight <= 0.0f && g.rotationWeight <= 0.0f) continue;
        const LimbBones limb = LimbOf(goal);
        Transform* end = GetBoneTransform(limb.end);
        // A limb without an end bone is skipped and the others are still solved.
        if (!end) continue;
        if (g.positionWeight > 0.0f)
            TwoBoneIK::Solve(GetBoneTransform(limb.upper), GetBoneTransform(limb.lower), end, g.position, g.positionWeight);
        // Rotation comes after the position solve, because turning the upper and lower bones also
        // turns the end bone with them.
        if (g.rotationWeight > 0.0f) end->set_rotation(Quaternion::Slerp(end->rotation(), g.rotation, g.rotationWeight));
    }
    // Both weights must be above 0: 0.5 overall with 0.8 for the head gives 0.4 of the turn.
    const float weight = lookAtWeight_ * lookAtHeadWeight_;
    if (weight <= 0.0f) return;
    Transform* head = GetBoneTransform(HumanBodyBones::Head);
    if (!head) return;
    const Vector3 toTarget = lookAtPosition_ - head->position();
    // A target almost inside the head gives no usable direction.
    if (toTarget.sqrMagnitude() < 1e-8f) return;
    // The clamp weight limits the turn: 0 free, 0.5 a quarter turn, 1 none.
    const float maxAngle = 180.0f * (1.0f - lookAtClampWeight_);
    const Quaternion full = Quaternion::FromToRotation(head->forward(), toTarget);
    const Quaternion limited = Quaternion::RotateTowards(Quaternion::identity(), full, maxAngle);
    // The turn is in world space, so it is applied in front of the head's rotation. For a target
    // 120 degrees away, a clamp weight of 0.5 limits the turn to 90 degrees, and a weight of 0.5
    // then applies 45 of them.
    head->set_rotation(Quaternion::Slerp(Quaternion::identity(), limited, weight) * head->rotation());
}

}  // namespace engine
