/*
 * Turns the entries of the sprite catalogue into Sprite objects and lets JSON records refer to a
 * sprite by its key. The resource loader calls Create, which searches the list that Entries reads
 * once and keeps for the whole run. Add goes round the list and registers a finished sprite with
 * Resources directly. The two JSON functions store a reference as its key and turn a key back into
 * a sprite through Resources::Load.
 */
#include "platform/ui/SpriteCatalog.h"

#include <vector>

#include "platform/core/Debug.h"
#include "platform/json/JsonUtility.h"

namespace engine {
namespace {

constexpr const char* kCatalogFile = "Sprites.json";

struct SpriteEntry {
    std::string Key;
    std::string Name;
    float Width = 0.0f;
    float Height = 0.0f;
    std::string File;
};
ENGINE_JSON_RECORD(SpriteEntry, Key, Name, Width, Height, File)

struct CatalogFile {
    std::vector<SpriteEntry> Sprites;
};
ENGINE_JSON_RECORD(CatalogFile, Sprites)

const std::vector<SpriteEntry>& Entries() {
    // Filled on the first call and never again: a missing or malformed file leaves an empty list,
    // and later calls do not retry.
    static const std::vector<SpriteEntry> entries = [] {
        std::string text;
        if (!Resources::ReadText(kCatalogFile, text)) return std::vector<SpriteEntry>{};  // a build without pictures
        JsonResult<CatalogFile> catalog = JsonUtility::FromJson<CatalogFile>(text);
        if (!catalog) {
            Debug::LogError(std::string("[SpriteCatalog]: ") + kCatalogFile + ": " + catalog.error);
            return std::vector<SpriteEntry>{};
        }
        return std::move(catalog->Sprites);
    }();
    return entries;
}

}  // namespace

std::unique_ptr<Sprite> SpriteCatalog::Create(std::string_view key) {
    // A linear search, so the first of several entries with the same key wins.
    for (const SpriteEntry& entry : Entries())
        if (entry.Key == key)
            return std::make_unique<Sprite>(entry.Key, entry.Name.empty() ? entry.Key : entry.Name, entry.Width,
                                            entry.Height, entry.File);
    return nullptr;
}

Sprite* SpriteCatalog::Add(std::string key, std::string name, float width, float height, std::string file) {
    // The key is passed without a move because the registration below still needs it.
    auto sprite = std::make_unique<Sprite>(key, std::move(name), width, height, std::move(file));
    Sprite* raw = sprite.get();
    Resources::Add(std::move(key), std::move(sprite));
    return raw;
}

std::unique_ptr<Sprite> AssetLoader<Sprite, void>::Load(const std::string& key) { return SpriteCatalog::Create(key); }

void ReadJsonValue(const Json& json, Ref<Sprite>& sprite) {
    sprite = nullptr;
    if (json.is_null()) return;
    if (!json.is_string()) throw JsonError(std::string("expected a sprite key, got ") + JsonValue::TypeName(json));
    const std::string& key = json.get_ref<const std::string&>();
    if (key.empty()) return;
    sprite = Resources::Load<Sprite>(key);
    if (!sprite) Debug::LogWarning("[SpriteCatalog]: No sprite with the key " + key);
}

// Null is written as an empty string, which ReadJsonValue reads back as null without a warning.
void WriteJsonValue(Json& json, const Ref<Sprite>& sprite) { json = sprite ? sprite->key() : std::string(); }

}  // namespace engine
