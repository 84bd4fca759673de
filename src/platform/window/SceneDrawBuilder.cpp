/*
 * Fills the frame's draw list with what one camera sees. Build picks the camera, takes the first
 * active directional light, then walks mesh renderers, skinned renderers, colliders and lines.
 * Each helper appends vertices and indices to the shared arrays and then records a draw covering
 * the indices added since it began, so a shape must be recorded before the next one is appended.
 */
#include "platform/window/SceneDrawBuilder.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/Texture2D.h"
#include "platform/window/ShapeMesh.h"

namespace engine::window {
namespace {

// The camera has no background setting; the sky behind the world is one colour.
constexpr Color kSky(0.47f, 0.62f, 0.78f, 1.0f);
constexpr Color kBareCollider(0.72f, 0.70f, 0.66f, 1.0f);

// The view is the inverse of the camera's position and rotation, built with scale one so that
// scaling the camera object does not change the picture. A point 5 units ahead comes out at z = -5
// after the flip. The matrices apply right to left: world to view, then projection.
Matrix4x4 ViewProjection(const Camera& camera) {
    const Transform* t = camera.transform();
    // Camera space looks along +z; the projection below expects the view along -z.
    const Matrix4x4 view =
        Matrix4x4::Scale(Vector3(1.0f, 1.0f, -1.0f)) * Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one()).inverse();
    const float aspect = camera.aspect();
    // orthographicSize is half the height: size 5 with aspect 2 shows -10..10 across and -5..5 up.
    const Matrix4x4 projection =
        camera.orthographic
            ? Matrix4x4::Ortho(-camera.orthographicSize * aspect, camera.orthographicSize * aspect,
                               -camera.orthographicSize, camera.orthographicSize, camera.nearClipPlane, camera.farClipPlane)
            : Matrix4x4::Perspective(camera.fieldOfView, aspect, camera.nearClipPlane, camera.farClipPlane);
    return projection * view;
}

// The culling mask has one bit per layer, so layer 3 is tested with 1 << 3 = 8.
bool SeenBy(const Renderer& renderer, const Camera& camera) {
    return renderer.isActiveAndEnabled() && (camera.cullingMask & (1 << renderer.gameObject()->layer())) != 0;
}

// Records the indices from first to the end of the array as one draw. A renderer without
// materials, or with a null one in the slot, is drawn plain white; an empty range adds nothing.
void AddDraw(FrameDrawList& out, const Renderer& renderer, int slot, int first, const Matrix4x4& model) {
    SceneDraw draw;
    draw.model = model;
    draw.color = Color::white();
    const std::vector<Material*> materials = renderer.sharedMaterials();
    if (!materials.empty()) {
        // Slots past the end use the last material: with two materials, slot 5 takes index 1.
        const Material* material = materials[std::min<size_t>(slot, materials.size() - 1)];
        if (material) {
            draw.color = material->color();
            // A main texture of another kind becomes null here, and the renderer then draws with
            // its white texel.
            draw.texture = dynamic_cast<const Texture2D*>(material->mainTexture());
            draw.uvOffset = material->mainTextureOffset();
            draw.uvScale = material->mainTextureScale();
        }
    }
    draw.firstIndex = first;
    draw.indexCount = static_cast<int>(out.sceneIndices.size()) - first;
    if (draw.indexCount > 0) out.sceneDraws.push_back(draw);
}

// The collider's shape appended in its object's space; -1 for a shape without one (a mesh).
int AppendShape(FrameDrawList& out, const Component* c) {
    if (auto* box = dynamic_cast<const BoxCollider*>(c)) return ShapeMesh::AppendBox(out, box->center(), box->size());
    if (auto* sphere = dynamic_cast<const SphereCollider*>(c))
        return ShapeMesh::AppendSphere(out, sphere->center(), sphere->radius());
    if (auto* capsule = dynamic_cast<const CapsuleCollider*>(c))
        return ShapeMesh::AppendCapsule(out, capsule->center(), capsule->radius(), capsule->height(), capsule->direction());
    if (auto* wheel = dynamic_cast<const WheelCollider*>(c))
        return ShapeMesh::AppendCylinder(out, wheel->center(), wheel->radius(), wheel->radius() * 0.6f, 0);
    return -1;
}

// The shapes of the object's colliders, for a renderer with nothing to draw.
void AddColliderShapes(FrameDrawList& out, const Renderer& renderer) {
    const Matrix4x4 model = renderer.transform()->localToWorldMatrix();
    for (const auto& component : renderer.gameObject()->components()) {
        const int first = AppendShape(out, component.get());
        if (first >= 0) AddDraw(out, renderer, 0, first, model);
    }
}

// Solid colliders of objects without a renderer (ground, walls, bodies built from colliders
// alone) show as their shapes in a plain grey; trigger zones stay unseen.
void AddBareCollider(FrameDrawList& out, const Collider& collider, const Camera& camera) {
    // Objects with a renderer are left out because AddMeshRenderer already shows their collider
    // shapes when the mesh is missing, and they would otherwise appear twice.
    if (!collider.isActiveAndEnabled() || collider.isTrigger() || collider.gameObject()->GetComponent<Renderer>()) return;
    if ((camera.cullingMask & (1 << collider.gameObject()->layer())) == 0) return;
    const int first = AppendShape(out, &collider);
    if (first < 0) return;
    SceneDraw draw;
    draw.model = collider.transform()->localToWorldMatrix();
    draw.color = kBareCollider;
    draw.firstIndex = first;
    draw.indexCount = static_cast<int>(out.sceneIndices.size()) - first;
    if (draw.indexCount > 0) out.sceneDraws.push_back(draw);
}

void AddMeshRenderer(FrameDrawList& out, const Renderer& renderer, const Mesh* mesh, const Camera& camera) {
    if (!SeenBy(renderer, camera)) return;
    // The collider shapes stand in for a missing or empty mesh. This comes before the visibility
    // test, which therefore applies only to renderers with a real mesh.
    if (!mesh || mesh->vertexCount() == 0) return AddColliderShapes(out, renderer);
    if (!renderer.IsVisibleFrom(&camera)) return;
    const Matrix4x4 model = renderer.transform()->localToWorldMatrix();
    // Each submesh becomes its own draw, with its number as the material slot.
    for (int sub = 0; sub < mesh->subMeshCount(); ++sub) AddDraw(out, renderer, sub, ShapeMesh::AppendMesh(out, *mesh, sub), model);
}

// Builds a flat ribbon that is turned towards the camera, so its vertices hold only for this
// camera position. At least two points are needed, which also keeps the division by n - 1 below
// from being by zero.
void AddLine(FrameDrawList& out, const LineRenderer& line, const Camera& camera) {
    if (!SeenBy(line, camera) || line.positionCount() < 2 || !line.IsVisibleFrom(&camera)) return;
    std::vector<Vector3> points = line.GetPositions();
    if (!line.useWorldSpace)
        for (Vector3& p : points) p = line.transform()->TransformPoint(p);
    // Repeating the first point closes the ring: three points become four, giving three segments.
    if (line.loop) points.push_back(points.front());
    const Vector3 eye = camera.transform()->position();
    const int first = static_cast<int>(out.sceneIndices.size());
    const uint32_t base = static_cast<uint32_t>(out.sceneVertices.size());
    const size_t n = points.size();
    for (size_t i = 0; i < n; ++i) {
        // The direction at a point runs from its previous to its next neighbour, which smooths the
        // joints; at the ends the point itself replaces the missing neighbour.
        const Vector3 along = points[std::min(i + 1, n - 1)] - points[i > 0 ? i - 1 : 0];
        const float t = static_cast<float>(i) / static_cast<float>(n - 1);
        // The offset is at right angles to both the line and the direction to the eye. It is half
        // the width at t: from 0.2 to 0.4, the middle gets 0.5 * 0.3 = 0.15 to either side.
        const Vector3 side = Vector3::Cross(along, eye - points[i]).normalized() *
                             (0.5f * (line.startWidth + (line.endWidth - line.startWidth) * t));
        const Color32 c(Color::Lerp(line.startColor, line.endColor, t));
        for (const Vector3& p : {points[i] - side, points[i] + side})
            out.sceneVertices.push_back(SceneVertex{{p.x, p.y, p.z}, {0, 1, 0}, {t, 0}, {c.r, c.g, c.b, c.a}});
        if (i + 1 < n) {
            // Each point adds two vertices, so with base 10, point 1 starts at 12 and its segment
            // uses 12, 13, 15 and 12, 15, 14. Vertices 14 and 15 are added by the next pass, which
            // is why the last point adds no indices.
            const uint32_t a = base + 2 * static_cast<uint32_t>(i);
            out.sceneIndices.insert(out.sceneIndices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
        }
    }
    // The points are already in world space, so the model matrix is the identity.
    AddDraw(out, line, 0, first, Matrix4x4::identity());
    // The ribbon's normals are placeholders, so lighting is turned off. AddDraw may have recorded
    // nothing, and comparing firstIndex makes sure that an earlier draw is not changed instead.
    if (!out.sceneDraws.empty() && out.sceneDraws.back().firstIndex == first) out.sceneDraws.back().lit = false;
}

// The view on the screen: the main camera's, or where no camera is tagged as main, the deepest
// enabled camera that draws to the screen (the one a stack of cameras would show on top).
const Camera* ScreenCamera() {
    if (const Camera* main = Camera::main()) return main;
    const Camera* deepest = nullptr;
    // The comparison is strict, so among cameras of equal depth the first in the list wins.
    for (const Camera* camera : Camera::allCameras())
        if (!camera->targetTexture() && (!deepest || camera->depth > deepest->depth)) deepest = camera;
    return deepest;
}

}  // namespace

// Appends to out without clearing it, so it expects a list started afresh for the frame. Without a
// camera it returns with the list untouched, and the renderer skips the scene when hasCamera is
// not set.
void SceneDrawBuilder::Build(FrameDrawList& out) {
    const Camera* camera = ScreenCamera();
    if (!camera) return;
    out.hasCamera = true;
    out.viewport = camera->rect;
    out.viewProjection = ViewProjection(*camera);
    out.clearColor = kSky;
    // With no active directional light, the light values already in out stay as they are.
    for (const Light* light : Object::FindObjectsOfType<Light>())
        if (light->isActiveAndEnabled() && light->type == LightType::Directional) {
            out.lightDirection = light->transform()->forward();
            out.lightColor = light->color * light->intensity;
            break;
        }
    for (const MeshRenderer* r : Object::FindObjectsOfType<MeshRenderer>()) {
        // An object without a mesh filter passes null, which leads to the collider shapes.
        const auto* filter = r->gameObject()->GetComponent<MeshFilter>();
        AddMeshRenderer(out, *r, filter ? filter->sharedMesh() : nullptr, *camera);
    }
    for (const SkinnedMeshRenderer* r : Object::FindObjectsOfType<SkinnedMeshRenderer>())
        AddMeshRenderer(out, *r, r->sharedMesh(), *camera);
    for (const Collider* collider : Object::FindObjectsOfType<Collider>()) AddBareCollider(out, *collider, *camera);
    for (const LineRenderer* line : Object::FindObjectsOfType<LineRenderer>()) AddLine(out, *line, *camera);
}

}  // namespace engine::window
