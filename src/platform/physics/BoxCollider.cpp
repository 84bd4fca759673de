/*
 * Keeps a box's centre and size and scales them into a shape on request.
 */
#include "platform/physics/BoxCollider.h"

namespace engine {

void BoxCollider::set_center(Vector3 value) {
    center_ = value;
    ShapeChanged();
}

void BoxCollider::set_size(Vector3 value) {
    size_ = value;
    ShapeChanged();
}

ColliderShape BoxCollider::Shape(Vector3 scale) const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Box;
    // Negative sizes count as zero: size (2, -1, 4) at scale 1 gives half extents (1, 0, 2).
    shape.halfExtents = Vector3::Scale(Vector3::Max(size_, Vector3::zero()), scale) * 0.5f;
    return shape;
}

}  // namespace engine
