#pragma once
// Draws a frame's draw list with OpenGL 3.3 core (through libepoxy) into the current context:
// the scene lit by one directional light and ambient, then the UI on top in screen pixels.
// Textures are uploaded on first use and again after their pixels are applied.
#include <cstdint>
#include <map>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/render/Texture.h"
#include "platform/window/DrawList.h"
#include "platform/window/GlyphAtlas.h"

namespace engine::window {

class GlRenderer {
public:
    // Needs the context current; false (with the reason) when the shaders do not build.
    bool Init(std::string& error);
    void Shutdown();
    // Draws into a drawable of the given pixels, the screen of screenWidth x screenHeight
    // stretched over it.
    void Draw(const FrameDrawList& frame, const GlyphAtlas& atlas, int drawableWidth, int drawableHeight,
              float screenWidth, float screenHeight);
    // The drawable's pixels, RGBA, top row first.
    std::vector<uint8_t> ReadPixels(int width, int height) const;

private:
    struct CachedTexture {
        unsigned id = 0;
        int applyCount = -1;
        Ref<Texture> alive;
    };
    unsigned TextureOf(const Texture2D* texture);
    // Textures destroyed since the last frame give their names back.
    void ReleaseDestroyedTextures();
    void DrawScene(const FrameDrawList& frame, int width, int height);
    void DrawUi(const FrameDrawList& frame, const GlyphAtlas& atlas, int width, int height, float sw, float sh);

    unsigned sceneProgram_ = 0, uiProgram_ = 0;
    unsigned sceneVao_ = 0, sceneVbo_ = 0, sceneIbo_ = 0;
    unsigned uiVao_ = 0, uiVbo_ = 0, uiIbo_ = 0;
    unsigned atlasTexture_ = 0, whiteTexture_ = 0;
    int atlasVersion_ = -1;
    std::map<const Texture2D*, CachedTexture> textures_;
};

}  // namespace engine::window
