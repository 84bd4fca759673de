#include "platform/physics/MeshCollider.h"

#include <btBulletCollisionCommon.h>

#include "platform/physics/detail/BulletMath.h"

namespace engine {

namespace {
// A triangle mesh shape that owns its triangles.
struct OwnedTriangles {
    explicit OwnedTriangles(std::unique_ptr<btTriangleMesh> m) : mesh(std::move(m)) {}
    std::unique_ptr<btTriangleMesh> mesh;
};
class OwnedMeshShape : private OwnedTriangles, public btBvhTriangleMeshShape {
public:
    explicit OwnedMeshShape(std::unique_ptr<btTriangleMesh> m)
        : OwnedTriangles(std::move(m)), btBvhTriangleMeshShape(mesh.get(), true) {}
};
}  // namespace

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

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(Vector3 scale) const {
    if (convex_) {
        if (vertices_.empty()) return nullptr;
        auto hull = std::make_unique<btConvexHullShape>();
        for (const Vector3& v : vertices_) hull->addPoint(detail::ToBt(Vector3::Scale(v, scale)), false);
        hull->recalcLocalAabb();
        hull->setMargin(0.0f);
        return hull;
    }
    auto mesh = std::make_unique<btTriangleMesh>();
    const int count = static_cast<int>(vertices_.size());
    for (size_t i = 0; i + 2 < triangles_.size(); i += 3) {
        const int a = triangles_[i], b = triangles_[i + 1], c = triangles_[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;  // a bad index drops its triangle
        mesh->addTriangle(detail::ToBt(Vector3::Scale(vertices_[static_cast<size_t>(a)], scale)),
                          detail::ToBt(Vector3::Scale(vertices_[static_cast<size_t>(b)], scale)),
                          detail::ToBt(Vector3::Scale(vertices_[static_cast<size_t>(c)], scale)));
    }
    if (mesh->getNumTriangles() == 0) return nullptr;
    return std::make_unique<OwnedMeshShape>(std::move(mesh));
}

}  // namespace engine
