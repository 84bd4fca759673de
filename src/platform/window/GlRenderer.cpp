/*
 * Turns one frame's draw list into OpenGL calls. Init builds the two programs and the vertex
 * layouts they read, and has to succeed before Draw runs. Draw clears the whole drawable, then
 * draws the scene with depth testing and the UI over it in list order, refilling the vertex and
 * index buffers from the list. Both passes share the texture cache and the blend state, and
 * DrawScene restores the full viewport and turns depth testing off before DrawUi starts.
 * ReadPixels copies the result out after a Draw, and Shutdown deletes the GL objects while the
 * context is still current.
 */
#include "platform/window/GlRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <string>

#include "platform/render/Texture2D.h"

namespace engine::window {
namespace {

// The attribute locations must match the Attribute calls in Init. uUvTransform holds the offset in
// xy and the scale in zw, and the scale is applied first: a coordinate of 0.5 with scale 2 and
// offset 0.25 becomes 1.25.
const char* kSceneVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProjection;
uniform mat4 uModel;
uniform vec4 uUvTransform;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    gl_Position = uViewProjection * uModel * vec4(aPosition, 1.0);
    vNormal = mat3(uModel) * aNormal;
    vUv = aUv * uUvTransform.zw + uUvTransform.xy;
    vColor = aColor;
})";

// uLightDirection is the way the light travels, hence the minus: with light (0,-1,0) a normal of
// (0,1,0) gives facing 1, and a surface turned away is held at 0 and gets ambient alone. Lighting
// changes rgb only, so alpha still comes from the colours and the texture.
const char* kSceneFragment = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform bool uLit;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
    vec4 base = uColor * vColor * texture(uTexture, vUv);
    if (uLit) {
        float facing = max(dot(normalize(vNormal), -normalize(uLightDirection)), 0.0);
        base.rgb *= uAmbient + uLightColor * facing;
    }
    fragColor = base;
})";

// Maps screen units to clip space with the origin at the bottom left: on a screen 1920 wide, x =
// 480 gives 480 / 1920 * 2 - 1 = -0.5. Depth is fixed at 0, so overlap is settled by drawing order
// alone.
const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
})";

// uMode: 0 untextured, 1 glyphs (coverage in red), 2 a picture.
const char* kUiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uMode;
out vec4 fragColor;
void main() {
    vec4 c = vColor;
    if (vUv.x >= 0.0 && uMode == 1) c.a *= texture(uTexture, vUv).r;
    else if (vUv.x >= 0.0 && uMode == 2) c *= texture(uTexture, vUv);
    fragColor = c;
})";

// The shader or program when its step went well; otherwise its log goes to error, it is
// deleted and 0 returned.
template <class Status, class Log, class Delete>
unsigned Checked(GLuint object, GLenum step, Status status, Log log, Delete remove, std::string& error) {
    // The shader and program queries have the same signatures, which lets one template serve both.
    // On success error is left untouched; a log longer than the buffer is cut off by GL and still
    // ends in a null.
    GLint ok = 0;
    status(object, step, &ok);
    if (ok) return object;
    char text[1024] = {};
    log(object, sizeof text, nullptr, text);
    error = text;
    remove(object);
    return 0;
}

unsigned Compile(GLenum type, const char* source, std::string& error) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return Checked(shader, GL_COMPILE_STATUS, glGetShaderiv, glGetShaderInfoLog, glDeleteShader, error);
}

// The fragment shader is compiled only if the vertex shader was, so error keeps the log of the
// first failure. Whichever step fails, the shaders made so far are deleted and 0 comes back.
unsigned Link(const char* vertex, const char* fragment, std::string& error) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertex, error);
    const GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, fragment, error) : 0;
    if (!fs) {
        if (vs) glDeleteShader(vs);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // The program keeps attached shaders alive, so these calls only mark them; they go when the
    // program itself is deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    return Checked(program, GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog, glDeleteProgram, error);
}

