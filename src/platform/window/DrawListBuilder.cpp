#include "platform/window/DrawListBuilder.h"

#include "platform/window/SceneDrawBuilder.h"

namespace engine::window {

DrawListBuilder::DrawListBuilder(const std::string& fontFile) : atlas_(fontFile), ui_(atlas_, pictures_) {}

std::string DrawListBuilder::DefaultFont() { return GAME_FONT_FILE; }

void DrawListBuilder::Build(FrameDrawList& out, float pixelScale) {
    // A frame whose glyphs overflowed the atlas is built once more on the fresh atlas.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int generation = atlas_.generation();
        out.Clear();
        SceneDrawBuilder::Build(out);
        ui_.Build(out, pixelScale);
        if (atlas_.generation() == generation) return;
    }
}

}  // namespace engine::window
