#include "platform/physics/CapsuleCollider.h"

#include <btBulletCollisionCommon.h>

namespace engine {

void CapsuleCollider::set_center(Vector3 value) {
    center_ = value;
    ShapeChanged();
}

void CapsuleCollider::set_radius(float value) {
    radius_ = value;
    ShapeChanged();
}

void CapsuleCollider::set_height(float value) {
    height_ = value;
    ShapeChanged();
}

void CapsuleCollider::set_direction(int value) {
    direction_ = Mathf::Clamp(value, 0, 2);
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(Vector3 scale) const {
    const float along = scale[direction_];
    const float across = Mathf::Max(scale[(direction_ + 1) % 3], scale[(direction_ + 2) % 3]);
    const float radius = Mathf::Max(radius_, 0.0f) * across;
    // Bullet's height is the straight part between the caps.
    const float straight = Mathf::Max(height_ * along - 2.0f * radius, 0.0f);
    switch (direction_) {
        case 0: return std::make_unique<btCapsuleShapeX>(radius, straight);
        case 2: return std::make_unique<btCapsuleShapeZ>(radius, straight);
        default: return std::make_unique<btCapsuleShape>(radius, straight);
    }
}

}  // namespace engine
