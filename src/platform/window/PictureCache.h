#pragma once
// The pictures of sprites that have an image file under the assets folder, read once (PNG,
// JPEG and the other formats stb reads) into textures; a file that cannot be read is logged
// once and its sprite drawn as it would be without a picture.
#include <map>
#include <memory>
#include <string>

namespace engine {
class Texture2D;
}

namespace engine::window {

class PictureCache {
public:
    PictureCache();
    ~PictureCache();
    // Null when the file cannot be read.
    const Texture2D* Get(const std::string& file);

private:
    std::map<std::string, std::unique_ptr<Texture2D>> pictures_;
};

}  // namespace engine::window
