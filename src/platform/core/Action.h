#pragma once
// Delegates. Action<Args...> is a multicast delegate for static events (+= and -=, invoking
// with no listener is safe, a listener may unsubscribe while invoked); Event<Args...> is an
// editor-style listener list (AddListener, RemoveListener, Invoke). Listeners bound to an
// engine object are skipped once that object is destroyed.
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace engine {

namespace detail {
std::uint64_t NextListenerId();

// Identifies a listener for removal: a bound (object, method) pair, a function, or a lambda's
// own id.
struct ListenerKey {
    const void* target = nullptr;
    std::array<unsigned char, 16> method{};
    std::uint64_t id = 0;
    bool operator==(const ListenerKey&) const = default;
};

template <class M>
std::array<unsigned char, 16> MethodBytes(M m) {
    static_assert(sizeof(M) <= 16, "unexpected member pointer size");
    std::array<unsigned char, 16> bytes{};
    std::memcpy(bytes.data(), &m, sizeof(M));
    return bytes;
}
}  // namespace detail

template <class T, class M>
struct BoundMethod {
    T* object;
    M method;
};

// Bind(this, &Foo::OnChange): a listener that can later be removed with the same Bind.
template <class T, class M>
BoundMethod<T, M> Bind(T* object, M method) {
    return {object, method};
}

template <class... Args>
class Listener {
public:
    Listener() = default;
    Listener(void (*fn)(Args...)) : fn_(fn) { key_.target = reinterpret_cast<const void*>(fn); }
    template <class F,
              class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Listener> &&
                                       !std::is_pointer_v<std::decay_t<F>> &&
                                       std::is_invocable_v<F&, Args...>>>
    Listener(F fn) : fn_(std::move(fn)) {
        key_.id = detail::NextListenerId();
    }
    template <class T, class M>
    Listener(BoundMethod<T, M> bound) {
        T* obj = bound.object;
        M m = bound.method;
        fn_ = [obj, m](Args... args) { (obj->*m)(args...); };
        key_.target = obj;
        key_.method = detail::MethodBytes(m);
        if constexpr (std::is_base_of_v<Object, T>) {
            SetOwner(static_cast<const Object*>(obj)->life());
            rebind_ = &Rebind<T, M>;
        }
    }
    // In a copy made by Instantiate, a listener bound to an object of the copied tree is bound
    // to that object's copy; listeners added as lambdas belong to the original and are left
    // out of the copy, as listeners added at run time are.
    Listener(const Listener& o) : fn_(o.fn_), key_(o.key_), rebind_(o.rebind_) {
        SetOwner(o.owner_);
        if (!detail::g_cloneContext) return;
        if (rebind_ && owner_)
            detail::RegisterSlot(this, &Listener::Target, &Listener::Retarget);
        else if (key_.id != 0)
            fn_ = nullptr;
    }
    Listener& operator=(const Listener& o) {
        if (this != &o) {
            fn_ = o.fn_;
            key_ = o.key_;
            rebind_ = o.rebind_;
            SetOwner(o.owner_);
        }
        return *this;
    }
    ~Listener() {
        if (detail::g_cloneContext) detail::UnregisterSlot(this);
        detail::Release(owner_);
    }

    bool Alive() const { return fn_ && (!owner_ || owner_->object); }
    void operator()(Args... args) const {
        if (Alive()) fn_(args...);
    }
    const detail::ListenerKey& key() const { return key_; }

private:
    using Rebinder = void (*)(Listener&, Object*);
    template <class T, class M>
    static void Rebind(Listener& self, Object* target) {
        T* obj = dynamic_cast<T*>(target);
        if (!obj) return;
        M m;
        std::memcpy(&m, self.key_.method.data(), sizeof(M));
        self = Listener(BoundMethod<T, M>{obj, m});
    }
    static Object* Target(const void* slot) {
        const Life* owner = static_cast<const Listener*>(slot)->owner_;
        return owner ? owner->object : nullptr;
    }
    static void Retarget(void* slot, Object* copy) {
        auto* self = static_cast<Listener*>(slot);
        self->rebind_(*self, copy);
    }
    void SetOwner(Life* life) {
        detail::Retain(life);
        detail::Release(owner_);
        owner_ = life;
    }
    std::function<void(Args...)> fn_;
    detail::ListenerKey key_;
    Life* owner_ = nullptr;
    Rebinder rebind_ = nullptr;
};

template <class... Args>
class ListenerList {
public:
    void Add(Listener<Args...> listener) { listeners_.push_back(std::move(listener)); }
    // Removes the most recently added listener with the same identity.
    void Remove(const Listener<Args...>& listener) {
        for (auto it = listeners_.rbegin(); it != listeners_.rend(); ++it) {
            if (it->key() == listener.key()) {
                listeners_.erase(std::next(it).base());
                return;
            }
        }
    }
    void Clear() { listeners_.clear(); }
    int Count() const { return static_cast<int>(listeners_.size()); }
    bool Empty() const { return listeners_.empty(); }
    void Invoke(Args... args) const {
        if (listeners_.empty()) return;
        const std::vector<Listener<Args...>> snapshot = listeners_;
        for (const auto& l : snapshot) l(args...);
    }

private:
    std::vector<Listener<Args...>> listeners_;
};

template <class... Args>
class Action {
public:
    Action() = default;
    Action(std::nullptr_t) {}
    template <class F, class = std::enable_if_t<std::is_constructible_v<Listener<Args...>, F> &&
                                                !std::is_same_v<std::decay_t<F>, Action>>>
    Action(F fn) {
        list_.Add(Listener<Args...>(std::move(fn)));
    }
    Action& operator+=(Listener<Args...> listener) {
        list_.Add(std::move(listener));
        return *this;
    }
    Action& operator-=(const Listener<Args...>& listener) {
        list_.Remove(listener);
        return *this;
    }
    Action& operator=(std::nullptr_t) {
        list_.Clear();
        return *this;
    }
    void operator()(Args... args) const { list_.Invoke(args...); }
    void Invoke(Args... args) const { list_.Invoke(args...); }
    explicit operator bool() const { return !list_.Empty(); }
    bool operator==(std::nullptr_t) const { return list_.Empty(); }
    int ListenerCount() const { return list_.Count(); }

private:
    ListenerList<Args...> list_;
};

template <class... Args>
class Event {
public:
    void AddListener(Listener<Args...> listener) { list_.Add(std::move(listener)); }
    void RemoveListener(const Listener<Args...>& listener) { list_.Remove(listener); }
    void RemoveAllListeners() { list_.Clear(); }
    void Invoke(Args... args) const { list_.Invoke(args...); }
    int GetListenerCount() const { return list_.Count(); }

private:
    ListenerList<Args...> list_;
};

}  // namespace engine
