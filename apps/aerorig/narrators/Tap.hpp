#pragma once
// A player's tap on a control, as the event system delivers one to the object under the
// finger: pointer down, pointer up, then the click, to every handler on it. The control and
// its feedback listener both hear it, so the press does what it does and sounds as it sounds.

#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/ui/events/ExecuteEvents.hpp"
#include "platform/engine/ui/events/PointerEventData.hpp"

namespace Aerorig {

inline void Tap(Platform::GameObject& control) {
  using Platform::UI::ExecuteEvents;
  Platform::UI::PointerEventData tap;
  tap.clickCount = 1;
  ExecuteEvents::Execute<Platform::UI::IPointerDownHandler>(&control, tap, ExecuteEvents::pointerDownHandler);
  ExecuteEvents::Execute<Platform::UI::IPointerUpHandler>(&control, tap, ExecuteEvents::pointerUpHandler);
  ExecuteEvents::Execute<Platform::UI::IPointerClickHandler>(&control, tap, ExecuteEvents::pointerClickHandler);
}

}  // namespace Aerorig
