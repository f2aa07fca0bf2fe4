#pragma once
// Button: raises onClick when clicked (pressed and released on it with the primary button)
// while interactable.

#include "platform/engine/core/Event.hpp"
#include "platform/engine/ui/controls/Selectable.hpp"

namespace Platform::UI {

class Button : public Selectable, public IPointerClickHandler {
 public:
  Event<>& onClick() noexcept { return m_onClick; }

  void OnPointerClick(PointerEventData& eventData) override;
  // What a click does, for code that presses the button itself.
  void Press();

 private:
  Event<> m_onClick;
};

}  // namespace Platform::UI
