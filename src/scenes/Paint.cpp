/*
 * Hands out materials by name from the resource store, adding a new one there on a miss.
 */
#include "scenes/Paint.h"

#include <memory>

#include "platform/core/Resources.h"
#include "platform/render/Shader.h"

namespace ZQ::Scenes {

engine::Material* Paint(const std::string& name, engine::Color color) {
    const std::string path = "Materials/" + name;
    // A hit ignores color: the first caller of a name decides its colour for all later ones.
    if (auto* m = engine::Resources::Load<engine::Material>(path)) return m;
    auto material = std::make_unique<engine::Material>(engine::Shader::Find("Standard"));
    material->set_name(name);
    material->set_color(color);
    engine::Resources::Add(path, std::move(material));
    return engine::Resources::Load<engine::Material>(path);
}

}  // namespace ZQ::Scenes
