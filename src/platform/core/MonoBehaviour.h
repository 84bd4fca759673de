#pragma once
// MonoBehaviour: the base of game scripts. Override the callbacks you need; the engine calls
// them in its fixed order (see docs/architecture.md).
#include <array>
#include <memory>
#include <vector>

#include "platform/core/Action.h"
#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Transform.h"

namespace engine {

class Collider;
struct Collision;
namespace detail {
class Lifecycle;
class PlayerLoop;
void ScheduleInvoke(const Object* owner, const std::array<unsigned char, 16>& key, std::function<void()> call,
                    float delay, float repeatRate);
void CancelInvokes(const Object* owner, const std::array<unsigned char, 16>* key);
bool HasInvokes(const Object* owner, const std::array<unsigned char, 16>* key);
}  // namespace detail

class MonoBehaviour : public Behaviour {
public:
    MonoBehaviour() = default;
    MonoBehaviour(const MonoBehaviour& other) : Behaviour(other) {}
    ~MonoBehaviour() override;

    MonoBehaviour* AsScript() override { return this; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate();
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}
    virtual void OnApplicationPause(bool /*paused*/) {}

    // Physics callbacks, raised inside the physics step.
    virtual void OnCollisionEnter(const Collision& collision);
    virtual void OnCollisionStay(const Collision& collision);
    virtual void OnCollisionExit(const Collision& collision);
    virtual void OnTriggerEnter(Collider* other);
    virtual void OnTriggerStay(Collider* other);
    virtual void OnTriggerExit(Collider* other);
    // The physics callbacks by bit (enter, stay, exit; triggers then collisions): whether this
    // script's one is known to be the empty default, so the physics step need not call it again.
    enum ContactCallback : unsigned char {
        kTriggerEnter = 1, kTriggerStay = 2, kTriggerExit = 4,
        kCollisionEnter = 8, kCollisionStay = 16, kCollisionExit = 32,
    };
    bool ContactCallbackEmpty(ContactCallback callback) const { return (emptyContactCallbacks_ & callback) != 0; }

    // Timed routines; they stop when this object is deactivated or destroyed.
    RoutineHandle StartCoroutine(Coroutine routine);
    void StopCoroutine(const RoutineHandle& routine);
    void StopAllCoroutines();

    // Delayed calls by method; they run until cancelled or until this component is destroyed.
    template <class T> void Invoke(void (T::*method)(), float time) {
        T* self = static_cast<T*>(this);
        detail::ScheduleInvoke(this, detail::MethodBytes(method), [self, method] { (self->*method)(); }, time, -1.0f);
    }
    template <class T> void InvokeRepeating(void (T::*method)(), float time, float repeatRate) {
        T* self = static_cast<T*>(this);
        detail::ScheduleInvoke(this, detail::MethodBytes(method), [self, method] { (self->*method)(); }, time, repeatRate);
    }
    template <class T> void CancelInvoke(void (T::*method)()) {
        auto key = detail::MethodBytes(method);
        detail::CancelInvokes(this, &key);
    }
    void CancelInvoke() { detail::CancelInvokes(this, nullptr); }
    bool IsInvoking() const { return detail::HasInvokes(this, nullptr); }
    template <class T> bool IsInvoking(void (T::*method)()) const {
        auto key = detail::MethodBytes(method);
        return detail::HasInvokes(this, &key);
    }

protected:
    void EngineAwake() override;
    void EngineEnable() override;
    void EngineDisable() override;
    void EngineDestroy() override;

private:
    friend class detail::Lifecycle;
    friend class detail::PlayerLoop;
    std::vector<std::weak_ptr<detail::RoutineRoot>> routines_;
    // Engine bookkeeping: slots in the per-callback lists, override detection, start state.
    int fixedSlot_ = -1, updateSlot_ = -1, lateSlot_ = -1;
    bool noFixedUpdate_ = false, noUpdate_ = false, noLateUpdate_ = false;
    unsigned char emptyContactCallbacks_ = 0;
    bool started_ = false, startQueued_ = false;
};

}  // namespace engine
