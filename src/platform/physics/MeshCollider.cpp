/*
 * Keeps a mesh and scales it into either a convex hull or a checked triangle list. SetMesh and a
 * real change of convex report that the shape must be rebuilt.
 */
#include "platform/physics/MeshCollider.h"

namespace engine {

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles) {
    vertices_ = std::move(vertices);
    triangles_ = std::move(triangles);
    ShapeChanged();
}

void MeshCollider::set_convex(bool value) {
    if (convex_ == value) return;
    convex_ = value;
    ShapeChanged();
}

ColliderShape MeshCollider::Shape(Vector3 scale) const {
    ColliderShape shape;
    if (convex_ && vertices_.empty()) return shape;
    shape.kind = convex_ ? ColliderShape::Kind::ConvexHull : ColliderShape::Kind::TriangleMesh;
    shape.points.reserve(vertices_.size());
    for (const Vector3& v : vertices_) shape.points.push_back(Vector3::Scale(v, scale));
    if (convex_) return shape;
    const int count = static_cast<int>(vertices_.size());
    // Stepping by three with this bound ignores leftovers: seven indices give two triangles and
    // the last index is unused.
    for (size_t i = 0; i + 2 < triangles_.size(); i += 3) {
        const int a = triangles_[i], b = triangles_[i + 1], c = triangles_[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;  // a bad index drops its triangle
        shape.triangles.insert(shape.triangles.end(), {a, b, c});
    }
    // With no usable triangle left, as with an empty mesh, the shape becomes None.
    if (shape.triangles.empty()) shape.kind = ColliderShape::Kind::None;
    return shape;
}

}  // namespace engine
