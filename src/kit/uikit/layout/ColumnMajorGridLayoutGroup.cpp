/*
 * PlaceCells works out the grid's size from the child count, finds where the block starts, then
 * sets position and size on both axes for each child.
 */
#include "kit/uikit/layout/ColumnMajorGridLayoutGroup.hpp"

#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/ui/RectTransform.hpp"

void ColumnMajorGridLayoutGroup::PlaceCells() {
  const auto& children = rectChildren();
  const int count = static_cast<int>(children.size());
  if (count == 0) return;
  int columns = count, rows = 1;
  if (constraint() == Constraint::FixedColumnCount) {
    // At least 1, since the count is a divisor. The division rounds up: 7 children in 3 columns
    // need (7 + 2) / 3 = 3 rows.
    columns = Platform::Mathf::Max(constraintCount(), 1);
    rows = (count + columns - 1) / columns;
  } else if (constraint() == Constraint::FixedRowCount) {
    rows = Platform::Mathf::Max(constraintCount(), 1);
    columns = (count + rows - 1) / rows;
  }
  const Platform::Vector2 cell = cellSize();
  const Platform::Vector2 gap = spacing();
  // The size passed includes the gaps between cells but none after the last: 3 columns of 100 with
  // a gap of 10 take 320.
  const float startX = GetStartOffset(0, static_cast<float>(columns) * cell.x + static_cast<float>(columns - 1) * gap.x);
  const float startY = GetStartOffset(1, static_cast<float>(rows) * cell.y + static_cast<float>(rows - 1) * gap.y);
  const int corner = static_cast<int>(startCorner());
  const bool mirrorColumns = corner % 2 == 1;  // upper right, lower right
  const bool mirrorRows = corner / 2 == 1;     // lower left, lower right
  for (int i = 0; i < count; ++i) {
    // With 3 rows, child 5 lands in column 1, row 2. Mirroring 3 columns then swaps column 0 with
    // 2 and leaves 1 in place.
    int column = i / rows;
    int row = i % rows;
    if (mirrorColumns) column = columns - 1 - column;
    if (mirrorRows) row = rows - 1 - row;
    Platform::UI::RectTransform& child = *children[static_cast<std::size_t>(i)];
    SetChildAlongAxis(child, 0, startX + static_cast<float>(column) * (cell.x + gap.x), cell.x);
    SetChildAlongAxis(child, 1, startY + static_cast<float>(row) * (cell.y + gap.y), cell.y);
  }
}
