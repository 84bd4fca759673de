/*
 * Keeps a capsule's settings and scales them into a shape on request; the setters announce each
 * change.
 */
#include "platform/physics/CapsuleCollider.h"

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
    // Out-of-range axes are clamped because Shape uses this value to index the scale.
    direction_ = Mathf::Clamp(value, 0, 2);
    ShapeChanged();
}

ColliderShape CapsuleCollider::Shape(Vector3 scale) const {
    // The larger cross scale keeps the caps round: for axis 1, scale (2, 5, 3) gives across 3.
    const float across = Mathf::Max(scale[(direction_ + 1) % 3], scale[(direction_ + 2) % 3]);
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Capsule;
    shape.radius = Mathf::Max(radius_, 0.0f) * across;
    shape.height = height_ * scale[direction_];
    shape.axis = direction_;
    return shape;
}

}  // namespace engine
