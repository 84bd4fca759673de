/*
 * Meets a screen point with a rectangle's plane and gives the hit in the rectangle's local space.
 * The containment test feeds that local point to the rectangle's own rect, so rotation and scale
 * are already undone when it compares.
 */
#include "platform/ui/RectTransformUtility.h"

#include <cmath>

#include "platform/ui/RectTransform.h"

namespace engine {

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, const Vector2& screenPoint,
                                                              Vector2& localPoint) {
    localPoint = Vector2::zero();
    if (!rect) return false;
    const Vector3 normal = rect->rotation() * Vector3::forward();
    const Vector3 direction = Vector3::forward();
    const float facing = Vector3::Dot(direction, normal);
    if (std::fabs(facing) < 1e-6f) return false;
    const Vector3 origin(screenPoint.x, screenPoint.y, 0.0f);
    // The distance may be negative: a plane at z = -5 facing the ray gives -5, so rectangles on
    // either side of z = 0 are hit.
    const float distance = Vector3::Dot(rect->position() - origin, normal) / facing;
    const Vector3 local = rect->InverseTransformPoint(origin + direction * distance);
    localPoint = Vector2(local.x, local.y);
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, const Vector2& screenPoint) {
    Vector2 local;
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, local) && rect->rect().Contains(local);
}

Vector2 RectTransformUtility::ScreenCenter(const RectTransform* rect) {
    const auto corners = rect->GetWorldCorners();
    // Opposite corners average to the centre wherever the pivot lies.
    const Vector3 center = (corners[0] + corners[2]) * 0.5f;
    return Vector2(center.x, center.y);
}

}  // namespace engine
