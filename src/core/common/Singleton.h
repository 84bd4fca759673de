#pragma once
// Singleton<T>: like Instancer<T>, but when no T exists Instance creates a scene object
// "[T]" carrying one. After the instance is destroyed, or the application quits, Instance
// logs and returns null for the rest of the run.
#include <string>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/StaticState.h"
#include "platform/core/TypeName.h"

namespace ZQ::Common {

template <class T>
class Singleton : public engine::MonoBehaviour {
public:
    static T* Instance() {
        if (_applicationIsQuitting) {
            // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) on "[" + a temporary.
            std::string message = "[";
            message += engine::FullTypeName<T>();
            message += "] is already destroyed. Returning null. Please check HasInstance first before "
                       "accessing instance in destructor.";
            engine::Debug::Log(message);
            return nullptr;
        }
        if (!_instance) _instance = engine::Object::FindObjectOfType<T>();
        if (!_instance) {
            const std::string name = engine::ShortTypeName<T>();
            engine::GameObject* go = engine::GameObject::Create("[" + name + "]");
            T* created = go->AddComponent<T>();
            // Awake may already have found and kept it; it may also have destroyed itself.
            if (!_applicationIsQuitting && !_instance) _instance = created;
            engine::Debug::Log("A New Instance of [" + name + "] Created.");
        }
        return _instance;
    }
    static bool HasInstance() { return static_cast<bool>(_instance); }
    static bool IsDestroyed() { return !_instance; }

protected:
    // Only the remembered instance's own destruction ends the singleton; destroying a
    // duplicate leaves the live instance in place.
    void OnDestroy() override {
        if (_instance.get() != static_cast<T*>(this)) return;
        _instance = nullptr;
        EndForTheRun();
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
};

}  // namespace ZQ::Common
