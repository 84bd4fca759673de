/*
 * A sphere whose centre is handed over as the shape's offset, so the shape itself carries only the
 * radius, scaled on request.
 */
#pragma once
#include "platform/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    Vector3 center() const { return center_; }
    void set_center(Vector3 value);
    float radius() const { return radius_; }
    void set_radius(float value);

private:
    ColliderShape Shape(Vector3 scale) const override;
    Vector3 ShapeOffset() const override { return center_; }

    Vector3 center_;
    float radius_ = 0.5f;
};

}  // namespace engine
