/*
 * Declares static builders that each make one tween of a transform and return it by shared_ptr, so
 * that settings can be chained on it or it can be placed in a Sequence. Overloads take one number
 * in place of a vector, or a quaternion in place of Euler angles. Start values are read when the
 * tween first plays, not by these calls, so the transform may still change in between. The order
 * of the arguments differs between punches and shakes.
 */
#pragma once
// Tweens of a transform's position, rotation and scale. Each has the transform as its target:
// TweenManager::Kill(transform) stops them, and they end quietly when it is destroyed.
#include <memory>

#include "platform/core/Transform.h"
#include "platform/tween/RotationTweener.h"
#include "platform/tween/Tweener.h"
#include "platform/tween/Vibration.h"

namespace engine {

class TransformTweens {
public:
    // snapping: whole-number positions only.
    static std::shared_ptr<Tweener<Vector3>> Move(Transform* t, Vector3 end, float duration, bool snapping = false);
    // Writes one world axis and reads the others afresh at each step, so MoveX, MoveY and MoveZ
    // can run together on one transform with different durations.
    static std::shared_ptr<Tweener<float>> MoveX(Transform* t, float end, float duration, bool snapping = false);
    static std::shared_ptr<Tweener<float>> MoveY(Transform* t, float end, float duration, bool snapping = false);
    static std::shared_ptr<Tweener<float>> MoveZ(Transform* t, float end, float duration, bool snapping = false);
    static std::shared_ptr<Tweener<Vector3>> LocalMove(Transform* t, Vector3 end, float duration, bool snapping = false);
    static std::shared_ptr<Tweener<float>> LocalMoveX(Transform* t, float end, float duration, bool snapping = false);
    static std::shared_ptr<Tweener<float>> LocalMoveY(Transform* t, float end, float duration, bool snapping = false);
    static std::shared_ptr<Tweener<float>> LocalMoveZ(Transform* t, float end, float duration, bool snapping = false);

    // Local scale.
    static std::shared_ptr<Tweener<Vector3>> Scale(Transform* t, Vector3 end, float duration);
    // Uniform end: 2 means (2, 2, 2).
    static std::shared_ptr<Tweener<Vector3>> Scale(Transform* t, float end, float duration);

    // With the default Fast, an end of 360 degrees about one axis is the same rotation as 0; pass
    // FastBeyond360 for a full spin.
    static std::shared_ptr<RotationTweener> Rotate(Transform* t, Vector3 endAngles, float duration,
                                                   RotateMode mode = RotateMode::Fast);
    static std::shared_ptr<RotationTweener> LocalRotate(Transform* t, Vector3 endAngles, float duration,
                                                        RotateMode mode = RotateMode::Fast);
    // Chosen by the type of `end`; it takes no RotateMode and returns a plain Tweener, not a
    // RotationTweener.
    static std::shared_ptr<Tweener<Quaternion>> Rotate(Transform* t, Quaternion end, float duration);
    static std::shared_ptr<Tweener<Quaternion>> LocalRotate(Transform* t, Quaternion end, float duration);

    // Punches of the local position, local scale and local Euler angles.
    static std::shared_ptr<Vibration> PunchPosition(Transform* t, Vector3 punch, float duration, int vibrato = 10,
                                                    float elasticity = 1.0f, bool snapping = false);
    static std::shared_ptr<Vibration> PunchScale(Transform* t, Vector3 punch, float duration, int vibrato = 10,
                                                 float elasticity = 1.0f);
    static std::shared_ptr<Vibration> PunchRotation(Transform* t, Vector3 punch, float duration, int vibrato = 10,
                                                    float elasticity = 1.0f);

    // Shakes of the local position, local Euler angles and local scale; strength per axis.
    static std::shared_ptr<Vibration> ShakePosition(Transform* t, float duration, Vector3 strength, int vibrato = 10,
                                                    float randomness = 90.0f, bool snapping = false,
                                                    bool fadeOut = true);
    // Shakes take the duration before the strength, punches the other way round, and with two
    // floats a swap still compiles. ShakePosition(t, 0.5f) picks this overload, since the Vector3
    // one has no default strength.
    static std::shared_ptr<Vibration> ShakePosition(Transform* t, float duration, float strength = 1.0f,
                                                    int vibrato = 10, float randomness = 90.0f,
                                                    bool snapping = false, bool fadeOut = true);
    // The sixth argument is fadeOut here but snapping in ShakePosition, so the same `false` means
    // different things in the two.
    static std::shared_ptr<Vibration> ShakeRotation(Transform* t, float duration, Vector3 strength, int vibrato = 10,
                                                    float randomness = 90.0f, bool fadeOut = true);
    // The default of 90 is in degrees; for positions and scales the default is 1.
    static std::shared_ptr<Vibration> ShakeRotation(Transform* t, float duration, float strength = 90.0f,
                                                    int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);
    static std::shared_ptr<Vibration> ShakeScale(Transform* t, float duration, Vector3 strength, int vibrato = 10,
                                                 float randomness = 90.0f, bool fadeOut = true);
    static std::shared_ptr<Vibration> ShakeScale(Transform* t, float duration, float strength = 1.0f, int vibrato = 10,
                                                 float randomness = 90.0f, bool fadeOut = true);
};

}  // namespace engine
