/*
 * Takes components through awake, enable, disable and destroy, with flags on each component so
 * that a step runs once and enable pairs with disable. Callbacks can destroy or switch off
 * anything, so the code holds Refs, which read null once their target is gone, and tests state
 * again after each callback. While World's activationBatch is above zero, new activations collect
 * in pendingActivation, and FlushActivation runs them once the count is back at zero. Destroying a
 * GameObject disables its whole tree, then runs OnDestroy, then unlinks and deletes it.
 */
#include <string>

#include "platform/core/TypeName.h"
#include "platform/core/detail/World.h"

namespace engine::detail {

void ActivateNewComponent(Component* component) { Lifecycle::ComponentAdded(component); }

void Lifecycle::LogFault(const Component* c, const char* callback, const char* what) {
    std::string type = c ? DynamicTypeName(*c) : std::string("?");
    Debug::LogError("Exception in " + type + "." + callback + ": " + what, c);
}

// The flag is set before the call, so a callback that leads back here can't awaken the component
// twice. A Behaviour whose EngineAwake throws is switched off, which keeps SetEnabled from going
// on to Enable.
void Lifecycle::Awake(Component* c) {
    if (c->awoken_) return;
    c->awoken_ = true;
    if (!Guard(c, "Awake", [c] { c->EngineAwake(); })) {
        if (auto* b = dynamic_cast<Behaviour*>(c)) SetEnabled(b, false);
    }
}

// The flag goes up even if OnEnable throws, so a later Disable still runs the matching OnDisable.
void Lifecycle::Enable(Component* c) {
    if (c->enableCalled_) return;
    c->enableCalled_ = true;
    Guard(c, "OnEnable", [c] { c->EngineEnable(); });
}

void Lifecycle::Disable(Component* c) {
    if (!c->enableCalled_) return;
    c->enableCalled_ = false;
    Guard(c, "OnDisable", [c] { c->EngineDisable(); });
}

void Lifecycle::ComponentAdded(Component* c) {
    GameObject* go = c->gameObject();
    if (!go->activeInHierarchy()) return;
    World& w = World::Get();
    if (w.activationBatch > 0) {
        // The flag keeps a component in the batch at most once, however often it is switched on
        // meanwhile.
        if (!c->pendingActivation_) {
            c->pendingActivation_ = true;
            w.pendingActivation.emplace_back(c);
        }
        return;
    }
    Ref<Component> ref(c);
    Awake(c);
    if (ref && ref->EnabledFlag() && go->activeInHierarchy()) Enable(c);
}

void Lifecycle::FlushActivation() {
    World& w = World::Get();
    if (w.activationBatch > 0) return;
    // Awake and OnEnable may add more objects; those are handled in the same pass.
    for (size_t i = 0; i < w.pendingActivation.size(); ++i) {
        // A copy, because callbacks may append to the vector and move its elements.
        Ref<Component> ref = w.pendingActivation[i];
        Component* c = ref;
        if (!c) continue;
        // Cleared before the callbacks, so that a batch opened by one of them can queue this
        // component again.
        c->pendingActivation_ = false;
        if (!c->gameObject()->activeInHierarchy()) continue;
        Awake(c);
        if (ref && c->EnabledFlag() && c->gameObject()->activeInHierarchy()) Enable(c);
    }
    w.pendingActivation.clear();
}

// Updates the flags of the whole subtree and only collects components, so the first callback
// already sees the final state. A child whose own state doesn't change is skipped with everything
// below it: one with activeSelf_ false stays inactive under a parent being activated.
void Lifecycle::SetHierarchyActive(GameObject* go, bool active, std::vector<Component*>& toEnable,
                                   std::vector<Component*>& toDisable) {
    go->activeInHierarchy_ = active;
    for (const auto& c : go->components_) (active ? toEnable : toDisable).push_back(c.get());
    for (Transform* child : go->transform_->children_) {
        GameObject* cg = child->gameObject();
        bool childActive = active && cg->activeSelf_;
        if (cg->activeInHierarchy_ != childActive) SetHierarchyActive(cg, childActive, toEnable, toDisable);
    }
}

void Lifecycle::Refresh(GameObject* go) {
    const Transform* parent = go->transform_->parent_;
    // A root has no parent to follow and takes its state from the scene, so objects in a non-live
    // scene stay inactive.
    bool parentActive = parent ? parent->gameObject()->activeInHierarchy_ : (go->scene_ && go->scene_->live);
    bool active = go->activeSelf_ && parentActive;
    if (active == go->activeInHierarchy_) return;
    std::vector<Component*> toEnable, toDisable;
    SetHierarchyActive(go, active, toEnable, toDisable);
    std::vector<Ref<Component>> refs;
    for (Component* c : active ? toEnable : toDisable) refs.emplace_back(c);
    World& w = World::Get();
    for (const Ref<Component>& ref : refs) {
        Component* c = ref;
        if (!c) continue;
        if (active) {
            // An earlier callback in this loop may have switched the object back. If the first
            // component's OnEnable deactivates it, the nested Refresh disables that one and the
            // second is skipped here.
            if (!c->gameObject()->activeInHierarchy()) continue;
            if (w.activationBatch > 0) {
                if (!c->pendingActivation_) {
                    c->pendingActivation_ = true;
                    w.pendingActivation.push_back(ref);
                }
                continue;
            }
            Awake(c);
            if (ref && c->EnabledFlag() && c->gameObject()->activeInHierarchy()) Enable(c);
        } else {
            if (c->gameObject()->activeInHierarchy()) continue;
            Disable(c);
            // Deactivating the object stops its coroutines; SetEnabled makes no such call when
            // only the behaviour is switched off.
            if (MonoBehaviour* mb = ref ? c->AsScript() : nullptr) mb->StopAllCoroutines();
        }
    }
}

void Lifecycle::SetEnabled(Behaviour* b, bool value) {
    if (b->enabled_ == value) return;
    b->enabled_ = value;
    if (!b->gameObject() || !b->gameObject()->activeInHierarchy()) return;
    if (value) {
        // Only a first awakening waits for the batch; a behaviour already awoken is enabled at
        // once.
        if (World::Get().activationBatch > 0 && !b->awoken_) {
            ComponentAdded(b);
            return;
        }
        Ref<Component> ref(b);
        Awake(b);
        if (ref && b->enabled_) Enable(b);
    } else {
        Disable(b);
    }
}

void Lifecycle::DestroyObjectNow(Object* obj) {
    if (!obj || !obj->IsAlive()) return;
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        DestroyGameObject(go);
    } else if (auto* c = dynamic_cast<Component*>(obj)) {
        DestroyComponent(c);
    } else {
        // Assets belong to whatever holds them (resources, a renderer's own materials): their
        // handles read as null from now on, and the owner frees them.
        obj->MarkDestroyed();
    }
}

