#pragma once
// Ref<T>: a handle to an engine object that reads as null once the object is destroyed.
// Fields of components that point at other objects are Refs: copies made by Instantiate
// have their Refs into the copied tree remapped to the copy.
#include <cstddef>
#include <stdexcept>
#include <string>

#include "platform/core/Object.h"

namespace engine {

class NullReferenceException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace detail {
// While Instantiate copies a tree, every copied reference (a Ref, a listener bound to an
// object) registers its slot here; once the copy is whole, slots that point into the original
// tree are pointed at the copy.
using TargetFn = Object* (*)(const void* slot);
using RetargetFn = void (*)(void* slot, Object* copy);
extern thread_local struct CloneContext* g_cloneContext;
void RegisterSlot(void* slot, TargetFn target, RetargetFn retarget);
void UnregisterSlot(void* slot);
}  // namespace detail

class RefBase {
public:
    Object* object() const { return life_ && life_->object ? life_->object : nullptr; }

protected:
    RefBase() = default;
    explicit RefBase(Life* life) : life_(life) { detail::Retain(life_); }
    RefBase(const RefBase& o) : life_(o.life_) { detail::Retain(life_); }
    ~RefBase() {
        if (detail::g_cloneContext) detail::UnregisterSlot(this);
        detail::Release(life_);
    }
    void Assign(Life* life) {
        detail::Retain(life);
        detail::Release(life_);
        life_ = life;
    }
    Life* life_ = nullptr;
};

template <class T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : RefBase(p ? static_cast<const Object*>(p)->life() : nullptr), ptr_(p) {}
    Ref(const Ref& o) : RefBase(o), ptr_(o.ptr_) { Track(); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}
    Ref& operator=(const Ref& o) {
        Assign(o.life_);
        ptr_ = o.ptr_;
        return *this;
    }
    Ref& operator=(T* p) {
        Assign(p ? static_cast<const Object*>(p)->life() : nullptr);
        ptr_ = p;
        return *this;
    }
    Ref& operator=(std::nullptr_t) { return *this = static_cast<T*>(nullptr); }

    // Null when never set or when the object is destroyed.
    T* get() const { return life_ && life_->object ? ptr_ : nullptr; }
    operator T*() const { return get(); }
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }

private:
    T* Checked() const {
        T* p = get();
        if (!p) throw NullReferenceException("The object you are trying to access is null or has been destroyed.");
        return p;
    }
    void Track() {
        if (detail::g_cloneContext && life_) detail::RegisterSlot(this, &Ref::Target, &Ref::Retarget);
    }
    static Object* Target(const void* slot) { return static_cast<const Ref*>(slot)->object(); }
    static void Retarget(void* slot, Object* target) {
        auto* self = static_cast<Ref*>(slot);
        T* typed = dynamic_cast<T*>(target);
        if (typed) *self = typed;
    }
    T* ptr_ = nullptr;
};

template <class T, class U>
bool operator==(const Ref<T>& a, const Ref<U>& b) {
    return a.get() == b.get();
}

}  // namespace engine
