#pragma once
// Component: something attached to a GameObject. Behaviour: a component that can be enabled.
#include <cstddef>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/detail/ComponentPool.h"

namespace engine {

class GameObject;
class MonoBehaviour;
class Transform;
namespace detail {
class Lifecycle;
class Cloner;
}

class Component : public Object {
public:
    Component() = default;
    // Copies carry field values only; the engine state of the copy starts fresh.
    Component(const Component& other) : Object(other) {}

    // Components come from the engine's pools (see detail/ComponentPool.h); an over-aligned
    // one comes from the heap.
    static void* operator new(std::size_t size) { return detail::AllocateComponent(size); }
    static void operator delete(void* memory, std::size_t size) noexcept { detail::FreeComponent(memory, size); }
    static void* operator new(std::size_t size, std::align_val_t align) { return ::operator new(size, align); }
    // The unsized global form: clang does not declare sized deallocation by default.
    static void operator delete(void* memory, std::size_t, std::align_val_t align) noexcept {
        ::operator delete(memory, align);
    }

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const override;
    void set_name(std::string name) override;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    template <class T> T* GetComponent() const;
    template <class T> bool TryGetComponent(T*& out) const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;

    // The component as a script, or null; cheaper than a cast where every component of many
    // objects is asked each frame (contact callbacks).
    virtual MonoBehaviour* AsScript() { return nullptr; }

protected:
    // Hooks for engine modules' own components (colliders, renderers, ...). Game scripts use
    // MonoBehaviour's callbacks instead.
    virtual void EngineAwake() {}
    virtual void EngineEnable() {}
    virtual void EngineDisable() {}
    virtual void EngineDestroy() {}
    // The component's own switch (Behaviour::enabled); always on for plain components.
    virtual bool EnabledFlag() const { return true; }

private:
    friend class GameObject;
    friend class detail::Lifecycle;
    friend class detail::Cloner;
    using Cloner = Component* (*)(const Component&);

    GameObject* gameObject_ = nullptr;
    Cloner cloner_ = nullptr;
    bool awoken_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool pendingActivation_ = false;
};

class Behaviour : public Component {
public:
    Behaviour() = default;
    Behaviour(const Behaviour& other) : Component(other), enabled_(other.enabled_) {}

    bool enabled() const { return enabled_; }
    void set_enabled(bool value);
    bool isActiveAndEnabled() const;

protected:
    bool EnabledFlag() const override { return enabled_; }

private:
    friend class detail::Lifecycle;
    bool enabled_ = true;
};

}  // namespace engine

#include "platform/core/GameObject.h"
