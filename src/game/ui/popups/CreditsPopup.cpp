/*
 * Runs the credits as a popup that moves its own content while visible. Load wires the close
 * button to the interface manager, Show rewinds the scroll area before the base class opens the
 * popup, and Update then advances the content frame by frame.
 */
#include "game/ui/popups/CreditsPopup.hpp"

#include <utility>

#include "game/core/root/EManagers.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/menus/ScrollRectSimple.hpp"
#include "game/core/managers/IUIManager.hpp"
#include "platform/engine/input/InputDevices.hpp"

namespace SKV::UI {

void CreditsPopup::Load() {
  if (Platform::UI::Button* close = m_btnClose.Get())
    close->onClick().Add([] {
      if (auto* ui = GameManager::Get<Managers::IUIManager>())
        ui->CloseCurrentPopup({});
    });
  if (ScrollRectSimple* scroll = m_scrollRect.Get()) scroll->Refresh();
  UIPopupBase::Load();
}

void CreditsPopup::Show(Completed completed) {
  if (ScrollRectSimple* scroll = m_scrollRect.Get()) {
    scroll->ScrollToPosition(0.0f);
    scroll->Refresh();
  }
  UIPopupBase::Show(std::move(completed));
}

void CreditsPopup::Update() {
  if (!IsVisible() || !m_scrollContent) return;
  const Platform::Touchscreen* screen = Platform::Touchscreen::current();
  // Without a touchscreen the scrolling just goes on.
  if (screen && screen->touchCount() > 0) return;
  // A fixed step per frame, as the credits always scrolled.
  Platform::Transform& content = m_scrollContent->transform();
  Platform::Vector3 position = content.position();
  // Speed follows the frame rate: at the default 0.5, 60 frames move the content 30 units.
  position.y += m_scrollSpeed;
  content.SetPosition(position);
}

}  // namespace SKV::UI
