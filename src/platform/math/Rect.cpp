/*
 * Moves a rectangle's minimum edges, tests points and other rectangles against it, and maps points
 * to and from normalised coordinates. Maximum edges are derived from corner plus size, so moving a
 * minimum edge has to rewrite the size as well.
 */
#include "platform/math/Rect.h"

namespace engine {

void Rect::set_xMin(float value) {
    // Must be read before x changes: with x = 2 and width = 3, moving the edge to 1 keeps right at
    // 5 and makes width 4.
    const float right = xMax();
    x = value;
    width = right - x;
}

void Rect::set_yMin(float value) {
    const float top = yMax();
    y = value;
    height = top - y;
}

bool Rect::Contains(Vector2 point) const {
    return point.x >= xMin() && point.x < xMax() && point.y >= yMin() && point.y < yMax();
}

bool Rect::Overlaps(const Rect& other) const {
    // The comparisons are strict, so rectangles that only share an edge do not overlap.
    return other.xMax() > xMin() && other.xMin() < xMax() && other.yMax() > yMin() &&
           other.yMin() < yMax();
}

Vector2 Rect::NormalizedToPoint(const Rect& rectangle, Vector2 normalizedRectCoordinates) {
    return {Mathf::Lerp(rectangle.xMin(), rectangle.xMax(), normalizedRectCoordinates.x),
            Mathf::Lerp(rectangle.yMin(), rectangle.yMax(), normalizedRectCoordinates.y)};
}

Vector2 Rect::PointToNormalized(const Rect& rectangle, Vector2 point) {
    return {Mathf::InverseLerp(rectangle.xMin(), rectangle.xMax(), point.x),
            Mathf::InverseLerp(rectangle.yMin(), rectangle.yMax(), point.y)};
}

}  // namespace engine
