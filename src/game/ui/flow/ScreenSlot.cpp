/*
 * Holds at most one screen for a state, from its load to its destruction. Each Load and each
 * TakeDown raises m_loads, so a load overtaken by either no longer matches and is not wanted. The
 * caller's callback gets the element, or null when the interface is missing or a load still wanted
 * failed.
 */
#include "game/ui/flow/ScreenSlot.hpp"

#include "game/ui/flow/FlowSupport.hpp"
#include "game/ui/framework/UIElement.hpp"
#include "game/ui/manager/UIManager.hpp"

namespace SKV::UI {

void ScreenSlot::Load(const std::string& templateName, EnumValue state, Loaded loaded, bool callLoad) {
  Managers::UIManager* ui = Flow::Interface();
  if (!ui) {
    if (loaded) loaded(nullptr);
    return;
  }
  const unsigned load = ++m_loads;
  ui->AddUIElementToGroup(
      Managers::UIManager::Template(templateName), Managers::UIGroups::Screens,
      [this, load, state, loaded = std::move(loaded)](UIElement* element) {
        // A failed load for a state already left tells nobody.
        if (!element && (load != m_loads || !Flow::IsInState(state))) return;
        if (element) m_screen = element;
        if (loaded) loaded(element);
      },
      [this, load, state] { return load == m_loads && Flow::IsInState(state); }, callLoad);
}

void ScreenSlot::TakeDown(bool whenHidden) {
  ++m_loads;
  UIElement* screen = m_screen.Get();
  m_screen.Reset();
  if (!screen) return;
  // Hide may run this later, so it holds a Ref and looks the interface up again; if either is gone
  // by then, nothing is left to do.
  const auto destroy = [hidden = Platform::Ref<UIElement>(screen)] {
    if (Managers::UIManager* ui = Flow::Interface(); ui && hidden)
      ui->DestroyUIElementInGroup(hidden.Get(), Managers::UIGroups::Screens);
  };
  if (whenHidden) {
    screen->Hide(destroy);
    return;
  }
  screen->Hide();
  destroy();
}

}  // namespace SKV::UI
