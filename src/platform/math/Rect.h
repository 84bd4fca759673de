#pragma once
#include "platform/math/Vector2.h"

namespace engine {

// An axis-aligned rectangle: corner (x, y) and size; it holds points from its minimum corner up
// to, but not including, its maximum corner.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float width_, float height_)
        : x(x_), y(y_), width(width_), height(height_) {}
    constexpr Rect(Vector2 position, Vector2 size)
        : x(position.x), y(position.y), width(size.x), height(size.y) {}

    static Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }

    Vector2 position() const { return {x, y}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 min() const { return {xMin(), yMin()}; }
    Vector2 max() const { return {xMax(), yMax()}; }

    void set_position(Vector2 value) {
        x = value.x;
        y = value.y;
    }
    void set_size(Vector2 value) {
        width = value.x;
        height = value.y;
    }
    void set_center(Vector2 value) {
        x = value.x - width * 0.5f;
        y = value.y - height * 0.5f;
    }
    // The edge setters keep the opposite edge where it is.
    void set_xMin(float value);
    void set_yMin(float value);
    void set_xMax(float value) { width = value - x; }
    void set_yMax(float value) { height = value - y; }
    void set_min(Vector2 value) {
        set_xMin(value.x);
        set_yMin(value.y);
    }
    void set_max(Vector2 value) {
        set_xMax(value.x);
        set_yMax(value.y);
    }

    bool Contains(Vector2 point) const;
    bool Overlaps(const Rect& other) const;

    // The point at normalised coordinates (0..1, clamped) inside the rectangle.
    static Vector2 NormalizedToPoint(const Rect& rectangle, Vector2 normalizedRectCoordinates);
    // Where point lies inside the rectangle, each coordinate clamped to [0, 1].
    static Vector2 PointToNormalized(const Rect& rectangle, Vector2 point);
};

inline bool operator==(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
inline bool operator!=(const Rect& a, const Rect& b) { return !(a == b); }

}  // namespace engine
