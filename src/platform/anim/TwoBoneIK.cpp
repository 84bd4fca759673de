/*
 * Bends a two-bone limb so that its end comes as near to a goal as the bone lengths allow. The
 * upper bone turns first to place the middle joint; positions are then read again, since the lower
 * bones move with it, and the lower bone is aimed.
 */
#include "platform/anim/TwoBoneIK.h"

#include <cmath>

#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"

namespace engine {

void TwoBoneIK::Solve(Transform* upper, Transform* lower, Transform* end, Vector3 target, float weight) {
    if (!end || weight <= 0.0f) return;
    const Vector3 start = end->position();
    // The weight moves the goal, not the rotations: 0.5 aims halfway to the target.
    const Vector3 goal = Vector3::Lerp(start, target, weight);
    if (!upper || !lower) {
        end->set_position(goal);
        return;
    }
    const Vector3 a = upper->position();
    const Vector3 b = lower->position();
    const float upperLength = Vector3::Distance(a, b);
    const float lowerLength = Vector3::Distance(b, start);
    if (upperLength < 1e-5f || lowerLength < 1e-5f) return;
    Vector3 toGoal = goal - a;
    float reach = toGoal.magnitude();
    if (reach < 1e-5f) return;
    // Bones of 3 and 2 span distances from 1 to 5; the margin keeps the limb just short of fully
    // straight or folded.
    reach = Mathf::Clamp(reach, std::fabs(upperLength - lowerLength) + 1e-4f, upperLength + lowerLength - 1e-4f);
    // The bend plane: the limb's own, or any plane through the goal when it is straight.
    Vector3 bendNormal = Vector3::Cross(b - a, start - b);
    if (bendNormal.sqrMagnitude() < 1e-10f) bendNormal = Vector3::Cross(toGoal, Vector3::up());
    // Up gives no plane when the goal is straight above or below.
    if (bendNormal.sqrMagnitude() < 1e-10f) bendNormal = Vector3::Cross(toGoal, Vector3::right());
    bendNormal = bendNormal.normalized();
    // The upper bone's angle off the goal line (law of cosines).
    const float cosA = Mathf::Clamp((upperLength * upperLength + reach * reach - lowerLength * lowerLength) /
                                        (2.0f * upperLength * reach),
                                    -1.0f, 1.0f);
    // With bones 3 and 4 and reach 5, cosA is 18 / 30 = 0.6, about 53 degrees.
    const float angleA = std::acos(cosA) * Mathf::Rad2Deg;
    const Vector3 goalDir = toGoal.normalized();
    const Vector3 elbowDir = Quaternion::AngleAxis(angleA, bendNormal) * goalDir;
    const Vector3 elbow = a + elbowDir * upperLength;
    upper->set_rotation(Quaternion::FromToRotation(b - a, elbow - a) * upper->rotation());
    const Vector3 endNow = end->position();
    const Vector3 lowerNow = lower->position();
    // Aims at the clamped point, not the goal itself.
    lower->set_rotation(Quaternion::FromToRotation(endNow - lowerNow, (a + goalDir * reach) - lowerNow) *
                        lower->rotation());
}

}  // namespace engine
