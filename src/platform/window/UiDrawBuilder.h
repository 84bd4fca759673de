#pragma once
// The UI part of a frame, drawn over the scene: canvases in their sorting order (a nested
// canvas that overrides sorting takes its own place), each tree in drawing order; images with
// their sprite's picture, or their colour (a sprite without a picture shows its name's
// letters), partly filled as they say; raw images; texts from the glyph atlas. Colours are
// the graphic's colour times its tint times the alpha of the canvas groups above; masks clip
// their children to their rectangle.
#include "platform/window/DrawList.h"
#include "platform/window/GlyphAtlas.h"
#include "platform/window/PictureCache.h"

namespace engine {
class GameObject;
class Image;
class RawImage;
class Text;
class RectTransform;
}  // namespace engine

namespace engine::window {

class UiDrawBuilder {
public:
    UiDrawBuilder(GlyphAtlas& atlas, PictureCache& pictures) : atlas_(atlas), pictures_(pictures) {}
    // pixelScale: drawn pixels per screen pixel, so glyphs are rendered at the size they show.
    void Build(FrameDrawList& out, float pixelScale);

private:
    struct Clip {
        bool on = false;
        Rect rect;
    };
    // A graphic's rectangle as screen points: origin + x * across + y * up for x, y in 0..1.
    struct Frame {
        Vector2 origin, across, up;
        Vector2 At(float x, float y) const { return origin + across * x + up * y; }
    };

    void Walk(GameObject* go, Clip clip, bool layerRoot);
    void DrawImage(const Image& image, const Frame& frame, const Clip& clip);
    void DrawRawImage(const RawImage& image, const Frame& frame, const Clip& clip);
    void DrawText(const std::string& text, bool richText, float fontSize, int alignment, Color color,
                  const RectTransform& rect, const Frame& frame, const Clip& clip);
    void DrawRadial(const Image& image, const Frame& frame, const Clip& clip, Color color, const Texture2D* picture);
    UiBatch& Batch(UiFill fill, const Texture2D* picture, const Clip& clip);
    // A quad over the part x0..x1, y0..y1 of the frame with the same part of the picture.
    void Quad(UiFill fill, const Texture2D* picture, const Clip& clip, const Frame& frame, Rect part, Rect uv, Color color);

    GlyphAtlas& atlas_;
    PictureCache& pictures_;
    FrameDrawList* out_ = nullptr;
    float pixelScale_ = 1.0f;
};

}  // namespace engine::window
