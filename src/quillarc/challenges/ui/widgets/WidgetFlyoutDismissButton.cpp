/*
 * Decides whether a click on the catcher was meant for the flyout. OnPointerClick raycasts at the
 * click's position, passes the click to the first hit that is a control below the input handler,
 * and raises OnFlyoutDismissed when there is none.
 */
#include "quillarc/challenges/ui/widgets/WidgetFlyoutDismissButton.hpp"

#include <vector>

#include "platform/engine/ui/controls/Selectable.hpp"
#include "platform/engine/ui/events/EventSystem.hpp"
#include "platform/engine/ui/events/ExecuteEvents.hpp"
#include "platform/engine/ui/events/PointerEventData.hpp"

namespace Quillarc::UI::Challenges {

bool WidgetFlyoutDismissButton::IsBelowInputHandler(Platform::GameObject& object) const {
  Platform::GameObject* handler = m_inputHandler.Get();
  if (!handler) return false;
  // Starts at the parent, so the handler object does not count as being below itself.
  for (Platform::Transform* parent = object.transform().parent(); parent; parent = parent->parent())
    if (&parent->gameObject() == handler) return true;
  return false;
}

void WidgetFlyoutDismissButton::OnPointerClick(Platform::UI::PointerEventData& eventData) {
  std::vector<Platform::UI::RaycastResult> hits;
  // Without an event system the list stays empty and the click dismisses.
  if (Platform::UI::EventSystem* events = Platform::UI::EventSystem::current()) events->RaycastAll(eventData, hits);
  for (const auto& hit : hits) {
    Platform::GameObject* object = hit.gameObject.Get();
    if (!object || !object->GetComponent<Platform::UI::Selectable>() || !IsBelowInputHandler(*object)) continue;
    Platform::UI::ExecuteEvents::Execute<Platform::UI::IPointerClickHandler>(object, eventData,
                                                                             Platform::UI::ExecuteEvents::pointerClickHandler);
    // The first match ends the search: one control gets the click and the flyout is not dismissed.
    return;
  }
  OnFlyoutDismissed.Invoke();
}

}  // namespace Quillarc::UI::Challenges
