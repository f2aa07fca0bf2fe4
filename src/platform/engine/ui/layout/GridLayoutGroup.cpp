/*
 * Lays children out in a grid of equal cells. The calculate methods report the space needed; the
 * set methods then apply it, cell sizes on the horizontal pass and positions on the vertical one.
 * The horizontal results must be applied before the vertical calculation, because a flexible grid
 * derives its row count from the current width.
 */
#include "platform/engine/ui/layout/GridLayoutGroup.hpp"

#include <climits>
#include <cmath>

#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/ui/RectTransform.hpp"

namespace Platform::UI {

namespace {
// Rounds up: 7 items in lines of 3 need 2 + 1 = 3 lines, 6 need 2. A divisor of zero or less
// returns n instead of dividing.
int CeilDiv(int n, int d) { return d > 0 ? n / d + (n % d != 0 ? 1 : 0) : n; }
}  // namespace

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  int count = static_cast<int>(rectChildren().size());
  int minColumns, preferredColumns;
  if (m_constraint == Constraint::FixedColumnCount) {
    minColumns = preferredColumns = m_constraintCount;
  } else if (m_constraint == Constraint::FixedRowCount) {
    minColumns = preferredColumns = CeilDiv(count, m_constraintCount);
  } else {
    minColumns = 1;
    // Ten children give ceil(3.16) = 4 columns.
    preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
  }
  float pad = static_cast<float>(padding().horizontal());
  // Each column brings one gap and the last gap is taken off again: 3 cells of 100 with spacing 10
  // need 110 * 3 - 10 = 320, plus padding.
  SetLayoutInputForAxis(
      pad + (m_cellSize.x + m_spacing.x) * static_cast<float>(minColumns) - m_spacing.x,
      pad + (m_cellSize.x + m_spacing.x) * static_cast<float>(preferredColumns) - m_spacing.x, -1.0f, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
  int count = static_cast<int>(rectChildren().size());
  int minRows;
  if (m_constraint == Constraint::FixedColumnCount) {
    minRows = CeilDiv(count, m_constraintCount);
  } else if (m_constraint == Constraint::FixedRowCount) {
    minRows = m_constraintCount;
  } else {
    float width = rectTransform().rect().width;
    // Adding one spacing makes up for the last column having no gap after it: 320 wide gives 330 /
    // 110 = 3. The 0.001 keeps rounding error from flooring an exact fit to one column fewer.
    int columns = Mathf::Max(
        1, Mathf::FloorToInt((width - static_cast<float>(padding().horizontal()) + m_spacing.x + 0.001f) /
                             (m_cellSize.x + m_spacing.x)));
    minRows = CeilDiv(count, columns);
  }
  float space = static_cast<float>(padding().vertical()) +
                (m_cellSize.y + m_spacing.y) * static_cast<float>(minRows) - m_spacing.y;
  SetLayoutInputForAxis(space, space, -1.0f, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
  const auto& children = rectChildren();
  const int count = static_cast<int>(children.size());
  if (axis == 0) {
    // Positions are kept as they are here; the vertical pass sets them for both axes.
    for (RectTransform* child : children)
      child->SetAnchorsSizeAndPosition(Vector2::up, Vector2::up, m_cellSize, child->anchoredPosition());
    return;
  }
  Rect rect = rectTransform().rect();
  int columns = 1, rows = 1;
  if (m_constraint == Constraint::FixedColumnCount) {
    columns = m_constraintCount;
    if (count > columns) rows = CeilDiv(count, columns);
  } else if (m_constraint == Constraint::FixedRowCount) {
    rows = m_constraintCount;
    if (count > rows) columns = CeilDiv(count, rows);
  } else {
    // A step of zero or less cannot be divided into the width, so the count is treated as
    // unlimited and the clamp below cuts it to the number of children.
    columns = m_cellSize.x + m_spacing.x <= 0.0f
                  ? INT_MAX
                  : Mathf::Max(1, Mathf::FloorToInt((rect.width - static_cast<float>(padding().horizontal()) +
                                                     m_spacing.x + 0.001f) /
                                                    (m_cellSize.x + m_spacing.x)));
    rows = m_cellSize.y + m_spacing.y <= 0.0f
               ? INT_MAX
               : Mathf::Max(1, Mathf::FloorToInt((rect.height - static_cast<float>(padding().vertical()) +
                                                  m_spacing.y + 0.001f) /
                                                 (m_cellSize.y + m_spacing.y)));
  }
  // The corner's value packs two choices: the remainder picks right, the quotient picks lower.
  // LowerLeft is 2, so cornerX is 0 and cornerY is 1.
  int cornerX = static_cast<int>(m_startCorner) % 2;
  int cornerY = static_cast<int>(m_startCorner) / 2;
  int perMainAxis, usedColumns, usedRows;
  if (m_startAxis == Axis::Horizontal) {
    // The used counts cover occupied lines only, so alignment ignores spare ones: 5 children in 3
    // columns with room for 4 rows use 2 rows. The inner Max keeps the upper limit at 1 for an
    // empty group.
    perMainAxis = columns;
    usedColumns = Mathf::Clamp(columns, 1, Mathf::Max(count, 1));
    usedRows = Mathf::Clamp(rows, 1, Mathf::Max(CeilDiv(count, perMainAxis), 1));
  } else {
    perMainAxis = rows;
    usedRows = Mathf::Clamp(rows, 1, Mathf::Max(count, 1));
    usedColumns = Mathf::Clamp(columns, 1, Mathf::Max(CeilDiv(count, perMainAxis), 1));
  }
  Vector2 required{
      static_cast<float>(usedColumns) * m_cellSize.x + static_cast<float>(usedColumns - 1) * m_spacing.x,
      static_cast<float>(usedRows) * m_cellSize.y + static_cast<float>(usedRows - 1) * m_spacing.y};
  Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
  for (int i = 0; i < count; ++i) {
    int x, y;
    if (m_startAxis == Axis::Horizontal) {
      // With 3 per row, child 4 lands at x 1, y 1.
      x = i % perMainAxis;
      y = i / perMainAxis;
    } else {
      x = i / perMainAxis;
      y = i % perMainAxis;
    }
    // Mirrors within the used block, not the full capacity: with 3 used columns, x 0 becomes 2.
    if (cornerX == 1) x = usedColumns - 1 - x;
    if (cornerY == 1) y = usedRows - 1 - y;
    RectTransform& child = *children[static_cast<std::size_t>(i)];
    SetChildAlongAxis(child, 0, start.x + (m_cellSize.x + m_spacing.x) * static_cast<float>(x), m_cellSize.x);
    SetChildAlongAxis(child, 1, start.y + (m_cellSize.y + m_spacing.y) * static_cast<float>(y), m_cellSize.y);
  }
}

}  // namespace Platform::UI
