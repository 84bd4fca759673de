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

Matrix4x4 ViewProjection(const Camera& camera) {
    const Transform* t = camera.transform();
    // Camera space looks along +z; the projection below expects the view along -z.
    const Matrix4x4 view =
        Matrix4x4::Scale(Vector3(1.0f, 1.0f, -1.0f)) * Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one()).inverse();
    const float aspect = camera.aspect();
    const Matrix4x4 projection =
        camera.orthographic
            ? Matrix4x4::Ortho(-camera.orthographicSize * aspect, camera.orthographicSize * aspect,
                               -camera.orthographicSize, camera.orthographicSize, camera.nearClipPlane, camera.farClipPlane)
            : Matrix4x4::Perspective(camera.fieldOfView, aspect, camera.nearClipPlane, camera.farClipPlane);
    return projection * view;
}

bool SeenBy(const Renderer& renderer, const Camera& camera) {
    return renderer.isActiveAndEnabled() && (camera.cullingMask & (1 << renderer.gameObject()->layer())) != 0;
}

void AddDraw(FrameDrawList& out, const Renderer& renderer, int slot, int first, const Matrix4x4& model) {
    SceneDraw draw;
    draw.model = model;
    draw.color = Color::white();
    const std::vector<Material*> materials = renderer.sharedMaterials();
    if (!materials.empty()) {
        const Material* material = materials[std::min<size_t>(slot, materials.size() - 1)];
        if (material) {
            draw.color = material->color();
            draw.texture = dynamic_cast<const Texture2D*>(material->mainTexture());
            draw.uvOffset = material->mainTextureOffset();
            draw.uvScale = material->mainTextureScale();
        }
    }
    draw.firstIndex = first;
    draw.indexCount = static_cast<int>(out.sceneIndices.size()) - first;
    if (draw.indexCount > 0) out.sceneDraws.push_back(draw);
}

// The shapes of the object's colliders, for a renderer with nothing to draw.
void AddColliderShapes(FrameDrawList& out, const Renderer& renderer) {
    const Matrix4x4 model = renderer.transform()->localToWorldMatrix();
    for (const auto& component : renderer.gameObject()->components()) {
        const Component* c = component.get();
        int first = -1;
        if (auto* box = dynamic_cast<const BoxCollider*>(c))
            first = ShapeMesh::AppendBox(out, box->center(), box->size());
        else if (auto* sphere = dynamic_cast<const SphereCollider*>(c))
            first = ShapeMesh::AppendSphere(out, sphere->center(), sphere->radius());
        else if (auto* capsule = dynamic_cast<const CapsuleCollider*>(c))
            first = ShapeMesh::AppendCapsule(out, capsule->center(), capsule->radius(), capsule->height(), capsule->direction());
        else if (auto* wheel = dynamic_cast<const WheelCollider*>(c))
            first = ShapeMesh::AppendCylinder(out, wheel->center(), wheel->radius(), wheel->radius() * 0.6f, 0);
        if (first >= 0) AddDraw(out, renderer, 0, first, model);
    }
}

void AddMeshRenderer(FrameDrawList& out, const Renderer& renderer, const Mesh* mesh, const Camera& camera) {
    if (!SeenBy(renderer, camera)) return;
    if (!mesh || mesh->vertexCount() == 0) return AddColliderShapes(out, renderer);
    if (!renderer.IsVisibleFrom(&camera)) return;
    const Matrix4x4 model = renderer.transform()->localToWorldMatrix();
    for (int sub = 0; sub < mesh->subMeshCount(); ++sub) AddDraw(out, renderer, sub, ShapeMesh::AppendMesh(out, *mesh, sub), model);
}

void AddLine(FrameDrawList& out, const LineRenderer& line, const Camera& camera) {
    if (!SeenBy(line, camera) || line.positionCount() < 2 || !line.IsVisibleFrom(&camera)) return;
    std::vector<Vector3> points = line.GetPositions();
    if (!line.useWorldSpace)
        for (Vector3& p : points) p = line.transform()->TransformPoint(p);
    if (line.loop) points.push_back(points.front());
    const Vector3 eye = camera.transform()->position();
    const int first = static_cast<int>(out.sceneIndices.size());
    const uint32_t base = static_cast<uint32_t>(out.sceneVertices.size());
    const size_t n = points.size();
    for (size_t i = 0; i < n; ++i) {
        const Vector3 along = points[std::min(i + 1, n - 1)] - points[i > 0 ? i - 1 : 0];
        const float t = static_cast<float>(i) / static_cast<float>(n - 1);
        const Vector3 side = Vector3::Cross(along, eye - points[i]).normalized() *
                             (0.5f * (line.startWidth + (line.endWidth - line.startWidth) * t));
        const Color32 c(Color::Lerp(line.startColor, line.endColor, t));
        for (const Vector3& p : {points[i] - side, points[i] + side})
            out.sceneVertices.push_back(SceneVertex{{p.x, p.y, p.z}, {0, 1, 0}, {t, 0}, {c.r, c.g, c.b, c.a}});
        if (i + 1 < n) {
            const uint32_t a = base + 2 * static_cast<uint32_t>(i);
            out.sceneIndices.insert(out.sceneIndices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
        }
    }
    AddDraw(out, line, 0, first, Matrix4x4::identity());
    if (!out.sceneDraws.empty() && out.sceneDraws.back().firstIndex == first) out.sceneDraws.back().lit = false;
}

}  // namespace

void SceneDrawBuilder::Build(FrameDrawList& out) {
    const Camera* camera = Camera::main();
    if (!camera) return;
    out.hasCamera = true;
    out.viewport = camera->rect;
    out.viewProjection = ViewProjection(*camera);
    out.clearColor = kSky;
    for (const Light* light : Object::FindObjectsOfType<Light>())
        if (light->isActiveAndEnabled() && light->type == LightType::Directional) {
            out.lightDirection = light->transform()->forward();
            out.lightColor = light->color * light->intensity;
            break;
        }
    for (const MeshRenderer* r : Object::FindObjectsOfType<MeshRenderer>()) {
        const auto* filter = r->gameObject()->GetComponent<MeshFilter>();
        AddMeshRenderer(out, *r, filter ? filter->sharedMesh() : nullptr, *camera);
    }
    for (const SkinnedMeshRenderer* r : Object::FindObjectsOfType<SkinnedMeshRenderer>())
        AddMeshRenderer(out, *r, r->sharedMesh(), *camera);
    for (const LineRenderer* line : Object::FindObjectsOfType<LineRenderer>()) AddLine(out, *line, *camera);
}

}  // namespace engine::window
