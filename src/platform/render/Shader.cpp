/*
 * Keeps one process-wide table of shaders by name and of property names by number. Both are filled
 * on first request and nothing is removed, so shader pointers and ids stay the same for the run.
 */
#include "platform/render/Shader.h"

#include <map>
#include <memory>
#include <vector>

namespace engine {

struct ShaderTable {
    std::map<std::string, std::unique_ptr<Shader>, std::less<>> shaders;
    std::map<std::string, int, std::less<>> ids;
    std::vector<std::string> names;

    static ShaderTable& Get() {
        static ShaderTable table;
        return table;
    }
    Shader* Find(std::string_view name) {
        auto it = shaders.find(name);
        if (it == shaders.end())
            it = shaders.emplace(std::string(name), std::unique_ptr<Shader>(new Shader(std::string(name)))).first;
        return it->second.get();
    }
};

Shader* Shader::Find(std::string_view name) { return ShaderTable::Get().Find(name); }

int Shader::PropertyToID(std::string_view name) {
    ShaderTable& table = ShaderTable::Get();
    auto it = table.ids.find(name);
    if (it != table.ids.end()) return it->second;
    // The id is the name's index in names: the first name gets 0, the next 1. Both containers must
    // grow together for IDToProperty to match.
    int id = static_cast<int>(table.names.size());
    table.names.emplace_back(name);
    table.ids.emplace(std::string(name), id);
    return id;
}

const std::string& Shader::IDToProperty(int id) {
    static const std::string none;
    const auto& names = ShaderTable::Get().names;
    return id >= 0 && id < static_cast<int>(names.size()) ? names[static_cast<size_t>(id)] : none;
}

}  // namespace engine
