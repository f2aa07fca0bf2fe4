#pragma once
// One screen a state puts up in the Screens group: loaded by its configuration name while the
// flow stays in the state that asked (a screen that arrives after its state was left is
// destroyed at once), and taken down when the state is left. A screen that cannot be made is
// reported to the caller as null, so the state can still clear the cover.

#include <functional>
#include <string>

#include "game/core/util/EnumValue.hpp"
#include "platform/engine/core/Ref.hpp"

namespace SKV::UI {

class UIElement;

class ScreenSlot {
 public:
  using Loaded = std::function<void(UIElement*)>;

  void Load(const std::string& templateName, EnumValue state, Loaded loaded, bool callLoad = true);
  // Hides and destroys the screen; a load still on its way is dropped. With
  // `whenHidden`, the screen goes once its hide has finished, so it can play out.
  void TakeDown(bool whenHidden = false);
  UIElement* Get() const noexcept { return m_screen.Get(); }

 private:
  Platform::Ref<UIElement> m_screen;
  unsigned m_loads = 0;
};

}  // namespace SKV::UI
