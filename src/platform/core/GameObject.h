/*
 * Keeps a scene object's components in one owning list and answers typed lookups over it: on the
 * object itself, down through its children or up through its parents. AddComponent builds a
 * component, records how to copy it, hands it to the object and then activates it. Parent and
 * child links are reached through small detail functions, since Transform is not defined here.
 * Component's own lookups forward to the object it sits on, and the include at the end adds
 * Object's templates once GameObject is complete.
 */
#pragma once
// GameObject: a named scene object with a Transform and components.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Scene.h"

namespace engine {

namespace detail {
class Lifecycle;
class Cloner;
struct SceneAccess;
void ActivateNewComponent(Component* component);
}  // namespace detail

class GameObject final : public Object {
public:
    // Creates an empty object (with a Transform) in the scene being built, or the active scene.
    static GameObject* Create(std::string name = "New Game Object");

    Transform* transform() const { return transform_; }
    int layer() const { return layer_; }
    void set_layer(int layer);
    const std::string& tag() const { return tag_; }
    void set_tag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Raises OnEnable/OnDisable down the hierarchy before it returns.
    void SetActive(bool value);
    Scene scene() const;

    template <class T, class... A> T* AddComponent(A&&... args);
    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;
    // Gives the live list, not a copy, in the order the lookups scan it. Adding or removing a
    // component while iterating can invalidate the iterators.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Whether any component is a script: lets per-contact work skip objects nobody listens on.
    bool HasScripts() const { return scripts_ > 0; }

    // Active objects of the loaded scenes; a name with '/' is a path from a root.
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static GameObject* FindGameObjectWithTag(std::string_view tag) { return FindWithTag(tag); }
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    ~GameObject() override;

private:
    friend class Transform;
    friend class detail::Lifecycle;
    friend class detail::Cloner;
    friend struct detail::SceneAccess;
    explicit GameObject(std::string name);
    void AttachComponent(Component* component);
    void RemoveComponent(Component* component);
    void ReplaceTransform(Transform* replacement);
    // Shared walk behind the InChildren lookups; fn takes a const GameObject* and returns whether
    // to go on into that object's children.
    template <class Fn> void VisitDown(bool includeInactive, Fn&& fn) const;

    std::vector<std::unique_ptr<Component>> components_;
    int scripts_ = 0;  // components that are scripts
    // Kept as a direct pointer so that transform() needs no scan; the child and parent walks also
    // start from it.
    Transform* transform_ = nullptr;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    // Starts false even though activeSelf_ starts true, so until it is set, lookups that leave out
    // inactive objects pass this one over.
    bool activeInHierarchy_ = false;
    bool destroying_ = false;
    detail::SceneData* scene_ = nullptr;
};

// Asked very often (every pose a component reads): inline.
inline Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

namespace detail {
// Hierarchy access for the templates below, so this header does not need Transform's definition.
int ChildCount(const Transform* t);
GameObject* ChildObject(const Transform* t, int index);
GameObject* ParentObject(const Transform* t);
}  // namespace detail

template <class T, class... A>
T* GameObject::AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a component type");
    T* component = new T(std::forward<A>(args)...);
    // The concrete type is known only here, so its copy constructor is stored behind a function
    // that takes the base class. The cast down inside it holds because the component was created
    // as exactly T. A T that can't be copied leaves cloner_ as it was constructed.
    if constexpr (std::is_copy_constructible_v<T>) {
        component->cloner_ = [](const Component& c) -> Component* { return new T(static_cast<const T&>(c)); };
    }
    // Decided at compile time: a Transform type takes the place of the object's present transform
    // instead of joining it as one more component.
    if constexpr (std::is_base_of_v<Transform, T>) {
        ReplaceTransform(component);
    } else {
        AttachComponent(component);
    }
    // Comes last, when cloner_ is set and the object has already been given the component.
    detail::ActivateNewComponent(component);
    return component;
}

// Scans in list order and returns the first component that dynamic_cast accepts, so T may also be
// a base class that several components share. Returns null when none fits; the object keeps
// ownership of the result.
template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

// Visits an object before its children. An inactive object ends its branch at once, so nothing
// below it is looked at. When fn returns false only that object's children are skipped: its
// siblings are still visited, so a caller that wants a single result must remember that it has
// one.
template <class Fn>
void GameObject::VisitDown(bool includeInactive, Fn&& fn) const {
    if (!includeInactive && !activeInHierarchy_) return;
    if (!fn(this)) return;
    for (int i = 0; i < detail::ChildCount(transform_); ++i) detail::ChildObject(transform_, i)->VisitDown(includeInactive, fn);
}

// The object itself is asked first, then its children depth first. The test on found keeps the
// first match while the walk finishes: if children A and B both have a T, A's is returned and B is
// visited but not searched. Activity is judged by object; whether a component is enabled plays no
// part.
template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    VisitDown(includeInactive, [&](const GameObject* go) {
        if (!found) found = go->GetComponent<T>();
        return !found;
    });
    return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    // Returning true keeps the walk going, so matches are gathered from the whole tree, a parent's
    // before those of its children.
    VisitDown(includeInactive, [&](const GameObject* go) {
        for (T* t : go->GetComponents<T>()) out.push_back(t);
        return true;
    });
    return out;
}

// Starts at this object and climbs to the root. An inactive object is skipped without ending the
// climb, so an active parent can still supply the result for an inactive child.
template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const GameObject* go = this; go; go = detail::ParentObject(go->transform_)) {
        if (!includeInactive && !go->activeInHierarchy()) continue;
        if (T* c = go->GetComponent<T>()) return c;
    }
    return nullptr;
}

// Results run from the nearest object to the root, in list order within each object.
template <class T>
std::vector<T*> GameObject::GetComponentsInParent(bool includeInactive) const {
    std::vector<T*> out;
    for (const GameObject* go = this; go; go = detail::ParentObject(go->transform_)) {
        if (!includeInactive && !go->activeInHierarchy()) continue;
        for (T* c : go->GetComponents<T>()) out.push_back(c);
    }
    return out;
}

// Component forwards to its GameObject.
template <class T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
// Writes out in both cases, so it holds null after a failure. Like the other forwards here, it
// needs a component that is attached to an object, whereas transform() answers null without one.
template <class T> bool Component::TryGetComponent(T*& out) const { return (out = GetComponent<T>()) != nullptr; }
template <class T> std::vector<T*> Component::GetComponents() const { return gameObject_->GetComponents<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_->GetComponentInParent<T>(includeInactive);
}
template <class T> std::vector<T*> Component::GetComponentsInParent(bool includeInactive) const {
    return gameObject_->GetComponentsInParent<T>(includeInactive);
}

}  // namespace engine

#include "platform/core/ObjectTemplates.h"
