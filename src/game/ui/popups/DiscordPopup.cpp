/*
 * Connects the linking panel to the popup's lifetime: set up after the base class loads, cleaned
 * up before the base class is freed.
 */
#include "game/ui/popups/DiscordPopup.hpp"

#include "game/ui/framework/UIElementButton.hpp"

namespace SKV::UI {

void DiscordPopup::Load() {
  UIPopupBase::Load();
  m_linking.Setup();
  if (m_linking._btnLinking) m_linking._btnLinking->OnClick = [this] { m_linking.OnLinkingButtonClicked(); };
  if (auto* close = m_btnClose.Get()) close->onClick().Add([this] { Hide(); });
}

void DiscordPopup::Free() {
  m_linking.Cleanup();
  UIPopupBase::Free();
}

}  // namespace SKV::UI
