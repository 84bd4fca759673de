#include "platform/anim/AnimationEvents.h"

#include <exception>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeName.h"

namespace engine {

std::map<std::string, std::vector<AnimationEvents::Call>, std::less<>>& AnimationEvents::Calls() {
    static std::map<std::string, std::vector<Call>, std::less<>> calls;
    return calls;
}

bool AnimationEvents::Send(GameObject* target, const AnimationEvent& event) {
    auto it = Calls().find(event.functionName);
    if (it == Calls().end() || !target) return false;
    bool found = false;
    // A receiver may add components; walk a snapshot and skip what died meanwhile.
    std::vector<Ref<Component>> components;
    for (const auto& c : target->components()) components.emplace_back(c.get());
    for (Ref<Component>& ref : components) {
        Component* c = ref.get();
        if (!c) continue;
        // One call per component, however many of its types registered the name.
        for (const Call& call : it->second) {
            if (!call.accepts(c)) continue;
            found = true;
            if (auto* b = dynamic_cast<Behaviour*>(c); b && !b->isActiveAndEnabled()) break;
            try {
                call.invoke(c, event);
            } catch (const std::exception& e) {
                Debug::LogError("Exception in " + DynamicTypeName(*c) + "." + event.functionName + ": " + e.what(), c);
            }
            break;
        }
    }
    return found;
}

}  // namespace engine
