/*
 * Records the scroll position after each late update, and lets a nested view pass drags and wheel
 * movement to the handlers on the objects above it. The direction is tested once, when a drag
 * begins, and kept in routeToParent so that the later drag and end calls go to the same side.
 * Wheel events are tested one by one.
 */
#include "quillarc/root/widgets/ScrollRectFaster.hpp"

#include <cmath>

#include "platform/engine/core/GameObject.hpp"
#include "quillarc/root/widgets/AncestorHandlers.hpp"
#include "platform/engine/ui/events/EventHandlers.hpp"

namespace Quillarc {

namespace {

using Platform::UI::PointerEventData;

// Every handler of the kind on every object above `object`, nearest first.
}  // namespace

void ScrollRectFaster::LateUpdate() {
  ScrollRect::LateUpdate();
  editorVisibleNormalizedPosition = {horizontalNormalizedPosition(), verticalNormalizedPosition()};
}

// A tie stays here, as does any movement in a view that scrolls both ways. With vertical scrolling
// alone, (8, 3) goes to the parents and (3, 8) stays.
bool NestedScrollRectFaster::BelongsToParent(Platform::Vector2 delta) const {
  const float dx = std::fabs(delta.x), dy = std::fabs(delta.y);
  return (!horizontal() && dx > dy) || (!vertical() && dx < dy);
}

void NestedScrollRectFaster::OnInitializePotentialDrag(PointerEventData& eventData) {
  // The direction is not known yet, so both the ancestors and this view prepare for the drag.
  ForAncestorHandlers<Platform::UI::IInitializePotentialDragHandler>(
      gameObject(), [&](auto& handler) { handler.OnInitializePotentialDrag(eventData); });
  ScrollRectFaster::OnInitializePotentialDrag(eventData);
}

void NestedScrollRectFaster::OnBeginDrag(PointerEventData& eventData) {
  routeToParent = BelongsToParent(eventData.delta);
  if (routeToParent)
    ForAncestorHandlers<Platform::UI::IBeginDragHandler>(gameObject(), [&](auto& handler) { handler.OnBeginDrag(eventData); });
  else
    ScrollRectFaster::OnBeginDrag(eventData);
}

void NestedScrollRectFaster::OnDrag(PointerEventData& eventData) {
  if (routeToParent)
    ForAncestorHandlers<Platform::UI::IDragHandler>(gameObject(), [&](auto& handler) { handler.OnDrag(eventData); });
  else
    ScrollRectFaster::OnDrag(eventData);
}

void NestedScrollRectFaster::OnEndDrag(PointerEventData& eventData) {
  if (routeToParent)
    ForAncestorHandlers<Platform::UI::IEndDragHandler>(gameObject(), [&](auto& handler) { handler.OnEndDrag(eventData); });
  else
    ScrollRectFaster::OnEndDrag(eventData);
  // Cleared after the end is delivered, because the test above still needs it.
  routeToParent = false;
}

void NestedScrollRectFaster::OnScroll(PointerEventData& eventData) {
  if (BelongsToParent(eventData.scrollDelta))
    ForAncestorHandlers<Platform::UI::IScrollHandler>(gameObject(), [&](auto& handler) { handler.OnScroll(eventData); });
  else
    ScrollRectFaster::OnScroll(eventData);
}

}  // namespace Quillarc