// With a buffer bound to GL_ARRAY_BUFFER the pointer argument is read as a byte offset into it.
// The call also records that buffer in the bound vertex array, so both must be bound beforehand.
void Attribute(GLuint index, GLint size, GLenum type, GLboolean normalized, GLsizei stride, size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, type, normalized, stride, reinterpret_cast<const void*>(offset));
}

// A new vertex array with its vertex and index buffers, all bound for setting up.
void BoundVertexArray(unsigned& vao, unsigned& vertices, unsigned& indices) {
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vertices);
    glGenBuffers(1, &indices);
    // The vertex array has to be bound before the index buffer, because the
    // GL_ELEMENT_ARRAY_BUFFER binding is stored in it. The draw methods rely on this and bind only
    // the vertex array to get their indices.
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vertices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
}

GLint Uniform(GLuint program, const char* name) { return glGetUniformLocation(program, name); }

}  // namespace

// Needs a current context. The UI program is tried only after the scene program links, so a zero
// uiProgram_ stands for either failure, and no buffers or textures have been made at that point.
bool GlRenderer::Init(std::string& error) {
    sceneProgram_ = Link(kSceneVertex, kSceneFragment, error);
    uiProgram_ = sceneProgram_ ? Link(kUiVertex, kUiFragment, error) : 0;
    if (!uiProgram_) return false;

    BoundVertexArray(sceneVao_, sceneVbo_, sceneIbo_);
    Attribute(0, 3, GL_FLOAT, GL_FALSE, sizeof(SceneVertex), offsetof(SceneVertex, position));
    Attribute(1, 3, GL_FLOAT, GL_FALSE, sizeof(SceneVertex), offsetof(SceneVertex, normal));
    Attribute(2, 2, GL_FLOAT, GL_FALSE, sizeof(SceneVertex), offsetof(SceneVertex, uv));
    // Colours are stored as four bytes and normalized to 0..1 for the shader, so 255 arrives as
    // 1.0.
    Attribute(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(SceneVertex), offsetof(SceneVertex, color));

    BoundVertexArray(uiVao_, uiVbo_, uiIbo_);
    Attribute(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), offsetof(UiVertex, x));
    Attribute(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), offsetof(UiVertex, u));
    Attribute(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex), offsetof(UiVertex, color));
    glBindVertexArray(0);

    // A single white texel stands in where a draw has no texture: multiplying by 1 leaves the
    // colour as it is, so the scene shader can sample without a special case.
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTexture_);
    glBindTexture(GL_TEXTURE_2D, whiteTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // The atlas texture gets no storage here; DrawUi supplies it when it first sees a version
    // other than atlasVersion_.
    glGenTextures(1, &atlasTexture_);
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    // The default minification filter expects mipmaps. None are uploaded, so without this setting
    // the texture would be incomplete and could not be sampled properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return true;
}

// The context must still be current. GL ignores the name 0 in delete calls, so this also works
// after an Init that stopped early.
void GlRenderer::Shutdown() {
    for (auto& [texture, cached] : textures_) glDeleteTextures(1, &cached.id);
    textures_.clear();
    const GLuint textures[] = {atlasTexture_, whiteTexture_};
    glDeleteTextures(2, textures);
    const GLuint buffers[] = {sceneVbo_, sceneIbo_, uiVbo_, uiIbo_};
    glDeleteBuffers(4, buffers);
    const GLuint arrays[] = {sceneVao_, uiVao_};
    glDeleteVertexArrays(2, arrays);
    glDeleteProgram(sceneProgram_);
    glDeleteProgram(uiProgram_);
    sceneProgram_ = uiProgram_ = 0;
}

