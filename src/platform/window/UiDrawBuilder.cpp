/*
 * Turns the active canvases into one list of vertices, indices and batches whose order is the
 * drawing order. Build sorts the canvases and calls Walk on each; Walk goes down the object tree,
 * narrows the clip at masks and hands graphics to the Draw methods. These end in Quad or
 * DrawRadial, which ask Batch for a place before adding indices. out_ is set just for the length
 * of Build, so the other methods must not run outside it.
 */
#include "platform/window/UiDrawBuilder.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/GameObject.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/window/TextLayout.h"

namespace engine::window {
namespace {

// Takes the upright box around the corners, so a rotated mask clips to its bounding box and not to
// its slanted edges.
Rect Bounds(const std::array<Vector3, 4>& corners) {
    float x0 = corners[0].x, y0 = corners[0].y, x1 = x0, y1 = y0;
    for (const Vector3& c : corners) x0 = std::min(x0, c.x), y0 = std::min(y0, c.y), x1 = std::max(x1, c.x), y1 = std::max(y1, c.y);
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

// Rectangles that do not meet give zero size, never a negative one: x 0..10 with 20..30 becomes
// 20..20, which Quad then skips.
Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    return Rect::MinMaxRect(x0, y0, std::max(x0, std::min(a.xMax(), b.xMax())), std::max(y0, std::min(a.yMax(), b.yMax())));
}

// The rectangle counts only while clipping is on. Exact comparison is enough for graphics under
// the same mask, because Walk hands them copies of one rectangle.
bool SameClip(const UiBatch& b, bool on, const Rect& r) {
    return b.clipped == on && (!on || (b.clip.x == r.x && b.clip.y == r.y && b.clip.width == r.width && b.clip.height == r.height));
}

// Where a ray from c at the angle (degrees) leaves the unit square.
Vector2 OnSquare(Vector2 c, float degrees) {
    const float a = degrees * std::numbers::pi_v<float> / 180.0f;
    const Vector2 d(std::cos(a), std::sin(a));
    // The nearest side in the ray's direction wins: from (0.5, 0.5) at 45 degrees t is about
    // 0.707, which reaches (1, 1). The 1e-6 margins matter because the cosine of 90 degrees comes
    // out as a tiny non-zero number; with a pivot at x 0 it could give t 0 and collapse the point
    // onto the pivot.
    float t = 1e9f;
    if (d.x > 1e-6f) t = std::min(t, (1.0f - c.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, -c.x / d.x);
    if (d.y > 1e-6f) t = std::min(t, (1.0f - c.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, -c.y / d.y);
    return c + d * t;
}

}  // namespace

// Appends to the UI arrays without clearing them. A pixelScale of 0 or less counts as 1.
void UiDrawBuilder::Build(FrameDrawList& out, float pixelScale) {
    out_ = &out;
    pixelScale_ = pixelScale > 0 ? pixelScale : 1.0f;
    std::vector<Canvas*> layers;
    for (Canvas* c : Object::FindObjectsOfType<Canvas>())
        if (c->isActiveAndEnabled() && (c->isRootCanvas() || c->overrideSorting())) layers.push_back(c);
    // Stable, so canvases with equal order keep the sequence in which they were found.
    std::stable_sort(layers.begin(), layers.end(), [](const Canvas* a, const Canvas* b) {
        return a->effectiveSortingOrder() < b->effectiveSortingOrder();
    });
    // A layer starts without a clip, so a nested canvas that overrides sorting escapes the masks
    // above it.
    for (Canvas* layer : layers) Walk(layer->gameObject(), Clip{}, true);
    out_ = nullptr;
}

// The clip is passed by value: a mask narrows it for its own subtree and leaves siblings alone. An
// inactive object ends the walk for its whole subtree.
void UiDrawBuilder::Walk(GameObject* go, Clip clip, bool layerRoot) {
    if (!go->activeInHierarchy()) return;
    // layerRoot lets a layer's own canvas through; without it a canvas that overrides sorting
    // would return here and never be drawn.
    if (const Canvas* canvas = go->GetComponent<Canvas>(); canvas && !layerRoot) {
        if (!canvas->enabled() || canvas->overrideSorting()) return;  // hidden, or drawn in its own place
    }
    // An object without a RectTransform draws nothing and cannot mask, but its children are still
    // visited.
    const auto* rect = dynamic_cast<const RectTransform*>(go->transform());
    const Mask* mask = go->GetComponent<Mask>();
    const bool masking = mask && mask->IsActive() && rect;
    if (rect) {
        const std::array<Vector3, 4> c = rect->GetWorldCorners();
        // Corner 0 is the origin, corner 3 ends the x side and corner 1 the y side. Keeping them
        // as vectors carries rotation and skew into the vertices.
        const Frame frame{Vector2(c[0].x, c[0].y), Vector2(c[3].x - c[0].x, c[3].y - c[0].y), Vector2(c[1].x - c[0].x, c[1].y - c[0].y)};
        // A mask that hides its graphic suppresses the texts and raw images on the same object as
        // well.
        if (!masking || mask->showMaskGraphic()) {
            for (const auto& component : go->components()) {
                const Component* part = component.get();
                if (auto* image = dynamic_cast<const Image*>(part); image && image->IsActive())
                    DrawImage(*image, frame, clip);
                else if (auto* raw = dynamic_cast<const RawImage*>(part); raw && raw->IsActive())
                    DrawRawImage(*raw, frame, clip);
                else if (auto* text = dynamic_cast<const Text*>(part); text && text->IsActive())
                    DrawText(text->text(), text->richText(), text->fontSize(), static_cast<int>(text->alignment()),
                             text->drawnColor(), *rect, frame, clip);
            }
        }
        // Done after the object's own graphics, so these are clipped by the masks above and not by
        // this one.
        if (masking) {
            const Rect area = Bounds(c);
            clip.rect = clip.on ? Intersect(clip.rect, area) : area;
            clip.on = true;
        }
    }
    // Children follow their parent in the list and so appear over it.
    for (Transform* child : go->transform()->children()) Walk(child->gameObject(), clip, false);
}

// Looks at the last batch alone, since joining an earlier one would change what covers what.
// Callers must append their indices right after and add them to indexCount; the reference holds
// until the next batch is pushed.
UiBatch& UiDrawBuilder::Batch(UiFill fill, const Texture2D* picture, const Clip& clip) {
    std::vector<UiBatch>& batches = out_->uiBatches;
    // Untextured quads (no texture coordinates) draw the same in any batch, so they share one.
    if (!batches.empty() && SameClip(batches.back(), clip.on, clip.rect)) {
        UiBatch& last = batches.back();
        // An untextured batch takes on the first texture that follows, as its vertices are marked
        // kNoTexture. Flat, picture A, flat, picture A thus share one batch, and picture B opens
        // the next.
        if (last.fill == UiFill::Flat) last.fill = fill, last.picture = picture;
        if (fill == UiFill::Flat || (last.fill == fill && last.picture == picture)) return last;
    }
    UiBatch batch;
    batch.fill = fill;
    batch.picture = picture;
    batch.clipped = clip.on;
    batch.clip = clip.rect;
    // Indices are appended in batch order, so a batch is a contiguous run starting here.
    batch.firstIndex = static_cast<int>(out_->uiIndices.size());
    batches.push_back(batch);
    return batches.back();
}

void UiDrawBuilder::Quad(UiFill fill, const Texture2D* picture, const Clip& clip, const Frame& frame, Rect part, Rect uv, Color color) {
    if (clip.on && (clip.rect.width <= 0 || clip.rect.height <= 0)) return;
    UiBatch& batch = Batch(fill, picture, clip);
    const Color32 c(color);
    const uint32_t base = static_cast<uint32_t>(out_->uiVertices.size());
    // The corners run lower left, lower right, upper right, upper left, and the four arrays must
    // keep the same order.
    const float xs[4] = {part.xMin(), part.xMax(), part.xMax(), part.xMin()};
    const float ys[4] = {part.yMin(), part.yMin(), part.yMax(), part.yMax()};
    const float us[4] = {uv.xMin(), uv.xMax(), uv.xMax(), uv.xMin()};
    const float vs[4] = {uv.yMin(), uv.yMin(), uv.yMax(), uv.yMax()};
    const bool flat = fill == UiFill::Flat;
    for (int i = 0; i < 4; ++i) {
        const Vector2 p = frame.At(xs[i], ys[i]);
        out_->uiVertices.push_back(UiVertex{p.x, p.y, flat ? kNoTexture : us[i], flat ? kNoTexture : vs[i], {c.r, c.g, c.b, c.a}});
    }
    out_->uiIndices.insert(out_->uiIndices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    batch.indexCount += 6;
}

void UiDrawBuilder::DrawImage(const Image& image, const Frame& frame, const Clip& clip) {
    const Color color = image.drawnColor();
    if (color.a <= 0.0f) return;
    const Sprite* sprite = image.sprite();
    // No sprite, no file name or no picture from the cache all lead to a flat fill in the image's
    // colour.
    const Texture2D* picture = sprite && !sprite->file().empty() ? pictures_.Get(sprite->file()) : nullptr;
    const UiFill fill = picture ? UiFill::Picture : UiFill::Flat;
    Rect part(0, 0, 1, 1);
    // Shrinks the longer direction and centres the result. A frame of 200 by 100 with a square
    // sprite gives width 1 * 100 / 200 = 0.5 and x 0.25. Lengths are taken along the sides, so
    // rotation does not disturb the ratio.
    if (image.preserveAspect() && sprite && sprite->rect().height > 0) {
        const float w = std::hypot(frame.across.x, frame.across.y), h = std::hypot(frame.up.x, frame.up.y);
        const float aspect = sprite->rect().width / sprite->rect().height;
        if (h > 0 && w / h > aspect) part = Rect(0.5f - 0.5f * aspect * h / w, 0, aspect * h / w, 1);
        else if (w > 0 && h > 0) part = Rect(0, 0.5f - 0.5f * w / aspect / h, 1, w / aspect / h);
    }
    const Frame shown{frame.At(part.x, part.y), frame.across * part.width, frame.up * part.height};
    const float amount = image.fillAmount();
    // An amount of 1 or more falls through to the full quad, and 0 or less draws nothing, not even
    // the sprite's name.
    if (image.type() == Image::Type::Filled && amount < 1.0f) {
        if (amount <= 0.0f) return;
        const bool fromEnd = image.fillOrigin() == 1;
        if (image.fillMethod() == Image::FillMethod::Horizontal) {
            // The same rectangle serves as position and texture area, so the picture is uncovered
            // rather than squeezed. An amount of 0.25 from the end shows x 0.75 to 1.
            const Rect r(fromEnd ? 1 - amount : 0, 0, amount, 1);
            Quad(fill, picture, clip, shown, r, r, color);
        } else if (image.fillMethod() == Image::FillMethod::Vertical) {
            const Rect r(0, fromEnd ? 1 - amount : 0, 1, amount);
            Quad(fill, picture, clip, shown, r, r, color);
        } else {
            DrawRadial(image, shown, clip, color, picture);
        }
    } else {
        Quad(fill, picture, clip, shown, Rect(0, 0, 1, 1), Rect(0, 0, 1, 1), color);
    }
    if (sprite && !picture) {
        // A picture that does not exist yet: its name in a colour that stands out from the panel.
        const bool light = 0.299f * color.r + 0.587f * color.g + 0.114f * color.b > 0.55f;
        const Color ink = light ? Color(0.1f, 0.1f, 0.1f, 0.85f * color.a) : Color(1.0f, 1.0f, 1.0f, 0.85f * color.a);
        const std::string& letters = sprite->name();
        const auto* rect = dynamic_cast<const RectTransform*>(image.transform());
        if (rect && !letters.empty()) {
            const Rect r = rect->rect();
            // At most 30% of the height, and small enough for the name at 0.65 font sizes per
            // byte: 10 letters in 200 by 100 give min(30, 30.8) = 30.
            const float size = std::min(r.height * 0.3f, r.width / (0.65f * static_cast<float>(letters.size())));
            DrawText(letters, false, size, static_cast<int>(TextAlignmentOptions::Center), ink, *rect, shown, clip);
        }
    }
}

void UiDrawBuilder::DrawRadial(const Image& image, const Frame& frame, const Clip& clip, Color color, const Texture2D* picture) {
    // The pivot of the sweep and the angle the full sweep starts from, clockwise.
    Vector2 pivot(0.5f, 0.5f);
    float full = 360.0f, start = 0.0f;
    // Brings any origin into 0..3 for the tables below, negative ones too: -1 becomes 3 and 5
    // becomes 1.
    const int origin = ((image.fillOrigin() % 4) + 4) % 4;
    switch (image.fillMethod()) {
        case Image::FillMethod::Radial90: {
            // Each start angle points along one side of the pivot's corner, and the quarter turn
            // clockwise from it stays inside the square: from (0, 0) it goes from 90 to 0 degrees.
            static const Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            static const float starts[4] = {90, 0, -90, 180};
            full = 90, pivot = corners[origin], start = starts[origin];
            break;
        }
        case Image::FillMethod::Radial180: {
            static const Vector2 edges[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            static const float starts[4] = {180, 90, 0, -90};
            full = 180, pivot = edges[origin], start = starts[origin];
            break;
        }
        default: {
            static const float starts[4] = {-90, 180, 90, 0};
            start = starts[origin];
            break;
        }
    }
    const float sweep = image.fillAmount() * full;
    // Counter-clockwise filling begins at the far end of the full sweep. A quarter sweep from (0,
    // 0) at half amount covers 45 to 90 degrees clockwise, and 0 to 45 otherwise.
    const float lo = image.fillClockwise() ? start - sweep : start - full;
    const float hi = image.fillClockwise() ? start : start - full + sweep;
    // Points on the square's edges between the angles, with its corners where the sweep turns one.
    std::vector<float> angles{lo};
    for (const Vector2 corner : {Vector2(0, 0), Vector2(1, 0), Vector2(1, 1), Vector2(0, 1)}) {
        const Vector2 d = corner - pivot;
        // A corner that is the pivot itself has no direction from it.
        if (d.sqrMagnitude() < 1e-8f) continue;
        float a = std::atan2(d.y, d.x) * 180.0f / std::numbers::pi_v<float>;
        while (a > lo) a -= 360.0f;
        // Whole turns are added because atan2 answers within -180 to 180 while lo can be as low as
        // -450. Half a full circle clockwise from 90 has lo -90 and hi 90, which picks up the
        // corners at -45 and 45.
        for (a += 360.0f; a < hi; a += 360.0f) angles.push_back(a);
    }
    angles.push_back(hi);
    std::sort(angles.begin(), angles.end());
    // Fetched before the indices are added, because a new batch records the current index count as
    // its start.
    UiBatch& batch = Batch(picture ? UiFill::Picture : UiFill::Flat, picture, clip);
    const Color32 c(color);
    const uint32_t hub = static_cast<uint32_t>(out_->uiVertices.size());
    auto vertex = [&](Vector2 unit) {
        const Vector2 p = frame.At(unit.x, unit.y);
        out_->uiVertices.push_back(UiVertex{p.x, p.y, picture ? unit.x : kNoTexture, picture ? unit.y : kNoTexture, {c.r, c.g, c.b, c.a}});
    };
    vertex(pivot);
    for (float a : angles) vertex(OnSquare(pivot, a));
    // A fan around the pivot: n angles make n - 1 triangles, which the count added to the batch
    // has to match.
    for (uint32_t i = 1; i < angles.size(); ++i) out_->uiIndices.insert(out_->uiIndices.end(), {hub, hub + i, hub + i + 1});
    batch.indexCount += static_cast<int>(angles.size() - 1) * 3;
}

void UiDrawBuilder::DrawRawImage(const RawImage& image, const Frame& frame, const Clip& clip) {
    const Color color = image.drawnColor();
    if (color.a <= 0.0f) return;
    // A texture of another kind, or none, is drawn as a plain rectangle in the image's colour.
    const auto* picture = dynamic_cast<const Texture2D*>(image.texture());
    Quad(picture ? UiFill::Picture : UiFill::Flat, picture, clip, frame, Rect(0, 0, 1, 1), image.uvRect(), color);
}

void UiDrawBuilder::DrawText(const std::string& text, bool richText, float fontSize, int alignment, Color color,
                             const RectTransform& rect, const Frame& frame, const Clip& clip) {
    if (color.a <= 0.0f || text.empty()) return;
    const Rect local = rect.rect();
    if (local.width <= 0 || local.height <= 0) return;
    // Screen length per local unit times pixelScale. A width of 200 units shown 300 long at scale
    // 2 gives 3 pixels per unit.
    const float unitsToPixels = std::hypot(frame.across.x, frame.across.y) / local.width * pixelScale_;
    // Read before Place, which fetches glyphs and may make the atlas start over; coordinates
    // already collected would then no longer fit it.
    const int generation = atlas_.generation();
    const std::vector<PlacedGlyph> glyphs =
        TextLayout::Place(atlas_, TextLayout::Visible(text, richText), fontSize,
                          static_cast<TextAlignmentOptions>(alignment), local.width, local.height, unitsToPixels);
    if (atlas_.generation() != generation) return;  // the atlas started over: the whole frame is built again
    // Glyph rectangles become fractions of the frame, so text follows its rotation and scale. v1
    // goes with the lower edge and v0 with the upper one. Glyphs beyond the rectangle are kept,
    // and just a mask cuts them off.
    for (const PlacedGlyph& g : glyphs)
        Quad(UiFill::Glyphs, nullptr, clip, frame,
             Rect::MinMaxRect(g.x0 / local.width, g.y0 / local.height, g.x1 / local.width, g.y1 / local.height),
             Rect::MinMaxRect(g.u0, g.v1, g.u1, g.v0), color);
}

}  // namespace engine::window
