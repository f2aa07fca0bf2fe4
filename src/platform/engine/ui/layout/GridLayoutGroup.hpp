#pragma once
// GridLayoutGroup: children in cells of one size, filled row by row (startAxis Horizontal)
// or column by column from the start corner. The number of columns (or rows) is fixed by
// the constraint, or, when flexible, as many as fit the group's width (height). The block
// of used cells is aligned inside the padded rect. Cells set the children's size.
//
// As a layout element: min width is the fixed columns (flexible: one column), preferred
// width the fixed columns (flexible: about a square, ceil(sqrt(n))); height is the rows
// needed at the current width.

#include "platform/engine/ui/layout/LayoutGroup.hpp"

namespace Platform::UI {

class GridLayoutGroup : public LayoutGroup {
 public:
  AERORIG_NESTED_ENUM(Corner, int, (UpperLeft, 0), (UpperRight, 1), (LowerLeft, 2), (LowerRight, 3));
  AERORIG_NESTED_ENUM(Axis, int, (Horizontal, 0), (Vertical, 1));
  AERORIG_NESTED_ENUM(Constraint, int, (Flexible, 0), (FixedColumnCount, 1), (FixedRowCount, 2));

  Corner startCorner() const noexcept { return m_startCorner; }
  void SetStartCorner(Corner corner) { SetProperty(m_startCorner, corner); }
  Axis startAxis() const noexcept { return m_startAxis; }
  void SetStartAxis(Axis axis) { SetProperty(m_startAxis, axis); }
  Vector2 cellSize() const noexcept { return m_cellSize; }
  void SetCellSize(Vector2 size) { SetProperty(m_cellSize, size); }
  Vector2 spacing() const noexcept { return m_spacing; }
  void SetSpacing(Vector2 spacing) { SetProperty(m_spacing, spacing); }
  Constraint constraint() const noexcept { return m_constraint; }
  void SetConstraint(Constraint constraint) { SetProperty(m_constraint, constraint); }
  int constraintCount() const noexcept { return m_constraintCount; }
  void SetConstraintCount(int count) { SetProperty(m_constraintCount, count < 1 ? 1 : count); }

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
  void SetLayoutVertical() override { SetCellsAlongAxis(1); }

 protected:
  // Sizes on the horizontal pass; positions of both axes on the vertical one (positions
  // along x need no widths the horizontal pass could still change).
  void SetCellsAlongAxis(int axis);

 private:
  Corner m_startCorner = Corner::UpperLeft;
  Axis m_startAxis = Axis::Horizontal;
  Vector2 m_cellSize{100.0f, 100.0f};
  Vector2 m_spacing;
  Constraint m_constraint = Constraint::Flexible;
  int m_constraintCount = 2;
};

}  // namespace Platform::UI
