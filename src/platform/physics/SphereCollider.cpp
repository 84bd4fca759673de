#include "platform/physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>

namespace engine {

void SphereCollider::set_center(Vector3 value) {
    center_ = value;
    ShapeChanged();
}

void SphereCollider::set_radius(float value) {
    radius_ = value;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(Vector3 scale) const {
    const float s = Mathf::Max({scale.x, scale.y, scale.z});
    return std::make_unique<btSphereShape>(Mathf::Max(radius_, 0.0f) * s);
}

}  // namespace engine
