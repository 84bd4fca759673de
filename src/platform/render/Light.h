#pragma once
// Light: a light source; its culling mask says which layers it lights, its shadow type
// whether (and how) it casts shadows.
#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace engine {

enum class LightType { Spot, Directional, Point };
enum class LightShadows { None, Hard, Soft };

class Light : public Behaviour {
public:
    LightType type = LightType::Point;
    Color color = Color::white();
    float intensity = 1.0f;
    float range = 10.0f;
    float spotAngle = 30.0f;
    int cullingMask = -1;  // every layer
    LightShadows shadows = LightShadows::None;
    float shadowStrength = 1.0f;
};

}  // namespace engine
