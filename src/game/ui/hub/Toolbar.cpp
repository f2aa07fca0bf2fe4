/*
 * Opens the highlights popup through the UI manager when the highlights button is clicked; without
 * a button or manager nothing happens.
 */
#include "game/ui/hub/Toolbar.hpp"

#include "game/core/managers/IUIManager.hpp"
#include "game/core/root/GameManager.hpp"

namespace SKV::UI {

void Toolbar::Start() {
  if (Platform::UI::Button* button = _highlightsButton.Get()) button->onClick().Add([this] { OpenPopupHighlights(); });
}

void Toolbar::OpenPopupHighlights() {
  if (auto* ui = GameManager::Get<Managers::IUIManager>()) ui->ShowPopup(Managers::UIPopups::Highlights);
}

}  // namespace SKV::UI
