/*
 * Adapts the handler interfaces to one call shape, a handler plus BaseEventData, so the dispatch
 * templates can take a plain function pointer for whichever kind they deliver. Execute filters
 * components through ShouldSend twice, once while collecting them and again just before each call,
 * because an earlier handler may have disabled or destroyed a later one.
 */
#include "platform/engine/ui/events/ExecuteEvents.hpp"

#include "platform/engine/core/Behaviour.hpp"

namespace Platform::UI {

namespace {
// The cast is unchecked: pointer, drag, drop and scroll events must be dispatched with a
// PointerEventData. Select and deselect take the base type and skip it.
PointerEventData& Pointer(BaseEventData& data) { return static_cast<PointerEventData&>(data); }
}  // namespace

bool ExecuteEvents::ShouldSend(Component& component) {
  if (component.IsDestroyPending()) return false;
  // A component that is not a Behaviour has no enabled state to ask for, so it passes.
  auto* behaviour = dynamic_cast<Behaviour*>(&component);
  return !behaviour || behaviour->isActiveAndEnabled();
}

void ExecuteEvents::pointerEnterHandler(IPointerEnterHandler& h, BaseEventData& d) { h.OnPointerEnter(Pointer(d)); }
void ExecuteEvents::pointerExitHandler(IPointerExitHandler& h, BaseEventData& d) { h.OnPointerExit(Pointer(d)); }
void ExecuteEvents::pointerDownHandler(IPointerDownHandler& h, BaseEventData& d) { h.OnPointerDown(Pointer(d)); }
void ExecuteEvents::pointerUpHandler(IPointerUpHandler& h, BaseEventData& d) { h.OnPointerUp(Pointer(d)); }
void ExecuteEvents::pointerClickHandler(IPointerClickHandler& h, BaseEventData& d) { h.OnPointerClick(Pointer(d)); }
void ExecuteEvents::initializePotentialDrag(IInitializePotentialDragHandler& h, BaseEventData& d) {
  h.OnInitializePotentialDrag(Pointer(d));
}
void ExecuteEvents::beginDragHandler(IBeginDragHandler& h, BaseEventData& d) { h.OnBeginDrag(Pointer(d)); }
void ExecuteEvents::dragHandler(IDragHandler& h, BaseEventData& d) { h.OnDrag(Pointer(d)); }
void ExecuteEvents::endDragHandler(IEndDragHandler& h, BaseEventData& d) { h.OnEndDrag(Pointer(d)); }
void ExecuteEvents::dropHandler(IDropHandler& h, BaseEventData& d) { h.OnDrop(Pointer(d)); }
void ExecuteEvents::scrollHandler(IScrollHandler& h, BaseEventData& d) { h.OnScroll(Pointer(d)); }
void ExecuteEvents::selectHandler(ISelectHandler& h, BaseEventData& d) { h.OnSelect(d); }
void ExecuteEvents::deselectHandler(IDeselectHandler& h, BaseEventData& d) { h.OnDeselect(d); }

}  // namespace Platform::UI
