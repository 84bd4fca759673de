#pragma once
// The sizes a rectangle asks of a layout, by axis (0 horizontal, 1 vertical): a layout
// element's values where it sets them, else the largest of its layout group's and graphics'.
namespace engine {

class RectTransform;

class LayoutUtility {
public:
    static float GetMinSize(const RectTransform* rect, int axis);
    static float GetPreferredSize(const RectTransform* rect, int axis);
    static float GetFlexibleSize(const RectTransform* rect, int axis);
};

}  // namespace engine
