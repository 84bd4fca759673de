/*
 * Turns colliders that are expected to stay put into world-space triangles and filled boxes for
 * the mesh builder. Collect filters the colliders, asks AreaOf for each one's area and hands
 * boxes, spheres and capsules to AddBox, while mesh triangles go straight to AddTriangle. Both
 * routes end in AddTriangle, which also grows the bounds the builder lays its tiles over. Vertices
 * are not shared between triangles, and areas must stay in step with triangles, one entry for
 * every three indices.
 */
#include "platform/nav/detail/NavGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/math/Matrix4x4.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshModifier.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace engine::detail {

void NavGeometry::AddTriangle(Vector3 a, Vector3 b, Vector3 c, int area) {
    const int base = static_cast<int>(vertices.size() / 3);
    for (const Vector3& v : {a, b, c}) {
        vertices.insert(vertices.end(), {v.x, v.y, v.z});
        // The very first vertex starts the bounds; growing them from zero would pull the world
        // origin in.
        if (vertices.size() == 3) {
            min = max = v;
        } else {
            min = Vector3::Min(min, v);
            max = Vector3::Max(max, v);
        }
    }
    triangles.insert(triangles.end(), {base, base + 1, base + 2});
    areas.push_back(area);
}

namespace {

// A box in the collider's local space, its faces wound so that they face outwards.
void AddBox(NavGeometry& geometry, const Matrix4x4& toWorld, Vector3 center, Vector3 size, int area) {
    const Vector3 h = size * 0.5f;
    std::array<Vector3, 8> c;
    // Bit 0 of the index picks the x side, bit 1 y and bit 2 z, so corner 5 is +x, -y, +z.
    for (int i = 0; i < 8; ++i) {
        const Vector3 local(center.x + ((i & 1) ? h.x : -h.x), center.y + ((i & 2) ? h.y : -h.y),
                            center.z + ((i & 4) ? h.z : -h.z));
        c[static_cast<size_t>(i)] = toWorld.MultiplyPoint(local);
    }
    const Vector3 middle = toWorld.MultiplyPoint(center);
    // Upright boxes are filled; tilted ones (ramps) keep only their surfaces.
    const Vector3 up = (c[2] - c[0]).normalized();
    // 0.999 allows a lean of about 2.5 degrees. fabs lets upside-down boxes in, which is why
    // bottom and top are sorted below.
    if (std::fabs(up.y) > 0.999f) {
        NavGeometry::Solid solid;
        // The bottom face in order round it; 0, 1, 4, 5 would cross over and break the builder's
        // inside test.
        const int ring[4] = {0, 1, 5, 4};
        for (int k = 0; k < 4; ++k) {
            solid.corners[k][0] = c[static_cast<size_t>(ring[k])].x;
            solid.corners[k][1] = c[static_cast<size_t>(ring[k])].z;
        }
        solid.bottom = std::min(c[0].y, c[2].y);
        solid.top = std::max(c[0].y, c[2].y);
        geometry.solids.push_back(solid);
    }
    // Corner indices of the six faces.
    static constexpr int faces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1},
                                        {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
    for (const auto& f : faces) {
        Vector3 q[4];
        for (int k = 0; k < 4; ++k) q[k] = c[static_cast<size_t>(f[k])];
        const Vector3 outward = (q[0] + q[1] + q[2] + q[3]) * 0.25f - middle;
        // A mirroring scale reverses the winding, and the builder takes only upward normals as
        // walkable, so each face is checked against the direction away from the middle.
        const bool flip = Vector3::Dot(Vector3::Cross(q[1] - q[0], q[2] - q[0]), outward) < 0.0f;
        if (flip) {
            geometry.AddTriangle(q[0], q[2], q[1], area);
            geometry.AddTriangle(q[0], q[3], q[2], area);
        } else {
            geometry.AddTriangle(q[0], q[1], q[2], area);
            geometry.AddTriangle(q[0], q[2], q[3], area);
        }
    }
}

// The nearest enabled modifier decides alone: one that does not ignore shields the collider from
// an ignoring one further up. Disabled ones are passed over.
int AreaOf(const Collider& collider, int defaultArea, bool& ignored) {
    for (const Transform* t = collider.transform(); t; t = t->parent()) {
        if (auto* modifier = t->gameObject()->GetComponent<NavMeshModifier>(); modifier && modifier->enabled()) {
            ignored = modifier->ignoreFromBuild;
            return modifier->area;
        }
    }
    ignored = false;
    return defaultArea;
}

}  // namespace

NavGeometry NavGeometry::Collect(int layerMask, int defaultArea) {
    NavGeometry geometry;
    for (Collider* collider : Object::FindObjectsOfType<Collider>()) {
        if (!collider->enabled() || collider->isTrigger()) continue;
        if ((layerMask & (1 << collider->gameObject()->layer())) == 0) continue;
        // A body at or above the collider can move it, while the mesh stays as built.
        if (collider->GetComponentInParent<Rigidbody>()) continue;
        bool ignored = false;
        const int area = AreaOf(*collider, defaultArea, ignored);
        if (ignored) continue;
        const Matrix4x4 toWorld = collider->transform()->localToWorldMatrix();
        if (auto* box = dynamic_cast<BoxCollider*>(collider)) {
            AddBox(geometry, toWorld, box->center(), box->size(), area);
        } else if (auto* sphere = dynamic_cast<SphereCollider*>(collider)) {
            // Round shapes block as the box around them.
            AddBox(geometry, toWorld, sphere->center(), Vector3::one() * (sphere->radius() * 2.0f), area);
        } else if (auto* capsule = dynamic_cast<CapsuleCollider*>(collider)) {
            Vector3 size = Vector3::one() * (capsule->radius() * 2.0f);
            // A height below two radii leaves a ball: radius 0.5 and height 0.6 give 1 along the
            // axis.
            size[capsule->direction()] = std::max(capsule->height(), capsule->radius() * 2.0f);
            AddBox(geometry, toWorld, capsule->center(), size, area);
        } else if (auto* mesh = dynamic_cast<MeshCollider*>(collider)) {
            const auto& v = mesh->vertices();
            const auto& t = mesh->triangles();
            // A trailing incomplete triple is dropped: 7 indices give 2 triangles.
            for (size_t i = 0; i + 2 < t.size(); i += 3) {
                const auto at = [&](int index) { return toWorld.MultiplyPoint(v[static_cast<size_t>(index)]); };
                // A triangle with an index outside the vertices is left out before at() reads
                // them.
                if (t[i] < 0 || t[i + 1] < 0 || t[i + 2] < 0) continue;
                const size_t n = v.size();
                if (static_cast<size_t>(t[i]) >= n || static_cast<size_t>(t[i + 1]) >= n ||
                    static_cast<size_t>(t[i + 2]) >= n)
                    continue;
                geometry.AddTriangle(at(t[i]), at(t[i + 1]), at(t[i + 2]), area);
            }
        }
    }
    return geometry;
}

}  // namespace engine::detail
