/*
 * Computes the grid's sizes from the child count and the constraint, then places the children in
 * equal cells. The horizontal pass of SetLayout sets widths, and the vertical pass sets heights
 * and final positions on both axes, so horizontal must run first. Flexible grids read the
 * rectangle's current width to count columns, so their height depends on a width that is already
 * settled.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine {
namespace {

float Along(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

// Rounds up so a partly filled line counts: 7 children at 3 per line give (7 + 2) / 3 = 3 lines.
int CeilDiv(int count, int per) { return (count + per - 1) / per; }

}  // namespace

float GridLayoutGroup::Extent(int axis, int cells) const {
    // Each cell brings one spacing and the last one is taken off: three cells of 100 with spacing
    // 10 and padding 20 give 20 + 330 - 10 = 340.
    return Padding(axis) + (Along(cellSize_, axis) + Along(spacing_, axis)) * static_cast<float>(cells) -
           Along(spacing_, axis);
}

int GridLayoutGroup::FittingColumns() const {
    const float step = cellSize_.x + spacing_.x;
    if (step <= 0.0f) return INT_MAX;
    const float width = rectTransform()->rect().width;
    // One spacing is added back because the last column needs none after it: width 340, padding
    // 20, cell 100 and spacing 10 give 330.001 / 110, so 3. The 0.001 keeps an exact fit from
    // rounding down to 2, and a narrow rectangle still gets one column.
    return std::max(1, static_cast<int>(std::floor((width - Padding(0) + spacing_.x + 0.001f) / step)));
}

float GridLayoutGroup::minSize(int axis) const {
    const int count = static_cast<int>(rectChildren().size());
    if (axis == 0) {
        if (constraint_ == Constraint::FixedColumnCount) return Extent(0, constraintCount_);
        if (constraint_ == Constraint::FixedRowCount) return Extent(0, CeilDiv(count, constraintCount_));
        return Extent(0, 1);
    }
    if (constraint_ == Constraint::FixedColumnCount) return Extent(1, CeilDiv(count, constraintCount_));
    if (constraint_ == Constraint::FixedRowCount) return Extent(1, constraintCount_);
    return Extent(1, CeilDiv(count, FittingColumns()));
}

float GridLayoutGroup::preferredSize(int axis) const {
    if (axis == 0 && constraint_ == Constraint::Flexible) {
        // Aims for a roughly square grid: 10 children have a root of about 3.16, so 4 columns.
        const auto count = static_cast<double>(rectChildren().size());
        return Extent(0, static_cast<int>(std::ceil(std::sqrt(count))));
    }
    return minSize(axis);
}

void GridLayoutGroup::SetLayout(int axis) {
    const std::vector<RectTransform*> children = rectChildren();
    const int count = static_cast<int>(children.size());
    if (axis == 0) {
        for (RectTransform* child : children) SetChildAlongAxis(child, 0, 0.0f, cellSize_.x);
        return;
    }
    for (RectTransform* child : children) SetChildAlongAxis(child, 1, 0.0f, cellSize_.y);
    if (count == 0) return;

    int cellsX = 1;
    int cellsY = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        cellsX = constraintCount_;
        if (count > cellsX) cellsY = CeilDiv(count, cellsX);
    } else if (constraint_ == Constraint::FixedRowCount) {
        cellsY = constraintCount_;
        if (count > cellsY) cellsX = CeilDiv(count, cellsY);
    } else {
        cellsX = FittingColumns();
        const float step = cellSize_.y + spacing_.y;
        const float height = rectTransform()->rect().height;
        cellsY = step <= 0.0f ? INT_MAX
                              : std::max(1, static_cast<int>(std::floor((height - Padding(1) + spacing_.y + 0.001f) / step)));
    }

    const bool horizontalFirst = startAxis_ == Axis::Horizontal;
    const int perMainAxis = horizontalFirst ? cellsX : cellsY;
    // Limits the block to cells in use, so alignment centres what is filled: 5 children in 3 fixed
    // columns, row by row, make a block of 3 by 2.
    const int actualX = horizontalFirst ? std::clamp(cellsX, 1, count) : std::clamp(cellsX, 1, CeilDiv(count, perMainAxis));
    const int actualY = horizontalFirst ? std::clamp(cellsY, 1, CeilDiv(count, perMainAxis)) : std::clamp(cellsY, 1, count);
    const float startX = GetStartOffset(0, actualX * cellSize_.x + (actualX - 1) * spacing_.x);
    const float startY = GetStartOffset(1, actualY * cellSize_.y + (actualY - 1) * spacing_.y);
    // Relies on the order of the Corner values: odd ones are on the right, and the last two are at
    // the bottom.
    const int cornerX = static_cast<int>(startCorner_) % 2;
    const int cornerY = static_cast<int>(startCorner_) / 2;

    for (int i = 0; i < count; ++i) {
        int x = horizontalFirst ? i % perMainAxis : i / perMainAxis;
        int y = horizontalFirst ? i / perMainAxis : i % perMainAxis;
        // Mirrors the column for a right-hand corner: in 3 columns child 3 falls in column 0 of
        // the second row and moves to column 2.
        if (cornerX == 1) x = actualX - 1 - x;
        if (cornerY == 1) y = actualY - 1 - y;
        SetChildAlongAxis(children[i], 0, startX + (cellSize_.x + spacing_.x) * static_cast<float>(x), cellSize_.x);
        SetChildAlongAxis(children[i], 1, startY + (cellSize_.y + spacing_.y) * static_cast<float>(y), cellSize_.y);
    }
}

}  // namespace engine
