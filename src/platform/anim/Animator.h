#pragma once
// The animation driver of a model: its state-machine controller and named parameters.
#include <map>
#include <string>
#include <string_view>

#include "platform/anim/RuntimeAnimatorController.h"
#include "platform/core/Component.h"

namespace engine {

class Animator : public Behaviour {
public:
    Ref<RuntimeAnimatorController> runtimeAnimatorController;

    void SetFloat(std::string_view name, float value) { floats_[std::string(name)] = value; }
    float GetFloat(std::string_view name) const { return Get(floats_, name); }
    void SetInteger(std::string_view name, int value) { ints_[std::string(name)] = value; }
    int GetInteger(std::string_view name) const { return Get(ints_, name); }
    void SetBool(std::string_view name, bool value) { bools_[std::string(name)] = value; }
    bool GetBool(std::string_view name) const { return Get(bools_, name); }
    void SetTrigger(std::string_view name) { bools_[std::string(name)] = true; }
    void ResetTrigger(std::string_view name) { bools_[std::string(name)] = false; }

private:
    template <class M>
    static typename M::mapped_type Get(const M& map, std::string_view name) {
        auto it = map.find(name);
        return it != map.end() ? it->second : typename M::mapped_type{};
    }
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, int, std::less<>> ints_;
    std::map<std::string, bool, std::less<>> bools_;
};

}  // namespace engine
