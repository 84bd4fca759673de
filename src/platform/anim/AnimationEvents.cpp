#include "platform/anim/AnimationEvents.h"

#include "platform/core/GameObject.h"

namespace engine {

std::map<std::string, std::vector<AnimationEvents::Call>, std::less<>>& AnimationEvents::Calls() {
    static std::map<std::string, std::vector<Call>, std::less<>> calls;
    return calls;
}

bool AnimationEvents::Send(GameObject* target, const AnimationEvent& event) {
    auto it = Calls().find(event.functionName);
    if (it == Calls().end() || !target) return false;
    bool received = false;
    // A receiver may add components; walk a snapshot and skip what died meanwhile.
    std::vector<Ref<Component>> components;
    for (const auto& c : target->components()) components.emplace_back(c.get());
    for (Ref<Component>& ref : components) {
        Component* c = ref.get();
        if (!c) continue;
        if (auto* b = dynamic_cast<Behaviour*>(c); b && !b->isActiveAndEnabled()) continue;
        // One call per component, however many of its types registered the name.
        for (const Call& call : it->second) {
            if (call(c, event)) {
                received = true;
                break;
            }
        }
    }
    return received;
}

void AnimationEvents::ClearForTests() { Calls().clear(); }

}  // namespace engine