namespace {
// Lists parents before their children, the order in which DestroyGameObject then runs the
// callbacks.
void CollectTree(GameObject* go, std::vector<GameObject*>& out) {
    out.push_back(go);
    for (Transform* child : go->transform()->children()) CollectTree(child->gameObject(), out);
}
}  // namespace

void Lifecycle::DestroyGameObject(GameObject* go) {
    if (go->destroying_) return;
    std::vector<GameObject*> tree;
    CollectTree(go, tree);
    // Marks the whole tree first, so an OnDestroy that destroys another object of the tree returns
    // at once instead of deleting it under this call.
    for (GameObject* g : tree) g->destroying_ = true;
    Ref<GameObject> self(go);
    std::vector<Ref<Component>> components;
    for (GameObject* g : tree)
        for (const auto& c : g->components_) components.emplace_back(c.get());
    // Every OnDisable in the tree runs before the first OnDestroy, so OnDestroy finds no component
    // still enabled.
    for (const Ref<Component>& ref : components) {
        if (Component* c = ref) {
            Disable(c);
            if (MonoBehaviour* mb = ref ? c->AsScript() : nullptr) mb->StopAllCoroutines();
        }
    }
    for (const Ref<Component>& ref : components) {
        Component* c = ref;
        // A component that never awoke gets no OnDestroy.
        if (c && c->awoken_) Guard(c, "OnDestroy", [c] { c->EngineDestroy(); });
    }
    if (!self) return;
    if (Transform* parent = go->transform_->parent_) {
        auto& siblings = parent->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), go->transform_), siblings.end());
        // Takes the subtree's watched count off the parent's side while the object still knows it.
        Transform::AddWatchedBelow(parent, -go->transform_->watchedBelow_);
        go->transform_->parent_ = nullptr;
        parent->OnTransformChildrenChanged();
    } else if (go->scene_) {
        World::Get().RemoveRoot(go->scene_, go);
    }
    Delete(go);
}

void Lifecycle::Delete(GameObject* go) {
    // Each child leaves the list before it is deleted, so no dangling child is ever visible.
    while (!go->transform_->children_.empty()) {
        Transform* child = go->transform_->children_.back();
        go->transform_->children_.pop_back();
        child->parent_ = nullptr;
        Delete(child->gameObject());
    }
    delete go;
}

void Lifecycle::DestroyComponent(Component* c) {
    GameObject* go = c->gameObject();
    // The Transform links the object into the hierarchy and can only go together with it.
    if (c == go->transform()) {
        Debug::LogError("Can't destroy Transform component of '" + go->name() + "'. Destroy the GameObject instead.");
        return;
    }
    Ref<Component> ref(c);
    Disable(c);
    if (MonoBehaviour* mb = ref ? c->AsScript() : nullptr) mb->StopAllCoroutines();
    if (ref && c->awoken_) Guard(c, "OnDestroy", [c] { c->EngineDestroy(); });
    if (ref) go->RemoveComponent(c);
}

void Lifecycle::ApplicationQuit() {
    // Gathers everything before the first callback, since a callback may load scenes or change the
    // lists being walked.
    std::vector<Ref<MonoBehaviour>> all;
    World& w = World::Get();
    for (SceneData* s : w.LoadedScenes())
        for (GameObject* root : s->roots)
            for (MonoBehaviour* mb : root->GetComponentsInChildren<MonoBehaviour>(true)) all.emplace_back(mb);
    for (const Ref<MonoBehaviour>& ref : all) {
        MonoBehaviour* mb = ref;
        if (mb && mb->awoken_) Guard(mb, "OnApplicationQuit", [mb] { mb->OnApplicationQuit(); });
    }
}

}  // namespace engine::detail
