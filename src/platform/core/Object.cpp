/*
 * Gives each engine object an id and a shared life record, and handles its destruction and its
 * move out of scene loading. Destruction clears the record's pointer while handles may still hold
 * the record, so they read as null. Destroy only queues the object, while DestroyImmediate acts at
 * once.
 */
#include "platform/core/Object.h"

#include "platform/core/Time.h"
#include "platform/core/detail/World.h"

namespace engine {
namespace {
int NextInstanceId() {
    static int next = 0;
    return --next;  // negative like scene objects of the common engines; only uniqueness matters
}
}  // namespace

Object::Object() : life_(new Life{this, 1}), instanceId_(NextInstanceId()) {}

// Only the name is copied; a fresh life record and id keep handles to the original from following
// the copy.
Object::Object(const Object& other) : name_(other.name_), life_(new Life{this, 1}), instanceId_(NextInstanceId()) {}

Object::~Object() {
    // Must precede Release, which may free the record.
    MarkDestroyed();
    detail::Release(life_);
}

void Object::MarkDestroyed() { life_->object = nullptr; }

void Object::Destroy(Object* obj, float t) {
    if (!obj || !obj->IsAlive()) return;
    detail::World& w = detail::World::Get();
    // A negative delay counts as zero: at time 12, t = 3 is due at 15 and t = -1 at 12. The Ref
    // reads as null if the object is destroyed sooner.
    w.destroyQueue.push_back({Ref<Object>(obj), w.time + (t > 0.0f ? t : 0.0f)});
}

void Object::DestroyImmediate(Object* obj) { detail::Lifecycle::DestroyObjectNow(obj); }

void Object::DontDestroyOnLoad(Object* obj) {
    GameObject* go = dynamic_cast<GameObject*>(obj);
    if (!go) {
        if (auto* c = dynamic_cast<Component*>(obj)) go = c->gameObject();
    }
    if (!go || !go->IsAlive()) return;
    Transform* root = go->transform()->root();
    if (root != go->transform()) {
        Debug::LogWarning("DontDestroyOnLoad only works for root GameObjects or components on root GameObjects.");
        return;
    }
    detail::World& w = detail::World::Get();
    if (!w.dontDestroyScene) {
        w.dontDestroyScene = w.NewScene("DontDestroyOnLoad", -1);
        w.dontDestroyScene->loaded = true;
    }
    GameObject* rootGo = root->gameObject();
    detail::SceneData* from = detail::SceneAccess::Of(rootGo);
    if (from == w.dontDestroyScene) return;
    if (from) w.RemoveRoot(from, rootGo);
    w.AddRoot(w.dontDestroyScene, rootGo);
    detail::SceneAccess::Move(rootGo, w.dontDestroyScene);
}

}  // namespace engine
