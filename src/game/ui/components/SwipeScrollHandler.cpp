/*
 * Picks a drag's route once, in OnBeginDrag, and keeps it in routeToParent so that OnDrag and
 * OnEndDrag reach the same receivers.
 */
#include "game/ui/components/SwipeScrollHandler.hpp"

#include <cmath>

namespace SKV {

using namespace Platform::UI;

void SwipeScrollHandler::OnInitializePotentialDrag(PointerEventData& eventData) {
  // The direction is not known yet, so the ancestors and this view are both prepared for the drag.
  DoForParents<IInitializePotentialDragHandler>(
      [&](IInitializePotentialDragHandler& parent) { parent.OnInitializePotentialDrag(eventData); });
  ScrollRect::OnInitializePotentialDrag(eventData);
}

void SwipeScrollHandler::OnBeginDrag(PointerEventData& eventData) {
  const float across = std::abs(eventData.delta.x), along = std::abs(eventData.delta.y);
  // In a vertical-only list, a first movement of (8, 3) goes to the ancestors, while (3, 8) or a
  // tie stays here. With both axes enabled, nothing is routed away.
  routeToParent = (!horizontal() && across > along) || (!vertical() && across < along);
  if (routeToParent)
    DoForParents<IBeginDragHandler>([&](IBeginDragHandler& parent) { parent.OnBeginDrag(eventData); });
  else
    ScrollRect::OnBeginDrag(eventData);
}

void SwipeScrollHandler::OnDrag(PointerEventData& eventData) {
  if (routeToParent)
    DoForParents<IDragHandler>([&](IDragHandler& parent) { parent.OnDrag(eventData); });
  else
    ScrollRect::OnDrag(eventData);
}

void SwipeScrollHandler::OnEndDrag(PointerEventData& eventData) {
  if (routeToParent)
    DoForParents<IEndDragHandler>([&](IEndDragHandler& parent) { parent.OnEndDrag(eventData); });
  else
    ScrollRect::OnEndDrag(eventData);
  // Cleared only after the end has been delivered, since the branch above still needs the route.
  routeToParent = false;
}

}  // namespace SKV
