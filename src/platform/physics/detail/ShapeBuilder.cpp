/*
 * Turns a collider description into a newly made Bullet shape that the caller owns. BuildShape
 * picks a helper by the description's kind, and each helper fits the given sizes to Bullet's own
 * conventions for margins, capsule height and mesh storage. A triangle mesh takes its triangle
 * data along with it, so the points and indices passed in can be freed once the shape is built.
 */
#include "platform/physics/detail/ShapeBuilder.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

#include "platform/math/Mathf.h"
#include "platform/physics/detail/BulletMath.h"

namespace engine::detail {

namespace {
// A triangle mesh shape that owns its triangles.
struct OwnedTriangles {
    explicit OwnedTriangles(std::unique_ptr<btTriangleMesh> m) : mesh(std::move(m)) {}
    std::unique_ptr<btTriangleMesh> mesh;
};
// Bullet's mesh shape only points at its triangles. Listing OwnedTriangles as the first base
// constructs them before the Bullet base reads them and destroys them after it, so the order of
// the bases matters.
class OwnedMeshShape : private OwnedTriangles, public btBvhTriangleMeshShape {
public:
    explicit OwnedMeshShape(std::unique_ptr<btTriangleMesh> m)
        : OwnedTriangles(std::move(m)), btBvhTriangleMeshShape(mesh.get(), true) {}
};

std::unique_ptr<btCollisionShape> Box(const Vector3& half) {
    // Half extents (1, 0.01, 1) get a margin of 0.01, while (1, 1, 1) get the full 0.04.
    auto shape = std::make_unique<btBoxShape>(ToBt(half));
    // Bullet keeps the margin inside the box; a thin box needs a thinner one.
    shape->setMargin(std::min(0.04f, Mathf::Min({half.x, half.y, half.z})));
    return shape;
}

// Height 2 with radius 0.5 leaves a straight part of 1; height 0.8 would leave -0.2, so it becomes
// 0 and the capsule is a sphere.
std::unique_ptr<btCollisionShape> Capsule(float radius, float height, int axis) {
    // Bullet's height is the straight part between the caps.
    const float straight = Mathf::Max(height - 2.0f * radius, 0.0f);
    switch (axis) {
        case 0: return std::make_unique<btCapsuleShapeX>(radius, straight);
        case 2: return std::make_unique<btCapsuleShapeZ>(radius, straight);
        // Bullet's plain capsule stands along y, which also serves any axis other than 0 and 2.
        default: return std::make_unique<btCapsuleShape>(radius, straight);
    }
}

std::unique_ptr<btCollisionShape> Hull(const std::vector<Vector3>& points) {
    auto hull = std::make_unique<btConvexHullShape>();
    // Passing false puts off the bounding box, which is then worked out once after the last point.
    for (const Vector3& p : points) hull->addPoint(ToBt(p), false);
    hull->recalcLocalAabb();
    hull->setMargin(0.0f);
    return hull;
}

std::unique_ptr<btCollisionShape> Mesh(const std::vector<Vector3>& points, const std::vector<int>& triangles) {
    auto mesh = std::make_unique<btTriangleMesh>();
    // Leftover indices that make no whole triangle are dropped: 7 indices give 2 triangles. Each
    // index must lie within points.
    for (size_t i = 0; i + 2 < triangles.size(); i += 3)
        mesh->addTriangle(ToBt(points[static_cast<size_t>(triangles[i])]),
                          ToBt(points[static_cast<size_t>(triangles[i + 1])]),
                          ToBt(points[static_cast<size_t>(triangles[i + 2])]));
    return std::make_unique<OwnedMeshShape>(std::move(mesh));
}
}  // namespace

std::unique_ptr<btCollisionShape> BuildShape(const ColliderShape& shape) {
    switch (shape.kind) {
        case ColliderShape::Kind::Box: return Box(shape.halfExtents);
        case ColliderShape::Kind::Sphere: return std::make_unique<btSphereShape>(shape.radius);
        case ColliderShape::Kind::Capsule: return Capsule(shape.radius, shape.height, shape.axis);
        case ColliderShape::Kind::ConvexHull: return Hull(shape.points);
        case ColliderShape::Kind::TriangleMesh: return Mesh(shape.points, shape.triangles);
        case ColliderShape::Kind::None: break;
    }
    return nullptr;
}

}  // namespace engine::detail
