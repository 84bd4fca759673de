#pragma once
#include "platform/physics/Collider.h"

namespace engine {

// A capsule along one local axis: 0 x, 1 y, 2 z. Height counts both caps.
class CapsuleCollider : public Collider {
public:
    Vector3 center() const { return center_; }
    void set_center(Vector3 value);
    float radius() const { return radius_; }
    void set_radius(float value);
    float height() const { return height_; }
    void set_height(float value);
    int direction() const { return direction_; }
    void set_direction(int value);

private:
    ColliderShape Shape(Vector3 scale) const override;
    Vector3 ShapeOffset() const override { return center_; }

    Vector3 center_;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace engine
