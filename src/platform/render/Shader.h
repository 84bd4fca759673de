#pragma once
// Shader: known by name; materials hold one. Property names map to stable ids so hot code can
// set material properties without string look-ups.
#include <string>
#include <string_view>

#include "platform/core/Object.h"

namespace engine {

class Shader final : public Object {
public:
    // The shader of that name, made on first use and kept for the run.
    static Shader* Find(std::string_view name);
    static int PropertyToID(std::string_view name);
    static const std::string& IDToProperty(int id);

private:
    friend struct ShaderTable;
    explicit Shader(std::string name) { set_name(std::move(name)); }
};

}  // namespace engine
