#pragma once
// Base of everything the engine owns (scene objects, components, assets) and the shared
// life record behind the handles that read as null once their object is destroyed.
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class Object;
class GameObject;
class Transform;
namespace detail {
class Lifecycle;
}
struct Vector3;
struct Quaternion;

// Shared by an object and every handle to it; outlives the object while handles remain.
struct Life {
    Object* object = nullptr;  // null once the object is destroyed
    int refs = 0;
};

namespace detail {
inline void Retain(Life* life) {
    if (life) ++life->refs;
}
inline void Release(Life* life) {
    if (life && --life->refs == 0) delete life;
}
}  // namespace detail

class Object {
public:
    Object();
    Object(const Object& other);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    virtual const std::string& name() const { return name_; }
    virtual void set_name(std::string name) { name_ = std::move(name); }
    int GetInstanceID() const { return instanceId_; }
    Life* life() const { return life_; }
    // False once destroyed (the engine's "fake null").
    bool IsAlive() const { return life_->object != nullptr; }

    // Destroys obj at the end of the current (or next) frame, or t seconds (scaled) later.
    static void Destroy(Object* obj, float t = 0.0f);
    static void DestroyImmediate(Object* obj);
    static void DontDestroyOnLoad(Object* obj);

    // Deep copies of an object tree (a GameObject, or the tree of a component's GameObject).
    template <class T> static T* Instantiate(T* original);
    template <class T> static T* Instantiate(T* original, Transform* parent, bool instantiateInWorldSpace = false);
    template <class T> static T* Instantiate(T* original, const Vector3& position, const Quaternion& rotation);
    template <class T>
    static T* Instantiate(T* original, const Vector3& position, const Quaternion& rotation, Transform* parent);

    // Loaded scenes only; active objects unless includeInactive.
    template <class T> static T* FindObjectOfType(bool includeInactive = false);
    template <class T> static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

protected:
    friend class detail::Lifecycle;
    // Called once when the engine destroys the object, before its memory goes.
    void MarkDestroyed();
    std::string name_;

private:
    Life* life_;
    int instanceId_;
};

}  // namespace engine
