#pragma once
// The JSON form of the engine's maths values: {"x","y"}, {"x","y","z"}, {"x","y","z","w"} and
// {"r","g","b","a"} objects.
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace engine {

ENGINE_JSON_RECORD(Vector2, x, y)
ENGINE_JSON_RECORD(Vector3, x, y, z)
ENGINE_JSON_RECORD(Quaternion, x, y, z, w)
ENGINE_JSON_RECORD(Color, r, g, b, a)

}  // namespace engine
