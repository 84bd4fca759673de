/*
 * Builds the triangles of simple solids, and copies those of a mesh, into the shared scene arrays
 * of a frame. A builder notes the current index and vertex counts, appends its vertices, then
 * writes indices offset by that vertex count, so shapes already in the frame stay intact. Round
 * solids are computed along y and turned by OnAxis, while the box is made face by face. Nothing is
 * cleared or kept between calls.
 */
#include "platform/window/ShapeMesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/render/Mesh.h"

namespace engine::window {
namespace {
// A full turn writes kSegments + 1 columns: the last repeats the first position but has u 1
// instead of 0, so the texture does not run backwards across the seam.
constexpr int kSegments = 16;  // around a round shape
constexpr int kRings = 8;      // from pole to pole (even)

// Puts a shape built along y onto the given axis.
Vector3 OnAxis(Vector3 v, int axis) {
    // Both turns are rotations, not mirrors. The end built at +y lands at +x here, but at -z for
    // axis 2.
    if (axis == 0) return Vector3(v.y, -v.x, v.z);
    if (axis == 2) return Vector3(v.x, v.z, -v.y);
    return v;
}

void Vertex(FrameDrawList& out, Vector3 p, Vector3 n, float u = 0.0f, float v = 0.0f) {
    out.sceneVertices.push_back(SceneVertex{{p.x, p.y, p.z}, {n.x, n.y, n.z}, {u, v}, {255, 255, 255, 255}});
}

// Must be read before a shape pushes its vertices, because the shape's indices count from here.
uint32_t Base(const FrameDrawList& out) { return static_cast<uint32_t>(out.sceneVertices.size()); }

// The corners go around the rim, so a and c lie opposite each other and the cut runs between them.
void Quad(FrameDrawList& out, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    out.sceneIndices.insert(out.sceneIndices.end(), {a, b, c, a, c, d});
}

// A sphere cut at its equator, the halves pushed apart by 2 * halfLength along y: a capsule,
// or a sphere when halfLength is 0.
int AppendRounded(FrameDrawList& out, Vector3 center, float radius, float halfLength, int axis) {
    const int first = static_cast<int>(out.sceneIndices.size());
    const uint32_t base = Base(out);
    int rows = 0;
    // The first half writes rings 0 to 4 and the second 4 to 8, so the equator appears twice, once
    // per shift. That makes 10 rows of 17 vertices.
    for (int half = 0; half < 2; ++half) {
        for (int ring = half ? kRings / 2 : 0; ring <= (half ? kRings : kRings / 2); ++ring, ++rows) {
            const float lat = std::numbers::pi_v<float> * (0.5f - static_cast<float>(ring) / kRings);
            const float shift = half ? -halfLength : halfLength;
            for (int s = 0; s <= kSegments; ++s) {
                const float lon = 2.0f * std::numbers::pi_v<float> * static_cast<float>(s) / kSegments;
                const Vector3 n(std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon));
                Vertex(out, center + OnAxis(n * radius + Vector3(0.0f, shift, 0.0f), axis), OnAxis(n, axis),
                       static_cast<float>(s) / kSegments, static_cast<float>(ring) / kRings);
            }
        }
    }
    const uint32_t stride = kSegments + 1;
    // Rows 4 and 5 are the two equators. The quads between them are a capsule's straight wall, and
    // collapse to zero height for a sphere.
    for (int r = 0; r + 1 < rows; ++r)
        for (uint32_t s = 0; s < kSegments; ++s) {
            const uint32_t a = base + r * stride + s;
            Quad(out, a, a + 1, a + 1 + stride, a + stride);
        }
    return first;
}
}  // namespace

// Gives each face four vertices of its own, 24 in all, because a corner shared by three faces
// would need three normals.
int ShapeMesh::AppendBox(FrameDrawList& out, Vector3 center, Vector3 size) {
    const int first = static_cast<int>(out.sceneIndices.size());
    const Vector3 h = size * 0.5f;
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {-1.0f, 1.0f}) {
            // The normal takes one axis and u and v the next two in turn. For size (2, 4, 6) the
            // +x face is centred at x + 1, with du (0, 2, 0) and dv (0, 0, 3).
            Vector3 n, u, v;
            (axis == 0 ? n.x : axis == 1 ? n.y : n.z) = sign;
            (axis == 0 ? u.y : axis == 1 ? u.z : u.x) = 1.0f;
            (axis == 0 ? v.z : axis == 1 ? v.x : v.y) = 1.0f;
            const uint32_t base = Base(out);
            const Vector3 c = center + Vector3::Scale(n, h);
            const Vector3 du = Vector3::Scale(u, h), dv = Vector3::Scale(v, h);
            Vertex(out, c - du - dv, n, 0, 0);
            Vertex(out, c + du - dv, n, 1, 0);
            Vertex(out, c + du + dv, n, 1, 1);
            Vertex(out, c - du + dv, n, 0, 1);
            Quad(out, base, base + 1, base + 2, base + 3);
        }
    return first;
}

