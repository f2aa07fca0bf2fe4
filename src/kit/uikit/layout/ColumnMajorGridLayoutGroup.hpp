#pragma once
// ColumnMajorGridLayoutGroup: a grid that fills column by column, each column top to bottom
// before the next. The fixed count gives the columns (or rows), the other follows from the
// number of children; a flexible grid is one row. The start corner mirrors the columns
// (right corners) or the rows (lower corners); the grid's start axis is not used.

#include "platform/engine/ui/layout/GridLayoutGroup.hpp"

class ColumnMajorGridLayoutGroup : public Platform::UI::GridLayoutGroup {
 public:
  // Both steps place every cell on both axes.
  void SetLayoutHorizontal() override { PlaceCells(); }
  void SetLayoutVertical() override { PlaceCells(); }

 private:
  void PlaceCells();
};
