/*
 * Funnels the Instantiate overloads into one CloneTree call and builds the typed scene searches on
 * one visitor. Each overload hands its parent, space and pose to InstantiateAs, with null pointers
 * where no pose was given. The searches query each visited object through its component lookups,
 * so T may be a base class.
 */
#pragma once
// Template members of Object: Instantiate and the scene searches.
#include <functional>
#include <type_traits>
#include <vector>

#include "platform/core/GameObject.h"

namespace engine {

namespace detail {
// Copies original's tree; when part is a component of that tree, *partCopy receives its copy.
GameObject* CloneTree(GameObject* original, Transform* parent, bool worldSpace, const Vector3* position,
                      const Quaternion* rotation, const Object* part, Object** partCopy);
// Visits the objects of the loaded scenes in hierarchy order until fn returns false.
void VisitLoadedObjects(bool includeInactive, const std::function<bool(GameObject*)>& fn);
void LogNullInstantiate();

// A null or destroyed original is logged and gives null. A GameObject is cloned directly; for a
// component the whole tree of its object is cloned, and the copy matching that component is
// returned.
template <class T>
T* InstantiateAs(T* original, Transform* parent, bool worldSpace, const Vector3* position, const Quaternion* rotation) {
    if (!original || !static_cast<const Object*>(original)->IsAlive()) {
        LogNullInstantiate();
        return nullptr;
    }
    if constexpr (std::is_same_v<T, GameObject>) {
        return CloneTree(original, parent, worldSpace, position, rotation, nullptr, nullptr);
    } else {
        static_assert(std::is_base_of_v<Component, T>, "Instantiate copies GameObjects and components");
        Object* copy = nullptr;
        CloneTree(original->gameObject(), parent, worldSpace, position, rotation, original, &copy);
        // CloneTree reports the copy as a plain Object, so it is cast back to T; the result is
        // null if no copy was reported.
        return dynamic_cast<T*>(copy);
    }
}
}  // namespace detail

template <class T>
T* Object::Instantiate(T* original) {
    return detail::InstantiateAs(original, nullptr, false, nullptr, nullptr);
}
template <class T>
T* Object::Instantiate(T* original, Transform* parent, bool instantiateInWorldSpace) {
    return detail::InstantiateAs(original, parent, instantiateInWorldSpace, nullptr, nullptr);
}
// Passes true for worldSpace along with the pose. The pose goes by address, which is valid even
// for temporaries because they live until the call ends.
template <class T>
T* Object::Instantiate(T* original, const Vector3& position, const Quaternion& rotation) {
    return detail::InstantiateAs(original, nullptr, true, &position, &rotation);
}
template <class T>
T* Object::Instantiate(T* original, const Vector3& position, const Quaternion& rotation, Transform* parent) {
    return detail::InstantiateAs(original, parent, true, &position, &rotation);
}

// found is overwritten on each visit, but the walk ends at the first match, so a hit is not lost.
template <class T>
T* Object::FindObjectOfType(bool includeInactive) {
    T* found = nullptr;
    detail::VisitLoadedObjects(includeInactive, [&](GameObject* go) {
        found = go->GetComponent<T>();
        return found == nullptr;
    });
    return found;
}

// Returning true visits every object the filter lets through, and one object can add several
// matches.
template <class T>
std::vector<T*> Object::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    detail::VisitLoadedObjects(includeInactive, [&](GameObject* go) {
        for (T* c : go->GetComponents<T>()) out.push_back(c);
        return true;
    });
    return out;
}

}  // namespace engine
