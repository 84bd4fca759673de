#pragma once
// Builds a frame's draw list from the render model and the UI model as they stand; needs no
// graphics context (the benchmarks and tests build lists headless).
#include <string>

#include "platform/window/DrawList.h"
#include "platform/window/GlyphAtlas.h"
#include "platform/window/PictureCache.h"
#include "platform/window/UiDrawBuilder.h"

namespace engine::window {

class DrawListBuilder {
public:
    // The font the UI's texts are drawn with (GAME_FONT_FILE of the build by default).
    explicit DrawListBuilder(const std::string& fontFile = DefaultFont());
    static std::string DefaultFont();

    // pixelScale: drawn pixels per screen pixel (a window smaller than the screen draws it scaled).
    void Build(FrameDrawList& out, float pixelScale = 1.0f);
    const GlyphAtlas& atlas() const { return atlas_; }

private:
    GlyphAtlas atlas_;
    PictureCache pictures_;
    UiDrawBuilder ui_;
};

}  // namespace engine::window
