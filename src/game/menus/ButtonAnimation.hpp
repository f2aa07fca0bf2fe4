#pragma once
// The base of the menus' animated buttons: each click of the button on its object calls
// Pressed, and Clicked raises onClick, to which popups add and from which they remove their
// handlers. An animated button raises it when its animation says so; this base has no
// animation to wait for, so its Pressed raises it at once.

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Event.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/ui/controls/Button.hpp"

namespace SKV {

class ButtonAnimation : public Platform::Behaviour {
 public:
  // --- editor settings ---
  Platform::Ref<Platform::UI::Button> m_button;  // the button on the same object when not set
  bool doAfterAnimation = true;
  bool playAnimation = true;

  Platform::Event<>& onClick() noexcept { return m_onClick; }
  Platform::UI::Button* button() const noexcept { return m_button.Get(); }
  Platform::UI::Button* Button() const noexcept { return m_button.Get(); }
  bool IsAnimating() const noexcept { return animating; }

  virtual void Pressed() { Clicked(); }
  void Clicked() { m_onClick.Invoke(); }

 protected:
  void Awake() override {
    if (!m_button) m_button = GetComponent<Platform::UI::Button>();
    if (Platform::UI::Button* b = m_button.Get()) {
      const Platform::Ref<ButtonAnimation> self(this);
      b->onClick().Add([self] {
        if (self) self->Pressed();
      });
    }
  }

  bool animating = false;

 private:
  Platform::Event<> m_onClick;
};

}  // namespace SKV
