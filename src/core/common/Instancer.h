#pragma once
// Instancer<T>: a scene singleton that is only ever found, never created. Instance finds the
// active T in the loaded scenes on first use and remembers it until it is destroyed (a later
// scene's one is then found again); once the application quits it stays null.
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/StaticState.h"

namespace ZQ::Common {

template <class T>
class Instancer : public engine::MonoBehaviour {
public:
    Instancer() { ++_alive; }
    Instancer(const Instancer& other) : engine::MonoBehaviour(other) { ++_alive; }
    ~Instancer() override { --_alive; }

    static T* Instance() {
        if (_applicationIsQuitting) return nullptr;
        // While no T exists anywhere there is nothing to search for: a HUD asking every frame
        // for one its scene lacks costs nothing.
        if (!_instance && _alive > 0) _instance = engine::Object::FindObjectOfType<T>();
        return _instance;
    }
    static bool HasInstance() { return static_cast<bool>(_instance); }
    static bool IsDestroyed() { return !_instance; }

protected:
    // For components that make themselves the instance when they are created.
    void RegisterInstance() {
        if (!_instance) _instance = static_cast<T*>(this);
    }
    // For components of which a newer one replaces an older one as the instance.
    void ReplaceInstance() { _instance = static_cast<T*>(this); }
    // Only the remembered instance's own destruction forgets it; a duplicate's does not.
    void OnDestroy() override {
        if (_instance.get() == static_cast<T*>(this)) _instance = nullptr;
    }
    void OnApplicationQuit() override {
        _instance = nullptr;
        EndForTheRun();
    }

private:
    // Set when the run ends; a new run in the same process (the next test) starts unset.
    static void EndForTheRun() {
        _applicationIsQuitting = true;
        static const bool reset = engine::StaticState::OnReset([] { _applicationIsQuitting = false; });
        (void)reset;
    }

    static inline engine::Ref<T> _instance;
    static inline bool _applicationIsQuitting = false;
    static inline int _alive = 0;  // T objects in memory: in scenes, templates or inactive trees
};

}  // namespace ZQ::Common
