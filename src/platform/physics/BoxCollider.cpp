#include "platform/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

#include "platform/physics/detail/BulletMath.h"

namespace engine {

void BoxCollider::set_center(Vector3 value) {
    center_ = value;
    ShapeChanged();
}

void BoxCollider::set_size(Vector3 value) {
    size_ = value;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(Vector3 scale) const {
    const Vector3 half = Vector3::Scale(Vector3::Max(size_, Vector3::zero()), scale) * 0.5f;
    auto shape = std::make_unique<btBoxShape>(detail::ToBt(half));
    // Bullet keeps the margin inside the box; a thin box needs a thinner one.
    shape->setMargin(std::min(0.04f, Mathf::Min({half.x, half.y, half.z})));
    return shape;
}

}  // namespace engine
