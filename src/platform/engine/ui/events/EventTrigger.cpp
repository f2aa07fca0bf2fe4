#include "platform/engine/ui/events/EventTrigger.hpp"

#include <memory>

namespace Platform::UI {

EventTrigger::Entry& EventTrigger::AddEntry(EventTriggerType type) {
  m_triggers.push_back(std::make_unique<Entry>());
  m_triggers.back()->eventID = type;
  return *m_triggers.back();
}

void EventTrigger::Execute(EventTriggerType type, BaseEventData& eventData) {
  const std::size_t count = m_triggers.size();  // entries added by a callback wait for the next event
  for (std::size_t i = 0; i < count; ++i)
    if (m_triggers[i]->eventID == type) m_triggers[i]->callback.Invoke(eventData);
}

}  // namespace Platform::UI
