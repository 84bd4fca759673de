#pragma once
// What one frame draws, built from the render model and the UI model without a graphics
// context: the scene's meshes in the main camera's view, then the UI on top in screen pixels.
// The back end uploads the vertex arrays once and issues one draw call per entry.
#include <cstdint>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace engine {
class Texture2D;
}

namespace engine::window {

struct SceneVertex {
    float position[3];
    float normal[3];
    float uv[2];
    uint8_t color[4];
};

// One mesh (or part of one) with one material.
struct SceneDraw {
    Matrix4x4 model;
    Color color;
    const Texture2D* texture = nullptr;  // the material's main texture, when it has one
    Vector2 uvOffset;
    Vector2 uvScale = Vector2(1.0f, 1.0f);
    bool lit = true;  // lines are drawn in their own colours
    int firstIndex = 0;
    int indexCount = 0;
};

// Texture coordinates of untextured quads: they draw in their colour in any batch.
inline constexpr float kNoTexture = -1.0f;

struct UiVertex {
    float x, y;  // screen pixels, from the bottom left
    float u, v;  // kNoTexture for untextured quads
    uint8_t color[4];
};

enum class UiFill { Flat, Glyphs, Picture };

// Consecutive quads drawn with one texture and one clip rectangle.
struct UiBatch {
    UiFill fill = UiFill::Flat;
    const Texture2D* picture = nullptr;
    bool clipped = false;
    Rect clip;  // screen pixels
    int firstIndex = 0;
    int indexCount = 0;
};

struct FrameDrawList {
    bool hasCamera = false;
    Rect viewport = Rect(0.0f, 0.0f, 1.0f, 1.0f);  // the camera's part of the screen
    Matrix4x4 viewProjection;
    Color clearColor = Color(0.0f, 0.0f, 0.0f, 1.0f);
    Vector3 lightDirection = Vector3(0.0f, -1.0f, 0.0f);  // where the light travels
    Color lightColor = Color(1.0f, 1.0f, 1.0f, 1.0f);
    Color ambient = Color(0.35f, 0.35f, 0.38f, 1.0f);
    std::vector<SceneVertex> sceneVertices;
    std::vector<uint32_t> sceneIndices;
    std::vector<SceneDraw> sceneDraws;

    std::vector<UiVertex> uiVertices;
    std::vector<uint32_t> uiIndices;
    std::vector<UiBatch> uiBatches;

    int drawCalls() const { return static_cast<int>(sceneDraws.size() + uiBatches.size()); }
    int triangles() const { return static_cast<int>((sceneIndices.size() + uiIndices.size()) / 3); }
    void Clear();
};

}  // namespace engine::window
