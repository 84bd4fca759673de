/*
 * Lays children out in a line along one axis and aligns them individually on the other. Each
 * child's minimum, preferred and flexible sizes are gathered first, then either summed along the
 * line or reduced to the largest across it. SetLayout uses these sums to share the available
 * length among the children, while across the line it fits each child on its own.
 */
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "platform/math/Mathf.h"
#include "platform/ui/LayoutUtility.h"

namespace engine {
namespace {

float SizeDelta(const RectTransform* rect, int axis) { return axis == 0 ? rect->sizeDelta().x : rect->sizeDelta().y; }

}  // namespace

HorizontalOrVerticalLayoutGroup::Sizes HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform* child,
                                                                                  int axis) const {
    Sizes sizes;
    // A child whose size is not controlled reports its current sizeDelta as both minimum and
    // preferred, so it cannot shrink.
    if (!controlSize_[axis])
        sizes.min = sizes.preferred = SizeDelta(child, axis);
    else
        sizes = LayoutUtility::GetSizes(child, axis);
    // Forced expansion gives at least one share of the surplus, and a larger flexible value is
    // kept.
    if (forceExpand_[axis]) sizes.flexible = std::max(sizes.flexible, 1.0f);
    return sizes;
}

std::vector<HorizontalOrVerticalLayoutGroup::Sizes> HorizontalOrVerticalLayoutGroup::AllChildSizes(
    const std::vector<RectTransform*>& children, int axis) const {
    std::vector<Sizes> sizes;
    sizes.reserve(children.size());
    for (const RectTransform* child : children) sizes.push_back(ChildSizes(child, axis));
    return sizes;
}

HorizontalOrVerticalLayoutGroup::Sizes HorizontalOrVerticalLayoutGroup::Totals(const std::vector<Sizes>& children,
                                                                              int axis) const {
    const float padding = Padding(axis);
    Sizes total{padding, padding, 0.0f};
    for (const Sizes& sizes : children) {
        if (AlongOtherAxis(axis)) {
            total.min = std::max(sizes.min + padding, total.min);
            total.preferred = std::max(sizes.preferred + padding, total.preferred);
            total.flexible = std::max(sizes.flexible, total.flexible);
        } else {
            total.min += sizes.min + spacing_;
            total.preferred += sizes.preferred + spacing_;
            total.flexible += sizes.flexible;
        }
    }
    if (!AlongOtherAxis(axis) && !children.empty()) {
        // The loop added one spacing per child, but there is one gap fewer than children: three
        // children with spacing 10 need 20, not 30.
        total.min -= spacing_;
        total.preferred -= spacing_;
    }
    // A preferred total below the minimum is raised to it, so the interpolation range in SetLayout
    // is not negative.
    total.preferred = std::max(total.min, total.preferred);
    return total;
}

void HorizontalOrVerticalLayoutGroup::SetLayout(int axis) {
    const Rect own = rectTransform()->rect();
    const float size = axis == 0 ? own.width : own.height;
    const float alignment = GetAlignmentOnAxis(axis);
    const std::vector<RectTransform*> children = rectChildren();
    const std::vector<Sizes> childSizes = AllChildSizes(children, axis);

    if (AlongOtherAxis(axis)) {
        const float inner = size - Padding(axis);
        for (size_t i = 0; i < children.size(); ++i) {
            RectTransform* child = children[i];
            const Sizes& sizes = childSizes[i];
            // With inner 200, minimum 50 and preferred 120, a child gets 120 if it is not flexible
            // and the full 200 if it is.
            const float required = Mathf::Clamp(inner, sizes.min, sizes.flexible > 0.0f ? size : sizes.preferred);
            const float start = GetStartOffset(axis, required);
            if (controlSize_[axis]) {
                SetChildAlongAxis(child, axis, start, required);
            } else {
                // The child keeps its size and is shifted inside its slot: slot 100, child 60 and
                // alignment 0.5 give an offset of 20.
                const float inCell = (required - SizeDelta(child, axis)) * alignment;
                SetChildAlongAxis(child, axis, start + inCell, SizeDelta(child, axis));
            }
        }
        return;
    }

    const Sizes total = Totals(childSizes, axis);
    float pos = static_cast<float>(axis == 0 ? padding().left : padding().top);
    float flexibleMultiplier = 0.0f;
    const float surplus = size - total.preferred;
    if (surplus > 0.0f) {
        // With no flexible child to take the surplus, the whole line is moved by the alignment
        // instead. Otherwise a surplus of 60 over a flexible total of 3 gives 20 per share, so a
        // child with flexible 2 grows by 40.
        if (total.flexible == 0.0f)
            pos = GetStartOffset(axis, total.preferred - Padding(axis));
        else
            flexibleMultiplier = surplus / total.flexible;
    }
    float minMaxLerp = 0.0f;
    // Shows how far the size lies between the two totals: 150 between 100 and 200 gives 0.5, so a
    // child ranging from 40 to 80 gets 60. Below the minimum it stays 0 and the children keep
    // their minimum sizes, running past the edge. The check avoids dividing by zero.
    if (total.min != total.preferred) minMaxLerp = Mathf::Clamp01((size - total.min) / (total.preferred - total.min));
    for (size_t i = 0; i < children.size(); ++i) {
        RectTransform* child = children[i];
        const Sizes& sizes = childSizes[i];
        const float childSize = Mathf::Lerp(sizes.min, sizes.preferred, minMaxLerp) + sizes.flexible * flexibleMultiplier;
        if (controlSize_[axis]) {
            SetChildAlongAxis(child, axis, pos, childSize);
        } else {
            const float inCell = (childSize - SizeDelta(child, axis)) * alignment;
            SetChildAlongAxis(child, axis, pos + inCell, SizeDelta(child, axis));
        }
        // Advances by the slot, not by the child's own size, so a child that keeps its size does
        // not shift the ones after it.
        pos += childSize + spacing_;
    }
}

}  // namespace engine
