/*
 * Builds game objects, keeps their component lists and finds objects in the loaded scenes. An
 * object owns its components, with the Transform in the first slot from creation on; replacement
 * and destruction both rely on that place. Changes of the active and enabled switches are passed
 * to Lifecycle. The searches walk the scene roots and skip inactive branches.
 */
#include "platform/core/GameObject.h"

#include <algorithm>
#include <utility>

#include "platform/core/detail/World.h"

namespace engine {

using detail::World;

GameObject::GameObject(std::string name) { name_ = std::move(name); }

GameObject::~GameObject() {
    MarkDestroyed();
    // Components go in reverse order; the Transform (first) goes last.
    while (!components_.empty()) components_.pop_back();
}

GameObject* GameObject::Create(std::string name) {
    auto* go = new GameObject(std::move(name));
    // Attached before anything else, so the Transform takes the first slot and transform_ is set
    // before the object joins a scene.
    go->AttachComponent(new Transform());
    World& w = World::Get();
    go->scene_ = w.CreationScene();
    w.AddRoot(go->scene_, go);
    // A new root has no parent to consult, so its active state depends on the scene alone: in a
    // scene that is not live it starts inactive.
    go->activeInHierarchy_ = go->scene_->live;
    return go;
}

// Takes ownership of the component. It only links and counts it; no enable or awake hook is called
// here.
void GameObject::AttachComponent(Component* component) {
    component->gameObject_ = this;
    components_.emplace_back(component);
    if (component->AsScript()) ++scripts_;
    // The first Transform wins, and once it is set the cast is skipped for later components.
    if (!transform_) transform_ = dynamic_cast<Transform*>(component);
}

void GameObject::RemoveComponent(Component* component) {
    auto it = std::find_if(components_.begin(), components_.end(),
                           [component](const auto& c) { return c.get() == component; });
    if (it == components_.end()) return;
    // Must come before the erase, which deletes the component and leaves the caller's pointer
    // dangling.
    if (component->AsScript()) --scripts_;
    components_.erase(it);
}

// Puts replacement in the place of the current Transform, keeping local pose, parent, children and
// sibling position. The object must already have a Transform in its first slot.
void GameObject::ReplaceTransform(Transform* replacement) {
    Transform* old = transform_;
    replacement->gameObject_ = this;
    replacement->localPosition_ = old->localPosition_;
    replacement->localRotation_ = old->localRotation_;
    replacement->localScale_ = old->localScale_;
    replacement->parent_ = old->parent_;
    // The watch counts move rather than copy, leaving the old Transform with zero.
    replacement->watched_ = std::exchange(old->watched_, 0);
    replacement->watchedBelow_ = std::exchange(old->watchedBelow_, 0);
    old->Unlist(replacement);
    replacement->children_ = std::move(old->children_);
    // The children still point to the old Transform, which is about to be deleted.
    for (Transform* child : replacement->children_) child->parent_ = replacement;
    if (Transform* parent = old->parent_) {
        // Swapping the entry in place keeps the sibling order; removing and appending would move
        // the object to the end.
        std::replace(parent->children_.begin(), parent->children_.end(), old, replacement);
        parent->OnTransformChildrenChanged();
    }
    old->parent_ = nullptr;
    transform_ = replacement;
    // This deletes the old Transform, so it has to follow the last use of old.
    components_.front().reset(replacement);
}

void GameObject::set_layer(int layer) {
    // Layers 0 to 31 are accepted; another value is logged and the current layer stays.
    if (layer < 0 || layer > 31) {
        Debug::LogError("A game object can only be in one layer. The layer needs to be in the range [0...31]");
        return;
    }
    layer_ = layer;
}

void GameObject::SetActive(bool value) {
    // Setting the same value again stops here and causes no refresh.
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    detail::Lifecycle::Refresh(this);
}

Scene GameObject::scene() const { return Scene(scene_); }

namespace {
// Searches depth first, testing an object before its children. An inactive object ends its whole
// branch, since nothing below it can be active. A predicate that always returns false turns the
// search into a full walk.
template <class Pred>
GameObject* FindFirst(const Transform* t, Pred&& pred) {
    GameObject* go = t->gameObject();
    if (!go->activeInHierarchy()) return nullptr;
    if (pred(go)) return go;
    for (Transform* child : t->children())
        if (GameObject* found = FindFirst(child, pred)) return found;
    return nullptr;
}
}  // namespace

GameObject* GameObject::Find(std::string_view name) {
    World& w = World::Get();
    if (name.find('/') != std::string_view::npos) {
        // The leading slash is only stripped: with or without it, the first segment is matched
        // against root names. "/Hud/Bar/Icon" gives first "Hud" and rest "Bar/Icon"; "/Hud" leaves
        // rest empty and means the root itself.
        bool fromRoot = name.front() == '/';
        std::string_view path = fromRoot ? name.substr(1) : name;
        size_t slash = path.find('/');
        std::string_view first = path.substr(0, slash);
        std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        for (detail::SceneData* s : w.LoadedScenes())
            for (GameObject* root : s->roots) {
                if (root->name() != first || !root->activeInHierarchy()) continue;
                Transform* t = rest.empty() ? root->transform() : root->transform()->Find(rest);
                // If the path fails or ends at an inactive object, the search goes on, as another
                // root may have the same name.
                if (t && t->gameObject()->activeInHierarchy()) return t->gameObject();
            }
        return nullptr;
    }
    for (detail::SceneData* s : w.LoadedScenes())
        for (GameObject* root : s->roots)
            if (GameObject* go = FindFirst(root->transform(), [&](GameObject* g) { return g->name() == name; })) return go;
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    for (detail::SceneData* s : World::Get().LoadedScenes())
        for (GameObject* root : s->roots)
            if (GameObject* go = FindFirst(root->transform(), [&](GameObject* g) { return g->CompareTag(tag); })) return go;
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (detail::SceneData* s : World::Get().LoadedScenes())
        for (GameObject* root : s->roots)
            FindFirst(root->transform(), [&](GameObject* g) {
                if (g->CompareTag(tag)) out.push_back(g);
                // Returning false after a match keeps the walk going, so matches are collected in
                // hierarchy order.
                return false;
            });
    return out;
}

// Component and Behaviour members that need GameObject.
const std::string& Component::name() const { return gameObject_ ? gameObject_->name() : name_; }
void Component::set_name(std::string name) {
    if (gameObject_) gameObject_->set_name(std::move(name));
}
// Unlike name(), which falls back to its own text, the tag methods require a component that is
// attached to an object.
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }

void Behaviour::set_enabled(bool value) { detail::Lifecycle::SetEnabled(this, value); }
// An unattached behaviour counts as inactive even when its own switch is on.
bool Behaviour::isActiveAndEnabled() const { return enabled_ && gameObject() && gameObject()->activeInHierarchy(); }

}  // namespace engine
