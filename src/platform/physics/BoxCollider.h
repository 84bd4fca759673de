/*
 * Describes a box in local space. The setters announce each change, and the physics world reads
 * the result through the private Shape and ShapeOffset.
 */
#pragma once
#include "platform/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    Vector3 center() const { return center_; }
    void set_center(Vector3 value);
    Vector3 size() const { return size_; }
    void set_size(Vector3 value);

private:
    ColliderShape Shape(Vector3 scale) const override;
    Vector3 ShapeOffset() const override { return center_; }

    Vector3 center_;
    Vector3 size_ = Vector3::one();
};

}  // namespace engine
