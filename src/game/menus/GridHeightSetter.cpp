/*
 * Sets a grid's height every frame from the number of active children, the cell size and the width
 * available. The children counted are those of this object, while the width is read from and the
 * height written to m_rectTransform.
 */
#include "game/menus/GridHeightSetter.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Transform.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/layout/GridLayoutGroup.hpp"
#include "platform/engine/ui/layout/LayoutRebuilder.hpp"

namespace SKV {

void GridHeightSetter::Update() {
  auto* rect = m_rectTransform.Get();
  const auto* grid = m_gridLayoutGroup.Get();
  if (!rect || !grid) return;
  int active = 0;
  for (int i = 0; i < transform().childCount(); ++i)
    if (transform().GetChild(i).gameObject().activeSelf()) ++active;
  const float cellWidth = grid->cellSize().x;
  // A grid narrower than a cell still lays its children out one per row.
  const int columns = cellWidth > 0.0f ? std::max(1, static_cast<int>(std::floor(rect->rect().width / cellWidth))) : 1;
  // Division rounded up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows, and no children give
  // 0.
  const int rows = (active + columns - 1) / columns;
  // Gaps lie only between rows: 3 rows of height 100 with spacing 10 need 20 + 300 = 320. The
  // maximum keeps 0 rows from adding a negative gap.
  const float height = std::max(grid->spacing().y * static_cast<float>(rows - 1), 0.0f) + grid->cellSize().y * static_cast<float>(rows);
  rect->SetSizeDelta({rect->sizeDelta().x, height});
  // The new height must be set before the parent is rebuilt. m_lastRows starts at -1, which no
  // count equals, so the first pass rebuilds too.
  if (rows != m_lastRows)
    if (auto* parent = m_parentRectTransform.Get()) Platform::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(*parent);
  m_lastRows = rows;
}

}  // namespace SKV
