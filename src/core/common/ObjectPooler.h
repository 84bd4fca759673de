/*
 * Serves components of type T from a list of copies, reusing an inactive one where it can. A
 * request wakes the first idle object in the list; when none is idle, it copies a randomly picked
 * template, unless growth is off. Each object carries a callback that lowers the shared active
 * count when it is disabled, while the methods that take an object out raise it. Objects should
 * therefore be woken through the pool: waking one directly skips the increment, yet its later
 * deactivation still counts down.
 */
#pragma once
// ObjectPooler<T>: components copied from object templates once and then reused. An object
// goes back to the pool by being deactivated; there is no release call.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/common/PoolObjectBase.h"
#include "platform/core/Clock.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/math/Random.h"

namespace ZQ::Common {

// T must be a component with ObjectUniqueId and OnDisableCall, as PoolObjectBase provides; a T
// that overrides OnDisable without calling the base never lowers the active count.
template <class T>
class ObjectPooler {
public:
    using SetObjectParentAction = std::function<void(T* poolObject, engine::Transform* transform)>;

    // An entry whose object was destroyed reads as null but keeps its place, so positions stay
    // stable and PooledObjectsCount still includes it.
    std::vector<engine::Ref<T>> PooledObjects;  // every object made, in creation order
    // Only the sign matters to GetObject, not the size: 3 and 50 both stop it from making new
    // objects.
    int MaxPooledObjects = -1;  // above 0: the pool never grows past what it holds

    ObjectPooler(std::vector<engine::GameObject*> pooledObjects, int prePooledObjectsCount,
                 engine::Transform* defaultParent = nullptr, bool worldPositionStays = false,
                 bool autoGenerateObjectIds = true, SetObjectParentAction customSetParentAction = nullptr,
                 engine::Transform* inactiveParent = nullptr) {
        // Only the first template is checked here; a later null one is reported by Create when it
        // is picked. After this early return the template list is empty, so GetObject logs and
        // returns null.
        if (pooledObjects.empty() || !pooledObjects.front()) {
            engine::Debug::LogError("Pooled Object CAN NOT BE NULL!!");
            return;
        }
        for (engine::GameObject* t : pooledObjects) pooledObject_.emplace_back(t);
        defaultParent_ = defaultParent;
        inactiveParent_ = inactiveParent;
        worldPositionStays_ = worldPositionStays;
        customSetParentAction_ = std::move(customSetParentAction);
        autoGenerateObjectIds_ = autoGenerateObjectIds;
        // Runs last because it already uses the templates, the parents and the id setting stored
        // above.
        Init(prePooledObjectsCount);
    }
    // A null template becomes an empty list, so it ends in the same logged error as the other
    // constructor.
    ObjectPooler(engine::GameObject* pooledObject, int prePooledObjectsCount, engine::Transform* defaultParent = nullptr,
                 bool worldPositionStays = false, bool autoGenerateObjectIds = true,
                 SetObjectParentAction customSetParentAction = nullptr, engine::Transform* inactiveParent = nullptr)
        : ObjectPooler(pooledObject ? std::vector<engine::GameObject*>{pooledObject} : std::vector<engine::GameObject*>{},
                       prePooledObjectsCount, defaultParent, worldPositionStays, autoGenerateObjectIds,
                       std::move(customSetParentAction), inactiveParent) {}

    // Tops the pool up to n objects, all idle; the active count starts over at 0.
    void Init(int n) {
        // Starts at the current size, so with 3 objects made Init(5) adds 2 and Init(2) adds none.
        // A failed Create still uses up its turn, which leaves the pool one short.
        for (int i = PooledObjectsCount(); n > 0 && i < n; ++i) {
            T* obj = Create();
            if (!obj) continue;
            if (customSetParentAction_)
                customSetParentAction_(obj, obj->transform());
            else if (inactiveParent_)
                obj->transform()->SetParent(inactiveParent_, worldPositionStays_);
            else if (defaultParent_)
                obj->transform()->SetParent(defaultParent_, worldPositionStays_);
            // Deactivated before Finish attaches the release callback, so this first disabling is
            // not counted as a return.
            obj->gameObject()->SetActive(false);
            Finish(obj);
        }
        *active_ = 0;
    }

    // Objects are reused in creation order, whichever template they came from. The custom parent
    // action runs once per object, when it is made, and not on reuse.
    T* GetObject() {
        if (pooledObject_.empty()) {
            engine::Debug::LogError("Pooled Object is invalid.");
            return nullptr;
        }
        for (const engine::Ref<T>& ref : PooledObjects) {
            T* obj = ref;
            if (!obj || obj->gameObject()->activeSelf()) continue;
            // Idle objects are moved only when they have a parent of their own; otherwise they
            // stayed where they were.
            if (inactiveParent_) obj->transform()->SetParent(defaultParent_, worldPositionStays_);
            obj->gameObject()->SetActive(true);
            if (defaultParent_) obj->transform()->SetAsLastSibling();
            ++*active_;
            return obj;
        }
        if (MaxPooledObjects > 0) return nullptr;
        T* obj = Create();
        if (!obj) return nullptr;
        // The inactive parent is not considered here, unlike in Init, because the new object goes
        // straight into use.
        if (customSetParentAction_)
            customSetParentAction_(obj, obj->transform());
        else if (defaultParent_)
            obj->transform()->SetParent(defaultParent_, worldPositionStays_);
        obj->gameObject()->SetActive(true);
        Finish(obj);
        obj->transform()->SetAsLastSibling();
        ++*active_;
        return obj;
    }

