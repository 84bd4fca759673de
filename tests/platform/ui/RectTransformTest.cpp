/*
 * Checks how anchors, pivot, size and anchored position become screen corners, and how a screen
 * point is taken back into a rectangle's own space. The fixture centres one 400 x 200 parent on a
 * canvas; the tests hang children on it, change them or the parent, and compare the result with
 * pixels worked out by hand. Those pixels hold only for a 1920 x 1080 screen, whose centre is
 * (960, 540).
 */
#include "platform/math/Quaternion.h"
#include "platform/testing/EngineTest.h"
#include "platform/ui/RectTransformUtility.h"
#include "UITestScene.h"

using namespace engine;
using namespace uitest;

namespace {

class RectTransformTest : public engine::testing::EngineTest {
protected:
    RectTransformTest() {
        canvas = MakeCanvas("Canvas");
        parent = MakeRect("Parent", canvas, {400, 200});  // screen x 760 .. 1160, y 440 .. 640
    }
    // Corner 0 is the lower left one. Its world x and y are compared directly with screen pixels,
    // so one canvas unit must equal one pixel here.
    static Vector2 LowerLeft(const RectTransform* rect) {
        const Vector3 corner = rect->GetWorldCorners()[0];
        return Vector2(corner.x, corner.y);
    }
    Canvas* canvas = nullptr;
    RectTransform* parent = nullptr;
};

}  // namespace

TEST_F(RectTransformTest, AnchorsPivotAndSizePlaceTheRectangle) {
    struct Case {
        Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
        Vector2 lowerLeft, size;  // on screen
    };
    // Fourth row traced: the anchor is the parent's top right (1160, 640), the offset puts the
    // pivot at (1155, 635), and as the pivot is the child's own top right, its lower left is 50
    // less each way: (1105, 585).
    const Case cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {910, 515}, {100, 50}},
        {{0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}, {770, 460}, {100, 50}},
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {0, 0}, {770, 450}, {380, 180}},  // stretched, inset by 10
        {{1, 1}, {1, 1}, {1, 1}, {50, 50}, {-5, -5}, {1105, 585}, {50, 50}},          // hung from the top right
        {{0, 0.5f}, {1, 0.5f}, {0, 0}, {0, 30}, {0, 0}, {760, 540}, {400, 30}},       // stretched across only
    };
    for (const Case& c : cases) {
        RectTransform* rect = MakeRect("Child", parent);
        rect->set_anchorMin(c.anchorMin);
        rect->set_anchorMax(c.anchorMax);
        rect->set_pivot(c.pivot);
        rect->set_sizeDelta(c.sizeDelta);
        rect->set_anchoredPosition(c.anchoredPosition);
        EXPECT_EQ(LowerLeft(rect), c.lowerLeft) << c.lowerLeft.x << "," << c.lowerLeft.y;
        EXPECT_EQ(rect->rect().size(), c.size);
        EXPECT_EQ(rect->anchoredPosition(), c.anchoredPosition);
        Object::DestroyImmediate(rect->gameObject());
    }
}

TEST_F(RectTransformTest, ChildrenKeepTheirAnchoredPositionsWhenTheParentChanges) {
    RectTransform* corner = MakeRect("Corner", parent, {20, 20});
    corner->set_anchorMin({1, 1});
    corner->set_anchorMax({1, 1});
    corner->set_anchoredPosition({-10, -10});
    RectTransform* fill = MakeRect("Fill", parent, {0, 0});
    fill->set_anchorMin({0, 0});
    fill->set_anchorMax({1, 1});

    parent->set_sizeDelta({600, 300});  // screen x 660 .. 1260, y 390 .. 690
    EXPECT_EQ(corner->anchoredPosition(), Vector2(-10, -10));
    // The parent's top right is now (1260, 690), so the centre pivot sits at (1250, 680) and half
    // of 20 comes off each way.
    EXPECT_EQ(LowerLeft(corner), Vector2(1240, 670));
    EXPECT_EQ(fill->rect().size(), Vector2(600, 300));
    EXPECT_EQ(LowerLeft(fill), Vector2(660, 390));

    // Moving through the Transform moves the anchored position too.
    corner->set_localPosition(corner->localPosition() + Vector3(-5, 0, 0));
    EXPECT_EQ(corner->anchoredPosition(), Vector2(-15, -10));
    // Moving one offset keeps the opposite edge. The offsets were (-25, -20) and (-5, 0); the new
    // lower one gives size 95 x 100 and puts the centre pivot at (-52.5, -50), the value expected
    // after reparenting.
    corner->set_offsetMin({-100, -100});
    EXPECT_EQ(corner->rect().size(), Vector2(95, 100));
    EXPECT_EQ(corner->offsetMax(), Vector2(-5, 0));

    // Reparenting without keeping the world placement keeps the anchored position.
    RectTransform* other = MakeRect("Other", canvas, {100, 100}, {300, 0});
    corner->SetParent(other, false);
    EXPECT_EQ(corner->anchoredPosition(), Vector2(-52.5f, -50.0f));
    EXPECT_EQ(LowerLeft(corner), Vector2(960 + 300 + 50 - 52.5f - 47.5f, 540 + 50 - 50 - 50));
}

TEST_F(RectTransformTest, ScreenPointsMeetTurnedRectanglesInTheirOwnSpace) {
    RectTransform* turned = MakeRect("Turned", parent, {100, 20});
    // After a quarter turn the long local x axis points up the screen: 45 up is within the half
    // length of 50, while 45 sideways is far beyond the half height of 10.
    turned->set_localRotation(Quaternion::Euler(0, 0, 90));
    Vector2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(turned, Screen({0, 30}), local));
    EXPECT_NEAR(local.x, 30.0f, 1e-4f);
    EXPECT_NEAR(local.y, 0.0f, 1e-4f);
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(turned, Screen({0, 45})));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(turned, Screen({45, 0})));

    turned->set_localRotation(Quaternion::Euler(90, 0, 0));  // edge-on
    // The view ray runs along the rectangle's plane and never crosses it at one point, so even its
    // centre gives no local point.
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(turned, Screen({0, 0}), local));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(turned, Screen({0, 0})));
}
