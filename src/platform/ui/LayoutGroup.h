#pragma once
// LayoutGroup: places the active child rectangles of its object (those not ignoring layout)
// and tells the layout above it what size it needs. Axis 0 is horizontal, 1 vertical.
#include <vector>

#include "platform/ui/RectTransform.h"
#include "platform/ui/UIBehaviour.h"

namespace engine {

struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
};

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight
};

class LayoutGroup : public UIBehaviour {
public:
    const RectOffset& padding() const { return padding_; }
    void set_padding(const RectOffset& value) { padding_ = value; SetLayoutDirty(); }
    TextAnchor childAlignment() const { return childAlignment_; }
    void set_childAlignment(TextAnchor value) { childAlignment_ = value; SetLayoutDirty(); }

    virtual float minSize(int axis) const = 0;
    virtual float preferredSize(int axis) const = 0;
    // Places the children along one axis inside this object's rectangle.
    virtual void SetLayout(int axis) = 0;

protected:
    std::vector<RectTransform*> rectChildren() const;
    float Padding(int axis) const { return static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical()); }
    float GetAlignmentOnAxis(int axis) const;
    // Where content needing this much room (padding excluded) starts, by the alignment.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    // Anchors the child to the left or top edge and places it pos from it with the size.
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size);

private:
    RectOffset padding_;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
};

}  // namespace engine
