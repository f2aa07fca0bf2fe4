#pragma once
// EventTrigger: a component that turns the event system's calls on its object into
// callbacks registered per event type, for code that wires handlers at run time instead
// of writing a handler class.

#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/EnumNames.hpp"
#include "platform/engine/core/Event.hpp"
#include "platform/engine/ui/events/EventHandlers.hpp"

namespace Platform::UI {

AERORIG_ENUM(EventTriggerType, int, (PointerEnter, 0), (PointerExit, 1), (PointerDown, 2), (PointerUp, 3),
             (PointerClick, 4), (Drag, 5), (Drop, 6), (Scroll, 7), (Select, 9), (Deselect, 10),
             (InitializePotentialDrag, 13), (BeginDrag, 14), (EndDrag, 15));

class EventTrigger : public Behaviour,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler,
                     public IScrollHandler,
                     public ISelectHandler,
                     public IDeselectHandler {
 public:
  struct Entry {
    EventTriggerType eventID = EventTriggerType::PointerClick;
    Event<BaseEventData&> callback;
  };

  // Entries run in the order added; several may share a type.
  Entry& AddEntry(EventTriggerType type);
  const std::vector<std::unique_ptr<Entry>>& triggers() const noexcept { return m_triggers; }

  void OnPointerEnter(PointerEventData& eventData) override { Execute(EventTriggerType::PointerEnter, eventData); }
  void OnPointerExit(PointerEventData& eventData) override { Execute(EventTriggerType::PointerExit, eventData); }
  void OnPointerDown(PointerEventData& eventData) override { Execute(EventTriggerType::PointerDown, eventData); }
  void OnPointerUp(PointerEventData& eventData) override { Execute(EventTriggerType::PointerUp, eventData); }
  void OnPointerClick(PointerEventData& eventData) override { Execute(EventTriggerType::PointerClick, eventData); }
  void OnInitializePotentialDrag(PointerEventData& eventData) override {
    Execute(EventTriggerType::InitializePotentialDrag, eventData);
  }
  void OnBeginDrag(PointerEventData& eventData) override { Execute(EventTriggerType::BeginDrag, eventData); }
  void OnDrag(PointerEventData& eventData) override { Execute(EventTriggerType::Drag, eventData); }
  void OnEndDrag(PointerEventData& eventData) override { Execute(EventTriggerType::EndDrag, eventData); }
  void OnDrop(PointerEventData& eventData) override { Execute(EventTriggerType::Drop, eventData); }
  void OnScroll(PointerEventData& eventData) override { Execute(EventTriggerType::Scroll, eventData); }
  void OnSelect(BaseEventData& eventData) override { Execute(EventTriggerType::Select, eventData); }
  void OnDeselect(BaseEventData& eventData) override { Execute(EventTriggerType::Deselect, eventData); }

 private:
  void Execute(EventTriggerType type, BaseEventData& eventData);

  // Entries are held by pointer so a callback that adds an entry cannot move the one running.
  std::vector<std::unique_ptr<Entry>> m_triggers;
};

}  // namespace Platform::UI
