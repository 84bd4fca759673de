#pragma once
#include <string>

namespace engine {

// Base of everything the engine owns: scene objects, components and assets.
class Object {
public:
    virtual ~Object() = default;
    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }

protected:
    std::string name_;
};

}  // namespace engine
