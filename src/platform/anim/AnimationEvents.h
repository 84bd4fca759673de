#pragma once
// Animation events: a state calls a method by name on the components of its animator's object.
// Types make their methods callable by registering them once, with no argument or with the
// event's int, float, string or whole record.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;
class GameObject;

struct AnimationEvent {
    std::string functionName;
    int intParameter = 0;
    float floatParameter = 0.0f;
    std::string stringParameter;
    float time = 0.0f;  // normalized time in the state
    std::string stateName;
    int layerIndex = 0;
};

class AnimationEvents {
public:
    template <class T> static void Register(const std::string& name, void (T::*method)()) {
        Add<T>(name, [method](T* t, const AnimationEvent&) { (t->*method)(); });
    }
    template <class T> static void Register(const std::string& name, void (T::*method)(int)) {
        Add<T>(name, [method](T* t, const AnimationEvent& e) { (t->*method)(e.intParameter); });
    }
    template <class T> static void Register(const std::string& name, void (T::*method)(float)) {
        Add<T>(name, [method](T* t, const AnimationEvent& e) { (t->*method)(e.floatParameter); });
    }
    template <class T> static void Register(const std::string& name, void (T::*method)(const std::string&)) {
        Add<T>(name, [method](T* t, const AnimationEvent& e) { (t->*method)(e.stringParameter); });
    }
    template <class T> static void Register(const std::string& name, void (T::*method)(const AnimationEvent&)) {
        Add<T>(name, [method](T* t, const AnimationEvent& e) { (t->*method)(e); });
    }

    // Calls the method once on each enabled component of the object that has it; false when no
    // component has it at all. A call that throws is logged and the others still run.
    static bool Send(GameObject* target, const AnimationEvent& event);

private:
    // A registered method: whether a component has it (is of the type), and the call.
    struct Call {
        std::function<bool(Component*)> accepts;
        std::function<void(Component*, const AnimationEvent&)> invoke;
    };
    template <class T, class F> static void Add(const std::string& name, F call) {
        Calls()[name].push_back(Call{[](Component* c) { return dynamic_cast<T*>(c) != nullptr; },
                                     [call](Component* c, const AnimationEvent& e) { call(dynamic_cast<T*>(c), e); }});
    }
    static std::map<std::string, std::vector<Call>, std::less<>>& Calls();
};

}  // namespace engine
