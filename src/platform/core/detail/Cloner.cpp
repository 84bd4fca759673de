/*
 * Clones an object tree and walks loaded objects. Copy duplicates the tree recursively, noting
 * each original beside its copy, while g_cloneContext collects the reference slots registered
 * meanwhile. CloneTree then redirects those slots, places the copy in a scene or under a parent,
 * and leaves activation to Lifecycle at the end.
 */
#include <unordered_map>

#include "platform/core/detail/World.h"

namespace engine::detail {

thread_local CloneContext* g_cloneContext = nullptr;

struct CloneContext {
    struct Slot {
        TargetFn target;
        RetargetFn retarget;
    };
    std::unordered_map<void*, Slot> slots;
    std::unordered_map<const Object*, Object*> copies;
};

// Usable only while CloneTree has g_cloneContext set, that is during Copy; the pointer is not
// tested.
void RegisterSlot(void* slot, TargetFn target, RetargetFn retarget) { g_cloneContext->slots[slot] = {target, retarget}; }
void UnregisterSlot(void* slot) { g_cloneContext->slots.erase(slot); }

void LogNullInstantiate() { Debug::LogError("The Object you want to instantiate is null."); }

class Cloner {
public:
    static GameObject* Copy(const GameObject* src, CloneContext& ctx) {
        auto* go = new GameObject(src->name());
        go->tag_ = src->tag_;
        go->layer_ = src->layer_;
        go->activeSelf_ = src->activeSelf_;
        ctx.copies[src] = go;
        for (const auto& c : src->components_) {
            Component* copy = nullptr;
            if (c->cloner_)
                copy = c->cloner_(*c);
            else if (auto* t = dynamic_cast<const Transform*>(c.get()); t && c.get() == src->transform_)
                copy = new Transform(*t);
            if (!copy) {
                Debug::LogWarning("Instantiate: a component of '" + src->name() + "' cannot be copied and was left out.");
                continue;
            }
            // Handed on so that the copy can itself be cloned.
            copy->cloner_ = c->cloner_;
            go->AttachComponent(copy);
            ctx.copies[c.get()] = copy;
        }
        for (Transform* child : src->transform_->children_) {
            GameObject* childCopy = Copy(child->gameObject(), ctx);
            // Linked directly instead of through SetParent: the copied local poses are already
            // right relative to the new parent.
            childCopy->transform_->parent_ = go->transform_;
            go->transform_->children_.push_back(childCopy->transform_);
        }
        return go;
    }

    static void Attach(Transform* child, Transform* parent) {
        parent->children_.push_back(child);
        child->parent_ = parent;
        parent->OnTransformChildrenChanged();
    }
    static void ParentChanged(Transform* t) { t->OnTransformParentChanged(); }
};

GameObject* CloneTree(GameObject* original, Transform* parent, bool worldSpace, const Vector3* position,
                      const Quaternion* rotation, const Object* part, Object** partCopy) {
    World& w = World::Get();
    // Held up while the tree is copied and placed, and lowered before FlushActivation; the catch
    // block lowers it too, so a throwing copy leaves the count balanced.
    ++w.activationBatch;
    CloneContext ctx;
    g_cloneContext = &ctx;
    GameObject* copy = nullptr;
    try {
        copy = Cloner::Copy(original, ctx);
    } catch (...) {
        g_cloneContext = nullptr;
        --w.activationBatch;
        throw;
    }
    g_cloneContext = nullptr;
    // References into the original tree now point into the copy.
    for (auto& [slot, fns] : ctx.slots) {
        auto it = ctx.copies.find(fns.target(slot));
        // Targets outside the original tree have no entry in copies, so the slot keeps pointing at
        // them.
        if (it != ctx.copies.end()) fns.retarget(slot, it->second);
    }
    if (part && partCopy) {
        // The result is null when part was left out of the copy.
        auto it = ctx.copies.find(part);
        *partCopy = it != ctx.copies.end() ? it->second : nullptr;
    }

    Transform* t = copy->transform();
    SceneData* scene = parent ? SceneAccess::Of(parent->gameObject()) : w.CreationScene();
    SceneAccess::Move(copy, scene);
    if (parent) {
        Vector3 worldPos = original->transform()->position();
        Quaternion worldRot = original->transform()->rotation();
        Cloner::Attach(t, parent);
        // Without worldSpace the copy keeps its local pose, so it sits at the same offset from the
        // new parent. An explicit position is applied further down instead.
        if (worldSpace && !position) {
            t->set_rotation(worldRot);
            t->set_position(worldPos);
        }
    } else {
        w.AddRoot(scene, copy);
    }
    if (position) t->set_position(*position);
    if (rotation) t->set_rotation(*rotation);
    Cloner::ParentChanged(t);
    copy->set_name(original->name() + "(Clone)");
    Lifecycle::Refresh(copy);
    --w.activationBatch;
    Lifecycle::FlushActivation();
    return copy;
}

void VisitLoadedObjects(bool includeInactive, const std::function<bool(GameObject*)>& fn) {
    // Returning true for an inactive object skips its subtree but goes on with the rest; false
    // from fn ends the whole walk.
    std::function<bool(GameObject*)> visit = [&](GameObject* go) {
        if (!includeInactive && !go->activeInHierarchy()) return true;
        if (!fn(go)) return false;
        for (Transform* child : go->transform()->children())
            if (!visit(child->gameObject())) return false;
        return true;
    };
    for (SceneData* s : World::Get().LoadedScenes())
        for (GameObject* root : s->roots)
            if (!visit(root)) return;
}

}  // namespace engine::detail
