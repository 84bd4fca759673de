#pragma once
// Finding and calling event handlers on scene objects.
#include "platform/core/GameObject.h"

namespace engine {

class ExecuteEvents {
public:
    // True when the object has an active, enabled component implementing H.
    template <class H>
    static bool CanHandle(const GameObject* go) {
        if (!go || !go->activeInHierarchy()) return false;
        for (const auto& component : go->components())
            if (dynamic_cast<H*>(component.get()) && Sendable(component.get())) return true;
        return false;
    }

    // The first object from go upward that handles H.
    template <class H>
    static GameObject* GetEventHandler(GameObject* go) {
        for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
            if (CanHandle<H>(t->gameObject())) return t->gameObject();
        return nullptr;
    }

    // Calls call(handler) on every active component of go implementing H; false when none.
    template <class H, class Call>
    static bool Execute(GameObject* go, Call call) {
        if (!CanHandle<H>(go)) return false;
        std::vector<H*> handlers;
        for (const auto& component : go->components())
            if (auto* handler = dynamic_cast<H*>(component.get()); handler && Sendable(component.get()))
                handlers.push_back(handler);
        for (H* handler : handlers) call(*handler);
        return true;
    }

    // Executes on the first object from go upward that handles H and returns it.
    template <class H, class Call>
    static GameObject* ExecuteHierarchy(GameObject* go, Call call) {
        GameObject* handler = GetEventHandler<H>(go);
        if (handler) Execute<H>(handler, call);
        return handler;
    }

private:
    static bool Sendable(const Component* component) {
        const auto* behaviour = dynamic_cast<const Behaviour*>(component);
        return !behaviour || behaviour->isActiveAndEnabled();
    }
};

}  // namespace engine
