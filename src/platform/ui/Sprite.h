#pragma once
// A picture known by key: its name and pixel size, and the image file when there is one.
// Sprites load by key through Resources (Resources::Load<Sprite>("Icons/Cash")) from the
// sprite catalogue; data assets name them by key.
#include <memory>
#include <string>

#include "platform/core/Ref.h"
#include "platform/core/Resources.h"
#include "platform/json/JsonValue.h"
#include "platform/math/Rect.h"

namespace engine {

class Sprite final : public Object {
public:
    Sprite(std::string key, std::string name, float width, float height, std::string file = {})
        : key_(std::move(key)), width_(width), height_(height), file_(std::move(file)) {
        set_name(std::move(name));
    }

    const std::string& key() const { return key_; }
    Rect rect() const { return Rect(0.0f, 0.0f, width_, height_); }
    // Path of the image under the assets folder; empty for sprites without a file.
    const std::string& file() const { return file_; }

private:
    std::string key_;
    float width_;
    float height_;
    std::string file_;
};

template <>
struct AssetLoader<Sprite, void> {
    static std::unique_ptr<Sprite> Load(const std::string& key);
};

// In data assets a sprite is its key; null or "" is no sprite, an unknown key is logged.
void ReadJsonValue(const Json& json, Ref<Sprite>& sprite);
void WriteJsonValue(Json& json, const Ref<Sprite>& sprite);

}  // namespace engine
