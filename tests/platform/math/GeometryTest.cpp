/*
 * Checks rectangles, boxes, rays and planes with small shapes whose answers can be worked out by
 * hand. The rectangle and the first box are changed step by step, so each expectation depends on
 * the edits above it and the statements must keep their order. The ray checks use fixed shapes and
 * look at both the hit flag and the distance written through the reference.
 */
#include <gtest/gtest.h>

#include "platform/math/Bounds.h"
#include "platform/math/Plane.h"
#include "platform/math/Ray.h"
#include "platform/math/Rect.h"

using engine::Bounds;
using engine::Plane;
using engine::Ray;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;

TEST(GeometryTest, RectEdgesAndContainment) {
    // The arguments are x, y, width and height, so the far corner is (1 + 4, 2 + 6) = (5, 8).
    Rect r{1, 2, 4, 6};
    EXPECT_EQ(r.center(), Vector2(3, 5));
    EXPECT_EQ(r.max(), Vector2(5, 8));
    EXPECT_TRUE(r.Contains({1, 2}));    // minimum edge inside
    EXPECT_FALSE(r.Contains({5, 5}));   // maximum edge outside
    EXPECT_FALSE(r.Contains({0.9f, 5}));
    EXPECT_TRUE(r.Overlaps({4, 7, 10, 10}));
    EXPECT_FALSE(r.Overlaps({5, 2, 1, 1}));  // touching is not overlapping
    EXPECT_EQ(Rect::MinMaxRect(1, 2, 5, 8), r);
    // Normalized coordinates are clamped to 0..1: the 2 counts as 1 and lands on the top edge at
    // 8.
    EXPECT_EQ(Rect::NormalizedToPoint(r, {0.5f, 2}), Vector2(3, 8));
    EXPECT_EQ(Rect::PointToNormalized(r, {2, 0}), Vector2(0.25f, 0));

    r.set_xMin(0);  // keeps the right edge
    EXPECT_EQ(r, Rect(0, 2, 5, 6));
    r.set_yMax(10);
    EXPECT_EQ(r, Rect(0, 2, 5, 8));
    // Moving the centre keeps the 5 by 8 size, so the minimum is minus half of each.
    r.set_center({0, 0});
    EXPECT_EQ(r.min(), Vector2(-2.5f, -4));
}

TEST(GeometryTest, BoundsGrowAndMeasure) {
    // Bounds takes a centre and a full size, so this box runs from -1 to 1 on each axis.
    Bounds b{{0, 0, 0}, {2, 2, 2}};
    EXPECT_TRUE(b.Contains({1, 1, 1}));
    EXPECT_FALSE(b.Contains({1.01f, 0, 0}));
    b.Encapsulate(Vector3(3, 0, 0));
    EXPECT_EQ(b.min(), Vector3(-1, -1, -1));
    EXPECT_EQ(b.max(), Vector3(3, 1, 1));
    b.Encapsulate(Bounds({0, 5, 0}, {1, 1, 1}));
    EXPECT_EQ(b.max(), Vector3(3, 5.5f, 1));
    // Expand adds to the whole size, half on each side: x goes from -1..3 to -2..4.
    b.Expand(2);
    EXPECT_EQ(b.size(), Vector3(6, 8.5f, 4));
    // Touching counts as intersecting here, unlike Rect::Overlaps.
    EXPECT_TRUE(b.Intersects(Bounds({5, 0, 0}, {2, 2, 2})));  // faces touch
    EXPECT_FALSE(b.Intersects(Bounds({6.5f, 0, 0}, {2, 2, 2})));
    EXPECT_EQ(b.ClosestPoint({10, 0, 0}), Vector3(4, 0, 0));
    EXPECT_EQ(b.SqrDistance({10, 0, 0}), 36.0f);
    EXPECT_EQ(b.SqrDistance({0, 0, 0}), 0.0f);
}

TEST(GeometryTest, RaysAgainstBoxesAndPlanes) {
    const Bounds box{{0, 0, 10}, {2, 2, 2}};
    const struct {
        Ray ray;
        bool hit;
        float distance;
    } boxCases[] = {
        {Ray({0, 0, 0}, {0, 0, 5}), true, 9},
        {Ray({0, 0, 20}, {0, 0, 1}), false, 0},       // box behind
        {Ray({5, 0, 0}, {0, 0, 1}), false, 0},        // parallel, outside the slab
        {Ray({0, 0, 10}, {1, 0, 0}), true, -1},       // from inside
        {Ray({0, 3, 10}, {0, -1, 0}), true, 2},
    };
    for (const auto& c : boxCases) {
        // The 99 shows that a miss writes 0 instead of leaving the old value.
        float distance = 99;
        EXPECT_EQ(box.IntersectRay(c.ray, distance), c.hit);
        EXPECT_NEAR(distance, c.distance, 1e-5f);
    }

    // The normal is scaled to unit length, which keeps distances in world units: the plane is y =
    // 1, so a point at y = 4 is 3 away.
    const Plane ground{Vector3::up() * 3, Vector3(0, 1, 0)};
    EXPECT_EQ(ground.normal, Vector3::up());
    EXPECT_NEAR(ground.GetDistanceToPoint({5, 4, 5}), 3.0f, 1e-6f);
    EXPECT_TRUE(ground.GetSide({0, 2, 0}));
    EXPECT_FALSE(ground.GetSide({0, 0, 0}));
    EXPECT_EQ(ground.ClosestPointOnPlane({2, 7, 3}), Vector3(2, 1, 3));
    float enter = 0;
    EXPECT_TRUE(ground.Raycast(Ray({0, 5, 0}, {0, -1, 0}), enter));
    EXPECT_NEAR(enter, 4.0f, 1e-6f);
    // A plane behind the ray returns false but still reports the negative distance; a parallel ray
    // reports 0.
    EXPECT_FALSE(ground.Raycast(Ray({0, 5, 0}, {0, 1, 0}), enter));
    EXPECT_NEAR(enter, -4.0f, 1e-6f);
    EXPECT_FALSE(ground.Raycast(Ray({0, 5, 0}, {1, 0, 0}), enter));
    EXPECT_EQ(enter, 0.0f);

    // The order of the points sets the side the normal faces: (0, 0, 1) x (1, 0, 0) is up.
    // Swapping the last two would turn it down.
    const Plane through{{0, 0, 0}, {0, 0, 1}, {1, 0, 0}};
    EXPECT_EQ(through.normal, Vector3::up());
    EXPECT_EQ(Ray({1, 1, 1}, {0, 0, 2}).GetPoint(3), Vector3(1, 1, 4));
}
