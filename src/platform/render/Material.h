#pragma once
// Material: a shader and the property values it is drawn with: colours, floats, textures and
// their offset and scale, by property name or id. "_Color" is the main colour and "_MainTex"
// the main texture. Copies carry every value; renderers make per-instance copies named
// "<name> (Instance)".
#include <map>
#include <string>
#include <string_view>

#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"

namespace engine {

class Material final : public Object {
public:
    explicit Material(Shader* shader);
    Material(const Material& other);

    Shader* shader() const { return shader_; }
    void set_shader(Shader* shader) { shader_ = shader; }

    Color color() const { return GetColor(MainColorId()); }
    void set_color(Color value) { SetColor(MainColorId(), value); }
    Texture* mainTexture() const { return GetTexture(MainTextureId()); }
    void set_mainTexture(Texture* texture) { SetTexture(MainTextureId(), texture); }
    Vector2 mainTextureOffset() const { return GetTextureOffset(MainTextureId()); }
    void set_mainTextureOffset(Vector2 offset) { SetTextureOffset(MainTextureId(), offset); }
    Vector2 mainTextureScale() const { return GetTextureScale(MainTextureId()); }
    void set_mainTextureScale(Vector2 scale) { SetTextureScale(MainTextureId(), scale); }

    // A property is present once set on this material (or on the one it was copied from).
    bool HasProperty(std::string_view name) const { return HasProperty(Shader::PropertyToID(name)); }
    bool HasProperty(int id) const;

    void SetColor(std::string_view name, Color value) { SetColor(Shader::PropertyToID(name), value); }
    void SetColor(int id, Color value) { colors_[id] = value; }
    // Unset colours read as white, unset floats as 0, unset textures as none.
    Color GetColor(std::string_view name) const { return GetColor(Shader::PropertyToID(name)); }
    Color GetColor(int id) const;
    void SetFloat(std::string_view name, float value) { SetFloat(Shader::PropertyToID(name), value); }
    void SetFloat(int id, float value) { floats_[id] = value; }
    float GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }
    float GetFloat(int id) const;
    void SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
    int GetInt(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
    void SetTexture(std::string_view name, Texture* texture) { SetTexture(Shader::PropertyToID(name), texture); }
    void SetTexture(int id, Texture* texture);
    Texture* GetTexture(std::string_view name) const { return GetTexture(Shader::PropertyToID(name)); }
    Texture* GetTexture(int id) const;
    void SetTextureOffset(std::string_view name, Vector2 offset) { SetTextureOffset(Shader::PropertyToID(name), offset); }
    void SetTextureOffset(int id, Vector2 offset) { textures_[id].offset = offset; }
    Vector2 GetTextureOffset(std::string_view name) const { return GetTextureOffset(Shader::PropertyToID(name)); }
    Vector2 GetTextureOffset(int id) const;
    void SetTextureScale(std::string_view name, Vector2 scale) { SetTextureScale(Shader::PropertyToID(name), scale); }
    void SetTextureScale(int id, Vector2 scale) { textures_[id].scale = scale; }
    Vector2 GetTextureScale(std::string_view name) const { return GetTextureScale(Shader::PropertyToID(name)); }
    Vector2 GetTextureScale(int id) const;

private:
    struct TextureSlot {
        Ref<Texture> texture;
        Vector2 offset = Vector2::zero();
        Vector2 scale = Vector2::one();
    };
    static int MainColorId();
    static int MainTextureId();

    Shader* shader_;
    std::map<int, Color> colors_;
    std::map<int, float> floats_;
    std::map<int, TextureSlot> textures_;
};

}  // namespace engine
