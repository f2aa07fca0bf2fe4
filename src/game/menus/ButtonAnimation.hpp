#pragma once
// A pressable button of the menus with its own click event: a click of the button on its
// object raises onClick, to which popups add and from which they remove their handlers.

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Event.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/ui/controls/Button.hpp"

namespace SKV {

class ButtonAnimation : public Platform::Behaviour {
 public:
  Platform::Event<>& onClick() noexcept { return m_onClick; }
  Platform::UI::Button* button() const noexcept { return m_button.Get(); }

 protected:
  void Awake() override {
    m_button = GetComponent<Platform::UI::Button>();
    if (Platform::UI::Button* b = m_button.Get()) {
      const Platform::Ref<ButtonAnimation> self(this);
      b->onClick().Add([self] {
        if (self) self->m_onClick.Invoke();
      });
    }
  }

 private:
  Platform::Event<> m_onClick;
  Platform::Ref<Platform::UI::Button> m_button;
};

}  // namespace SKV
