#pragma once
// MeshCollider: a triangle mesh in the object's local space. A convex one uses the hull of its
// vertices and may move with a body; a concave one is for static geometry and kinematic bodies.
#include <vector>

#include "platform/physics/Collider.h"

namespace engine {

class MeshCollider : public Collider {
public:
    // Three indices into vertices per triangle, clockwise seen from the front.
    void SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles);
    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<int>& triangles() const { return triangles_; }
    bool convex() const { return convex_; }
    void set_convex(bool value);

private:
    ColliderShape Shape(Vector3 scale) const override;
    bool IsConcave() const override { return !convex_; }

    std::vector<Vector3> vertices_;
    std::vector<int> triangles_;
    bool convex_ = false;
};

}  // namespace engine