    // Takes out (or looks up) the object with that id; the count rises even when it is out.
    T* GetObjectById(int id) {
        // Never makes an object: an unknown id gives null. If two objects share an id, the one
        // made first is returned.
        for (const engine::Ref<T>& ref : PooledObjects) {
            T* obj = ref;
            if (!obj || obj->ObjectUniqueId != id) continue;
            if (inactiveParent_) obj->transform()->SetParent(defaultParent_, worldPositionStays_);
            obj->gameObject()->SetActive(true);
            ++*active_;
            return obj;
        }
        return nullptr;
    }

    // Asks the objects themselves rather than the count, so the result holds even where lookups by
    // id have pushed the count too high. The order is that of creation.
    std::vector<T*> GetAllActive() const {
        std::vector<T*> out;
        for (const engine::Ref<T>& ref : PooledObjects)
            if (T* obj = ref; obj && obj->gameObject()->activeSelf()) out.push_back(obj);
        return out;
    }

    // Each deactivation already lowers the count through its callback; the final zero removes what
    // is left over. With 3 objects out and one of them looked up again by id, the count is 4, the
    // callbacks bring it to 1, and the assignment clears it.
    void ResetAllPooledObjects() {
        for (const engine::Ref<T>& ref : PooledObjects) {
            T* obj = ref;
            if (!obj) continue;
            if (inactiveParent_) obj->transform()->SetParent(inactiveParent_, worldPositionStays_);
            obj->gameObject()->SetActive(false);
        }
        *active_ = 0;
    }

    // Positions refer to the whole list, not to the active objects alone. Subtracting first keeps
    // the sum in the next test from overflowing: with 5 active and a start of 2, a count of 4 is
    // refused because 3 is less than 4, while 3 passes.
    void ResetRange(int startingIndex, int count) {
        // Positions past the list are refused too: the count can run ahead of the list when
        // objects are taken out twice by id.
        if (startingIndex < 0 || count < 0 || *active_ - startingIndex < count ||
            startingIndex + count > PooledObjectsCount()) {
            engine::Debug::LogError("[ObjectPooler]::ResetRange : Index out of range.");
            return;
        }
        // The count falls through the callbacks while this runs, so the loop is bound by the
        // arguments and not by the count.
        for (int i = startingIndex; i < startingIndex + count; ++i) {
            T* obj = PooledObjects[static_cast<size_t>(i)];
            if (!obj) continue;
            obj->gameObject()->SetActive(false);
            if (inactiveParent_) obj->transform()->SetParent(inactiveParent_, worldPositionStays_);
        }
    }

    int PooledObjectsCount() const { return static_cast<int>(PooledObjects.size()); }
    int ActiveCount() const { return *active_; }
    // With the default -1 the pool can grow, so no search is needed; otherwise an existing idle
    // object must be found.
    bool IsAnyAvailable() const {
        if (MaxPooledObjects == -1) return true;
        for (const engine::Ref<T>& ref : PooledObjects)
            if (T* obj = ref; obj && !obj->gameObject()->activeSelf()) return true;
        return false;
    }
    bool IsAnyActive() const { return *active_ != 0; }

private:
    // Draws a template anew for each copy, so a pool with several templates holds a random mix.
    // Returns null after logging when the template is gone or lacks a T; callers must check.
    T* Create() {
        size_t pick = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(pooledObject_.size())));
        engine::GameObject* tmpl = pooledObject_[pick];
        if (!tmpl) {
            engine::Debug::LogError("Pooled Object is invalid.");
            return nullptr;
        }
        engine::GameObject* copy = engine::Object::Instantiate(tmpl);
        T* obj = copy->GetComponent<T>();
        if (!obj) {
            engine::Debug::LogError("[ObjectPooler]: the pooled object '" + tmpl->name() + "' has no pooled component.");
            // Without this the useless copy would stay in the scene.
            engine::Object::Destroy(copy);
        }
        return obj;
    }

    // Id, name after the id, the release callback, then into the list.
    void Finish(T* obj) {
        // Without generated ids the copy keeps its template's id, so copies of one template share
        // both id and name.
        if (autoGenerateObjectIds_) obj->ObjectUniqueId = NewId();
        obj->gameObject()->set_name(std::to_string(obj->ObjectUniqueId));
        std::weak_ptr<int> active = active_;
        // Cleared first so that exactly one decrement is attached. The callback holds the count
        // weakly and does nothing once the pool is gone.
        obj->OnDisableCall = nullptr;
        obj->OnDisableCall += [active] {
            if (auto count = active.lock()) --*count;
        };
        PooledObjects.emplace_back(obj);
    }

    // At most 89897787 + 999 = 89898786, well within int, and at least 1, so a generated id
    // differs from the default 0.
    static int NewId() {
        auto now = engine::Clock::UtcNow().time_since_epoch();
        int millis = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count() % 1000);
        return engine::Random::Range(1, 89897787) + millis;
    }

    std::vector<engine::Ref<engine::GameObject>> pooledObject_;  // the templates
    engine::Ref<engine::Transform> defaultParent_;
    // When set, idle objects are kept here and move to defaultParent_ when taken out.
    engine::Ref<engine::Transform> inactiveParent_;
    bool worldPositionStays_ = false;
    // Takes precedence over both parents when an object is made.
    SetObjectParentAction customSetParentAction_;
    bool autoGenerateObjectIds_ = true;
    // Shared with the release callbacks, which may outlive the pool.
    std::shared_ptr<int> active_ = std::make_shared<int>(0);
};

}  // namespace ZQ::Common
