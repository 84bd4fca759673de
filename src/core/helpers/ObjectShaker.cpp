/*
 * Starts up to two separate tweens on the same transform, each with its own duration and strength;
 * without a target neither starts.
 */
#include "core/helpers/ObjectShaker.h"

#include "platform/tween/TransformTweens.h"

using engine::TransformTweens;

void ObjectShaker::Shake() {
    if (!TargetObject) return;
    if (ShakeRotation)
        TransformTweens::ShakeRotation(TargetObject, ShakeRotationDuration, ShakeRotationStrength, 10, 90.0f, true);
    if (ShakePosition)
        TransformTweens::ShakePosition(TargetObject, ShakePositionDuration, ShakePositionStrength, 10, 90.0f, false,
                                       true);
}
