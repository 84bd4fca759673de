/*
 * Gives layout groups their shared steps: picking the children to place, turning the alignment
 * into a fraction, finding where the content starts and pinning a child to its edge.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/core/GameObject.h"
#include "platform/ui/LayoutElement.h"

namespace engine {

std::vector<RectTransform*> LayoutGroup::rectChildren() const {
    std::vector<RectTransform*> out;
    for (Transform* child : transform()->children()) {
        auto* rect = dynamic_cast<RectTransform*>(child);
        if (!rect || !rect->gameObject()->activeInHierarchy()) continue;
        bool ignored = false;
        for (const LayoutElement* element : rect->gameObject()->GetComponents<LayoutElement>())
            ignored = ignored || (element->IsActive() && element->ignoreLayout());
        if (!ignored) out.push_back(rect);
    }
    return out;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    // The anchors run row by row, three to a row: LowerCenter is 7, so 7 % 3 = 1 gives 0.5 across
    // and 7 / 3 = 2 gives 1.0 down.
    const int anchor = static_cast<int>(childAlignment_);
    return axis == 0 ? static_cast<float>(anchor % 3) * 0.5f : static_cast<float>(anchor / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float required = requiredSpaceWithoutPadding + Padding(axis);
    const float available = axis == 0 ? rectTransform()->rect().width : rectTransform()->rect().height;
    // A width of 200 with 80 of content and 10 of padding each side leaves 100, so centred content
    // starts at 10 + 50 = 60. Content too large makes this negative and, when centred, starts
    // before the padding.
    const float surplus = available - required;
    return static_cast<float>(axis == 0 ? padding_.left : padding_.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
    child->SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos, size);
}

}  // namespace engine