// The map is keyed by bare address. Dropping dead entries before the frame's lookups keeps a new
// texture allocated at an old address from finding its predecessor's GL name and apply count. The
// key is not dereferenced here; only the reference in the entry is tested.
void GlRenderer::ReleaseDestroyedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (!it->second.alive) {
            glDeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

// Gives the GL name for a texture, creating and uploading it when needed. A null texture returns
// the white texel without binding it, so callers bind the result themselves. An upload leaves the
// texture bound on the active unit.
unsigned GlRenderer::TextureOf(const Texture2D* texture) {
    if (!texture) return whiteTexture_;
    CachedTexture& cached = textures_[texture];
    if (!cached.id) {
        glGenTextures(1, &cached.id);
        cached.alive = const_cast<Texture2D*>(texture);
    }
    glBindTexture(GL_TEXTURE_2D, cached.id);
    // A new entry starts at -1, so a count of 0 or more triggers the first upload. Filter and wrap
    // are read in the same branch, so changing them on the texture takes effect with its next
    // applied pixels.
    if (cached.applyCount != texture->applyCount()) {
        cached.applyCount = texture->applyCount();
        const std::vector<Color32> pixels = texture->GetPixels32();
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     pixels.data());
        const GLint filter = texture->filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
        const GLint wrap = texture->wrapMode == TextureWrapMode::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    }
    return cached.id;
}

void GlRenderer::Draw(const FrameDrawList& frame, const GlyphAtlas& atlas, int width, int height, float sw, float sh) {
    ReleaseDestroyedTextures();
    glViewport(0, 0, width, height);
    // glClear obeys the scissor rectangle, so the test is turned off first to clear the whole
    // drawable. The camera may cover only part of it, and the rest then keeps the clear colour.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(frame.clearColor.r, frame.clearColor.g, frame.clearColor.b, 1.0f);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_BLEND);
    // Colour blends by source alpha, but alpha uses a factor of one so that an opaque picture
    // stays opaque: source 0.5 over 1 gives 0.5 + 1 * 0.5 = 1, where the colour factors would give
    // 0.75. ReadPixels returns this alpha.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glActiveTexture(GL_TEXTURE0);
    if (frame.hasCamera && !frame.sceneDraws.empty()) DrawScene(frame, width, height);
    DrawUi(frame, atlas, width, height, sw, sh);
    glBindVertexArray(0);
}

void GlRenderer::DrawScene(const FrameDrawList& frame, int width, int height) {
    // The camera's rectangle is in fractions of the drawable: x = 0.5 on a width of 1280 starts at
    // pixel 640.
    const Rect& v = frame.viewport;
    glViewport(static_cast<GLint>(v.x * width), static_cast<GLint>(v.y * height), static_cast<GLsizei>(v.width * width),
               static_cast<GLsizei>(v.height * height));
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glUseProgram(sceneProgram_);
    glBindVertexArray(sceneVao_);
    // Unlike the index buffer, the GL_ARRAY_BUFFER binding is not part of the vertex array, so it
    // must be set before glBufferData or the data would go to whichever buffer was bound last.
    glBindBuffer(GL_ARRAY_BUFFER, sceneVbo_);
    glBufferData(GL_ARRAY_BUFFER, frame.sceneVertices.size() * sizeof(SceneVertex), frame.sceneVertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, frame.sceneIndices.size() * sizeof(uint32_t), frame.sceneIndices.data(), GL_STREAM_DRAW);
    glUniformMatrix4fv(Uniform(sceneProgram_, "uViewProjection"), 1, GL_FALSE, frame.viewProjection.m);
    glUniform3f(Uniform(sceneProgram_, "uLightDirection"), frame.lightDirection.x, frame.lightDirection.y, frame.lightDirection.z);
    glUniform3f(Uniform(sceneProgram_, "uLightColor"), frame.lightColor.r, frame.lightColor.g, frame.lightColor.b);
    glUniform3f(Uniform(sceneProgram_, "uAmbient"), frame.ambient.r, frame.ambient.g, frame.ambient.b);
    glUniform1i(Uniform(sceneProgram_, "uTexture"), 0);
    const GLint model = Uniform(sceneProgram_, "uModel"), color = Uniform(sceneProgram_, "uColor"),
                uv = Uniform(sceneProgram_, "uUvTransform"), lit = Uniform(sceneProgram_, "uLit");
    for (const SceneDraw& draw : frame.sceneDraws) {
        glBindTexture(GL_TEXTURE_2D, TextureOf(draw.texture));
        glUniformMatrix4fv(model, 1, GL_FALSE, draw.model.m);
        glUniform4f(color, draw.color.r, draw.color.g, draw.color.b, draw.color.a);
        glUniform4f(uv, draw.uvOffset.x, draw.uvOffset.y, draw.uvScale.x, draw.uvScale.y);
        glUniform1i(lit, draw.lit ? 1 : 0);
        // firstIndex counts indices while GL wants bytes: index 36 starts at byte 36 * 4 = 144.
        glDrawElements(GL_TRIANGLES, draw.indexCount, GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<size_t>(draw.firstIndex) * sizeof(uint32_t)));
    }
    // The UI has a constant depth and covers the whole drawable, so both settings must be undone
    // before DrawUi.
    glDisable(GL_DEPTH_TEST);
    glViewport(0, 0, width, height);
}

