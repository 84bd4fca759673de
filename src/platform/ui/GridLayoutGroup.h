#pragma once
// GridLayoutGroup: children in cells of one size, filled row by row (or column by column)
// from a start corner; as many columns as fit unless a column or row count is fixed.
#include "platform/math/Vector2.h"
#include "platform/ui/LayoutGroup.h"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize() const { return cellSize_; }
    void set_cellSize(const Vector2& value) { cellSize_ = value; SetLayoutDirty(); }
    Vector2 spacing() const { return spacing_; }
    void set_spacing(const Vector2& value) { spacing_ = value; SetLayoutDirty(); }
    Corner startCorner() const { return startCorner_; }
    void set_startCorner(Corner value) { startCorner_ = value; SetLayoutDirty(); }
    Axis startAxis() const { return startAxis_; }
    void set_startAxis(Axis value) { startAxis_ = value; SetLayoutDirty(); }
    Constraint constraint() const { return constraint_; }
    void set_constraint(Constraint value) { constraint_ = value; SetLayoutDirty(); }
    int constraintCount() const { return constraintCount_; }
    void set_constraintCount(int value) { constraintCount_ = value < 1 ? 1 : value; SetLayoutDirty(); }

    float minSize(int axis) const override;
    float preferredSize(int axis) const override;
    void SetLayout(int axis) override;

private:
    float Extent(int axis, int cells) const;
    int FittingColumns() const;

    Vector2 cellSize_ = Vector2(100.0f, 100.0f);
    Vector2 spacing_ = Vector2(0.0f, 0.0f);
    Corner startCorner_ = Corner::UpperLeft;
    Axis startAxis_ = Axis::Horizontal;
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 2;
};

}  // namespace engine
