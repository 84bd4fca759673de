/*
 * Keeps a sphere's centre and radius and calls ShapeChanged after either is set.
 */
#include "platform/physics/SphereCollider.h"

namespace engine {

void SphereCollider::set_center(Vector3 value) {
    center_ = value;
    ShapeChanged();
}

void SphereCollider::set_radius(float value) {
    radius_ = value;
    ShapeChanged();
}

ColliderShape SphereCollider::Shape(Vector3 scale) const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Sphere;
    // The largest scale axis wins: radius 0.5 at scale (1, 3, 2) gives 1.5.
    shape.radius = Mathf::Max(radius_, 0.0f) * Mathf::Max({scale.x, scale.y, scale.z});
    return shape;
}

}  // namespace engine
