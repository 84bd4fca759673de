/*
 * Creates audio clips from a table of paths and lengths, and converts clip references in data
 * assets. The asset loader answers from the table through Create, while Add hands a clip straight
 * to Resources and leaves the table alone.
 */
#include "platform/audio/AudioClipCatalog.h"

#include <vector>

#include "platform/core/Debug.h"
#include "platform/json/JsonUtility.h"

namespace engine {
namespace {

constexpr const char* kCatalogFile = "AudioClips.json";

struct ClipEntry {
    std::string Path;
    float Length = 0.0f;
};
ENGINE_JSON_RECORD(ClipEntry, Path, Length)

struct CatalogFile {
    std::vector<ClipEntry> Clips;
};
ENGINE_JSON_RECORD(CatalogFile, Clips)

const std::vector<ClipEntry>& Entries() {
    // Read on first use and kept for the rest of the run, so a missing or unreadable file means an
    // empty table from then on.
    static const std::vector<ClipEntry> entries = [] {
        std::string text;
        if (!Resources::ReadText(kCatalogFile, text)) return std::vector<ClipEntry>{};  // a build without sounds
        JsonResult<CatalogFile> catalog = JsonUtility::FromJson<CatalogFile>(text);
        if (!catalog) {
            Debug::LogError(std::string("[AudioClipCatalog]: ") + kCatalogFile + ": " + catalog.error);
            return std::vector<ClipEntry>{};
        }
        return std::move(catalog->Clips);
    }();
    return entries;
}

// "SFX/Click" gives "Click"; a path without a slash is its own name.
std::string NameOf(std::string_view path) {
    size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace

// Paths must match exactly, and the first of two equal entries wins.
std::unique_ptr<AudioClip> AudioClipCatalog::Create(std::string_view path) {
    for (const ClipEntry& entry : Entries())
        if (entry.Path == path) return std::make_unique<AudioClip>(NameOf(path), entry.Length);
    return nullptr;
}

AudioClip* AudioClipCatalog::Add(std::string path, float length) {
    auto clip = std::make_unique<AudioClip>(NameOf(path), length);
    // Taken before the move, since Resources owns the clip afterwards.
    AudioClip* raw = clip.get();
    Resources::Add(std::move(path), std::move(clip));
    return raw;
}

std::unique_ptr<AudioClip> AssetLoader<AudioClip, void>::Load(const std::string& path) {
    return AudioClipCatalog::Create(path);
}

}  // namespace engine

namespace engine {

void ReadJsonValue(const Json& json, Ref<AudioClip>& clip) {
    // Cleared first, so every early exit leaves no clip.
    clip = nullptr;
    if (json.is_null()) return;
    if (!json.is_string()) throw JsonError(std::string("expected a clip path, got ") + JsonValue::TypeName(json));
    const std::string& path = json.get_ref<const std::string&>();
    if (path.empty()) return;
    clip = Resources::Load<AudioClip>(path);
    if (!clip) Debug::LogWarning("[AudioClipCatalog]: No clip at " + path);
}

// A clip made from "SFX/Click" is written as "Click".
void WriteJsonValue(Json& json, const Ref<AudioClip>& clip) { json = clip ? clip->name() : std::string(); }

}  // namespace engine