int ShapeMesh::AppendSphere(FrameDrawList& out, Vector3 center, float radius) {
    return AppendRounded(out, center, radius, 0.0f, 1);
}

int ShapeMesh::AppendCapsule(FrameDrawList& out, Vector3 center, float radius, float height, int axis) {
    // Height 2 with radius 0.5 leaves 0.5 on either side of the centre. A height below the
    // diameter would go negative and push the halves through each other, so it becomes a plain
    // sphere.
    return AppendRounded(out, center, radius, std::max(0.0f, height * 0.5f - radius), axis);
}

int ShapeMesh::AppendCylinder(FrameDrawList& out, Vector3 center, float radius, float height, int axis) {
    const int first = static_cast<int>(out.sceneIndices.size());
    const float h = height * 0.5f;
    const uint32_t side = Base(out);
    // Vertices come in pairs, the +h end at even offsets and the -h end at odd ones, which is what
    // the side quads below step through.
    for (int s = 0; s <= kSegments; ++s) {
        const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(s) / kSegments;
        const Vector3 n(std::cos(a), 0.0f, std::sin(a));
        const float u = static_cast<float>(s) / kSegments;
        Vertex(out, center + OnAxis(n * radius + Vector3(0.0f, h, 0.0f), axis), OnAxis(n, axis), u, 1);
        Vertex(out, center + OnAxis(n * radius - Vector3(0.0f, h, 0.0f), axis), OnAxis(n, axis), u, 0);
    }
    for (uint32_t s = 0; s < kSegments; ++s) Quad(out, side + 2 * s, side + 2 * s + 2, side + 2 * s + 3, side + 2 * s + 1);
    // The caps repeat the rim with the flat end normal, since the side's rim vertices point
    // outwards. A fan of 16 triangles joins each rim to its hub.
    for (float sign : {1.0f, -1.0f}) {
        const Vector3 n = OnAxis(Vector3(0.0f, sign, 0.0f), axis);
        const uint32_t hub = Base(out);
        Vertex(out, center + n * h, n, 0.5f, 0.5f);
        for (int s = 0; s <= kSegments; ++s) {
            const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(s) / kSegments;
            Vertex(out, center + OnAxis(Vector3(std::cos(a) * radius, sign * h, std::sin(a) * radius), axis), n,
                   0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a));
        }
        for (uint32_t s = 0; s < kSegments; ++s) out.sceneIndices.insert(out.sceneIndices.end(), {hub, hub + 1 + s, hub + 2 + s});
    }
    return first;
}

// Copies the whole vertex set of the mesh whatever sub-mesh is asked for, so its indices need just
// the base added. Drawing two sub-meshes therefore stores the vertices twice.
int ShapeMesh::AppendMesh(FrameDrawList& out, const Mesh& mesh, int subMesh) {
    const int first = static_cast<int>(out.sceneIndices.size());
    const uint32_t base = Base(out);
    const auto& positions = mesh.vertices();
    const auto& normals = mesh.normals();
    const auto& uv = mesh.uv();
    const auto& colors = mesh.colors();
    // Positions decide the count. Where another array is shorter or empty, the vertex gets an
    // upward normal, a default texture coordinate or white.
    for (size_t i = 0; i < positions.size(); ++i) {
        const Vector3 n = i < normals.size() ? normals[i] : Vector3(0.0f, 1.0f, 0.0f);
        const Vector2 t = i < uv.size() ? uv[i] : Vector2();
        SceneVertex v{{positions[i].x, positions[i].y, positions[i].z}, {n.x, n.y, n.z}, {t.x, t.y}, {255, 255, 255, 255}};
        if (i < colors.size()) {
            const Color32 c = colors[i];
            v.color[0] = c.r, v.color[1] = c.g, v.color[2] = c.b, v.color[3] = c.a;
        }
        out.sceneVertices.push_back(v);
    }
    for (int index : mesh.GetTriangles(subMesh)) out.sceneIndices.push_back(base + static_cast<uint32_t>(index));
    return first;
}

}  // namespace engine::window