void GlRenderer::DrawUi(const FrameDrawList& frame, const GlyphAtlas& atlas, int width, int height, float sw, float sh) {
    if (frame.uiBatches.empty()) return;
    // The picture is uploaded again only when glyphs were added or the atlas started over. A frame
    // without UI batches returns before this test, so a pending change is still noticed by a later
    // frame.
    if (atlasVersion_ != atlas.version()) {
        atlasVersion_ = atlas.version();
        glBindTexture(GL_TEXTURE_2D, atlasTexture_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, GlyphAtlas::kSize, GlyphAtlas::kSize, 0, GL_RED, GL_UNSIGNED_BYTE,
                     atlas.pixels().data());
    }
    glUseProgram(uiProgram_);
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    glBufferData(GL_ARRAY_BUFFER, frame.uiVertices.size() * sizeof(UiVertex), frame.uiVertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, frame.uiIndices.size() * sizeof(uint32_t), frame.uiIndices.data(), GL_STREAM_DRAW);
    glUniform2f(Uniform(uiProgram_, "uScreen"), sw, sh);
    glUniform1i(Uniform(uiProgram_, "uTexture"), 0);
    const GLint mode = Uniform(uiProgram_, "uMode");
    const float sx = static_cast<float>(width) / sw, sy = static_cast<float>(height) / sh;
    for (const UiBatch& batch : frame.uiBatches) {
        if (batch.clipped) {
            glEnable(GL_SCISSOR_TEST);
            // Converts the clip from screen units to drawable pixels, both measured from the
            // bottom left. The origin is cut to whole pixels and the size rounded: with sx = 2, x
            // = 100.25 becomes 200 and width 50.3 becomes 101.
            glScissor(static_cast<GLint>(batch.clip.x * sx), static_cast<GLint>(batch.clip.y * sy),
                      static_cast<GLsizei>(batch.clip.width * sx + 0.5f), static_cast<GLsizei>(batch.clip.height * sy + 0.5f));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, batch.fill == UiFill::Glyphs ? atlasTexture_ : TextureOf(batch.picture));
        // These values are the modes kUiFragment tests. In modes 1 and 2 a vertex with negative u
        // still shows its plain colour.
        glUniform1i(mode, batch.fill == UiFill::Glyphs ? 1 : batch.fill == UiFill::Picture ? 2 : 0);
        glDrawElements(GL_TRIANGLES, batch.indexCount, GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<size_t>(batch.firstIndex) * sizeof(uint32_t)));
    }
    // A clipped last batch would otherwise leave its rectangle in force.
    glDisable(GL_SCISSOR_TEST);
}

// Reads the current framebuffer. With a double-buffered window this has to come after Draw and
// before the swap, since the back buffer's content is undefined afterwards.
std::vector<uint8_t> GlRenderer::ReadPixels(int width, int height) const {
    std::vector<uint8_t> bottomUp(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<uint8_t> topDown(bottomUp.size());
    const size_t row = static_cast<size_t>(width) * 4;
    // GL delivers the bottom row first, so rows are copied in reverse: at height 3, output row 0
    // takes input row 2.
    for (int y = 0; y < height; ++y)
        std::copy_n(bottomUp.begin() + static_cast<size_t>(height - 1 - y) * row, row, topDown.begin() + y * row);
    return topDown;
}

}  // namespace engine::window
