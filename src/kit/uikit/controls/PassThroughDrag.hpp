#pragma once
// PassThroughDrag: for an element inside a scroll view that takes drags itself (and so would
// keep them from the view): it hands the drag's begin, moves and end to the nearest scroll
// view on its object or above it, so the view scrolls as if the drag had started on its empty
// area. Outside any scroll view the drag is swallowed.

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/ui/events/EventHandlers.hpp"
#include "platform/engine/ui/events/ExecuteEvents.hpp"
#include "platform/engine/ui/controls/ScrollRect.hpp"

namespace Tessarine::UIKit {

class PassThroughDrag : public Platform::Behaviour,
                        public Platform::UI::IBeginDragHandler,
                        public Platform::UI::IDragHandler,
                        public Platform::UI::IEndDragHandler {
 public:
  void OnBeginDrag(Platform::UI::PointerEventData& eventData) override {
    ForwardEventToScrollRect<Platform::UI::IBeginDragHandler>(eventData, Platform::UI::ExecuteEvents::beginDragHandler);
  }
  void OnDrag(Platform::UI::PointerEventData& eventData) override {
    ForwardEventToScrollRect<Platform::UI::IDragHandler>(eventData, Platform::UI::ExecuteEvents::dragHandler);
  }
  void OnEndDrag(Platform::UI::PointerEventData& eventData) override {
    ForwardEventToScrollRect<Platform::UI::IEndDragHandler>(eventData, Platform::UI::ExecuteEvents::endDragHandler);
  }

 private:
  template <typename Handler>
  void ForwardEventToScrollRect(Platform::UI::PointerEventData& eventData,
                                Platform::UI::ExecuteEvents::EventFunction<Handler> forward) {
    if (Platform::UI::ScrollRect* scrollRect = GetComponentInParent<Platform::UI::ScrollRect>())
      forward(*scrollRect, eventData);
  }
};

}  // namespace Tessarine::UIKit
