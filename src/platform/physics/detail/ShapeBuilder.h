#pragma once
// Turns a collider's shape description into Bullet's shape.
#include <memory>

#include "platform/physics/ColliderShape.h"

class btCollisionShape;

namespace engine::detail {

// Null for a shape of no kind (a hull without points, a mesh without a whole triangle).
std::unique_ptr<btCollisionShape> BuildShape(const ColliderShape& shape);

}  // namespace engine::detail
