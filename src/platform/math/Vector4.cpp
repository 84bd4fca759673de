/*
 * Scales a Vector4 to unit length, or returns zero when too short.
 */
#include "platform/math/Vector4.h"

namespace engine {

Vector4 Vector4::normalized() const {
    const float length = magnitude();
    return length > 1e-5f ? *this / length : zero();
}

}  // namespace engine
