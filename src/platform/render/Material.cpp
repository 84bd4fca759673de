/*
 * Holds property values in maps keyed by property id. Reads look an id up without inserting it,
 * because an entry made by reading would turn HasProperty true.
 */
#include "platform/render/Material.h"

namespace engine {

Material::Material(Shader* shader) : shader_(shader) { set_name("New Material"); }

// The maps are copied, so later changes to either material stay its own, while the shader and the
// textures themselves are shared.
Material::Material(const Material& other)
    : Object(other), shader_(other.shader_), colors_(other.colors_), floats_(other.floats_), textures_(other.textures_) {}

int Material::MainColorId() {
    static const int id = Shader::PropertyToID("_Color");
    return id;
}

int Material::MainTextureId() {
    static const int id = Shader::PropertyToID("_MainTex");
    return id;
}

bool Material::HasProperty(int id) const {
    return colors_.contains(id) || floats_.contains(id) || textures_.contains(id);
}

Color Material::GetColor(int id) const {
    auto it = colors_.find(id);
    return it != colors_.end() ? it->second : Color::white();
}

float Material::GetFloat(int id) const {
    auto it = floats_.find(id);
    return it != floats_.end() ? it->second : 0.0f;
}

// Creates the slot if needed, with offset zero and scale one, and leaves those of an existing slot
// alone. Setting null still makes the property present.
void Material::SetTexture(int id, Texture* texture) { textures_[id].texture = texture; }

Texture* Material::GetTexture(int id) const {
    auto it = textures_.find(id);
    return it != textures_.end() ? it->second.texture.get() : nullptr;
}

Vector2 Material::GetTextureOffset(int id) const {
    auto it = textures_.find(id);
    return it != textures_.end() ? it->second.offset : Vector2::zero();
}

Vector2 Material::GetTextureScale(int id) const {
    auto it = textures_.find(id);
    return it != textures_.end() ? it->second.scale : Vector2::one();
}

}  // namespace engine
