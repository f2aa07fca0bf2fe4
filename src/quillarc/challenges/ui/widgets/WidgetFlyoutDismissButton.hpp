#pragma once
// A full-screen catcher behind an open option flyout: a click on a control of the flyout goes
// through to that control; a click anywhere else dismisses the flyout.

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Event.hpp"
#include "platform/engine/ui/events/EventHandlers.hpp"

namespace Quillarc::UI::Challenges {

class WidgetFlyoutDismissButton final : public Platform::Behaviour, public Platform::UI::IPointerClickHandler {
 public:
  Platform::Event<> OnFlyoutDismissed;

  Platform::GameObject* InputHandler() const { return m_inputHandler.Get(); }
  void SetInputHandler(Platform::GameObject* handler) { m_inputHandler = handler; }

  void OnPointerClick(Platform::UI::PointerEventData& eventData) override;

 private:
  bool IsBelowInputHandler(Platform::GameObject& object) const;

  Platform::Ref<Platform::GameObject> m_inputHandler;
};

}  // namespace Quillarc::UI::Challenges
