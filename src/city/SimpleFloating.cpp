/*
 * Works out each animated value from the pose stored in Awake, not from the last frame's result,
 * so errors cannot build up into drift.
 */
#include "city/SimpleFloating.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/math/Random.h"

using namespace engine;

void SimpleFloating::Awake() {
    origPos = transform()->position();
    origRot = transform()->eulerAngles();
    origScale = transform()->localScale();
    // A phase in radians, so that objects with equal speeds do not bob in step.
    startAnimOffset = Random::Range(0.0f, 540.0f);
}

void SimpleFloating::Update() {
    const float t = Time::time;
    auto wave = [&](const Vector3& speed, int a) { return std::sin(speed[a] * t + startAnimOffset); };
    Vector3 position = transform()->position(), angles = transform()->eulerAngles(),
            scale = transform()->localScale();
    for (int a = 0; a < 3; ++a) {
        if (animPos) position[a] = origPos[a] + posAmplitude[a] * wave(posSpeed, a);
        if (animRot) angles[a] = origRot[a] + rotAmplitude[a] * wave(rotSpeed, a);
        // Scale swings by a share of its start: 2 with an amplitude of 0.1 stays between 1.8 and
        // 2.2.
        if (animScale) scale[a] = origScale[a] * (1.0f + scaleAmplitude[a] * wave(scaleSpeed, a));
    }
    if (animPos) transform()->set_position(position);
    if (animRot) transform()->set_eulerAngles(angles);
    if (animScale) transform()->set_localScale(scale);
}
