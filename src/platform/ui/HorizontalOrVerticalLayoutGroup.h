#pragma once
// Children in one row or column, spaced apart. With child size control a child takes its
// preferred size (between its minimum and preferred when short of room) plus its share of the
// spare room by flexible size (force-expand counts as at least 1); without, it keeps its size.
#include <vector>

#include "platform/ui/LayoutGroup.h"
#include "platform/ui/LayoutUtility.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return spacing_; }
    void set_spacing(float value) { spacing_ = value; SetLayoutDirty(); }
    bool childControlWidth() const { return controlSize_[0]; }
    void set_childControlWidth(bool value) { controlSize_[0] = value; SetLayoutDirty(); }
    bool childControlHeight() const { return controlSize_[1]; }
    void set_childControlHeight(bool value) { controlSize_[1] = value; SetLayoutDirty(); }
    bool childForceExpandWidth() const { return forceExpand_[0]; }
    void set_childForceExpandWidth(bool value) { forceExpand_[0] = value; SetLayoutDirty(); }
    bool childForceExpandHeight() const { return forceExpand_[1]; }
    void set_childForceExpandHeight(bool value) { forceExpand_[1] = value; SetLayoutDirty(); }

    float minSize(int axis) const override { return Totals(axis).min; }
    float preferredSize(int axis) const override { return Totals(axis).preferred; }
    void SetLayout(int axis) override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    using Sizes = LayoutSizes;
    Sizes ChildSizes(const RectTransform* child, int axis) const;
    std::vector<Sizes> AllChildSizes(const std::vector<RectTransform*>& children, int axis) const;
    Sizes Totals(const std::vector<Sizes>& children, int axis) const;
    Sizes Totals(int axis) const { return Totals(AllChildSizes(rectChildren(), axis), axis); }
    bool AlongOtherAxis(int axis) const { return vertical_ != (axis == 1); }

    bool vertical_;
    float spacing_ = 0.0f;
    bool controlSize_[2] = {true, true};
    bool forceExpand_[2] = {true, true};
};

}  // namespace engine
