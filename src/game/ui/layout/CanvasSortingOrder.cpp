/*
 * Looks for a canvas only when none is set, then applies the order once.
 */
#include "game/ui/layout/CanvasSortingOrder.hpp"

#include "platform/engine/ui/Canvas.hpp"

namespace SKV {

void CanvasSortingOrder::Awake() {
  if (!m_canvas) m_canvas = GetComponent<Platform::UI::Canvas>();
  if (auto* canvas = m_canvas.Get()) canvas->SetSortingOrder(GetSortingOrder(m_type));
}

}  // namespace SKV
