/*
 * Loads picture files relative to the application's data path into textures it owns, keyed by the
 * name given. A returned pointer stays valid as long as the cache lives, since entries are not
 * removed.
 */
#include "platform/window/PictureCache.h"

#include <stb_image.h>

#include <filesystem>

#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/render/Texture2D.h"

namespace engine::window {

PictureCache::PictureCache() = default;
PictureCache::~PictureCache() = default;

const Texture2D* PictureCache::Get(const std::string& file) {
    if (auto it = pictures_.find(file); it != pictures_.end()) return it->second.get();
    // The entry is made before loading, so a failed file leaves a null that the next Get finds at
    // once.
    std::unique_ptr<Texture2D>& picture = pictures_[file];
    const std::string path = (std::filesystem::path(Application::dataPath()) / file).string();
    int width = 0, height = 0, channels = 0;
    // The final 4 makes stb deliver RGBA whatever the file holds, which the four-byte steps below
    // depend on.
    stbi_uc* data = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (!data) {
        Debug::LogWarning("window: cannot read the picture '" + path + "'");
        return nullptr;
    }
    picture = std::make_unique<Texture2D>(width, height);
    std::vector<Color32> pixels(static_cast<size_t>(width) * height);
    // Files run from the top row down; textures from the bottom row up.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const stbi_uc* p = data + (static_cast<size_t>(height - 1 - y) * width + x) * 4;
            pixels[static_cast<size_t>(y) * width + x] = Color32(p[0], p[1], p[2], p[3]);
        }
    stbi_image_free(data);
    picture->SetPixels32(pixels);
    return picture.get();
}

}  // namespace engine::window
