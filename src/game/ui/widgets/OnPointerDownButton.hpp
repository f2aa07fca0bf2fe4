#pragma once
// A button that fires on press rather than on release: the primary button's press raises
// onDown and then the click, its release onUp.

#include "platform/engine/core/Event.hpp"
#include "platform/engine/ui/controls/Button.hpp"

namespace SKV {

class OnPointerDownButton : public Platform::UI::Button {
 public:
  Platform::Event<>& onDown() noexcept { return m_onDown; }
  Platform::Event<>& onUp() noexcept { return m_onUp; }

  void OnPointerDown(Platform::UI::PointerEventData& eventData) override {
    Button::OnPointerDown(eventData);
    if (eventData.button != Platform::UI::InputButton::Left) return;
    m_onDown.Invoke();
    onClick().Invoke();
  }
  void OnPointerUp(Platform::UI::PointerEventData& eventData) override {
    Button::OnPointerUp(eventData);
    if (eventData.button == Platform::UI::InputButton::Left) m_onUp.Invoke();
  }

 private:
  Platform::Event<> m_onDown;
  Platform::Event<> m_onUp;
};

}  // namespace SKV
