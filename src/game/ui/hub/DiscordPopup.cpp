/*
 * Wires three optional buttons to closing the popup, the account-linking widget and the community
 * URL. Load adds the click handlers and sets the widget up; Free cleans the widget up and clears
 * the handlers, so the two belong together. Show and Hide switch the buttons first and then pass
 * the completion callback on to the base class.
 */
#include "game/ui/hub/DiscordPopup.hpp"

#include <utility>

#include "game/core/managers/IUIManager.hpp"
#include "game/core/root/GameManager.hpp"
#include "platform/engine/core/Application.hpp"
#include "platform/engine/core/GameObject.hpp"

namespace SKV::UI {

// Null both when no script is set and when the component does not implement IDiscordLinkingUI, so
// callers test the result before using it.
IDiscordLinkingUI* DiscordPopup::Linking() const { return dynamic_cast<IDiscordLinkingUI*>(_linkingScript.Get()); }

void DiscordPopup::Load() {
  UIPopupBase::Load();
  if (Platform::UI::Button* close = _btnClose.Get()) close->onClick().Add([this] { Close(); });
  if (Platform::UI::Button* linking = _btnLinking.Get())
    linking->onClick().Add([this] {
      if (IDiscordLinkingUI* widget = Linking()) widget->OnLinkingButtonClicked();
    });
  if (Platform::UI::Button* community = _btnCommunity.Get()) community->onClick().Add([this] { OpenCommunityDiscord(); });
  if (Platform::UI::Button* close = _btnClose.Get()) close->gameObject().SetActive(true);
  if (Platform::UI::Button* linking = _btnLinking.Get()) linking->gameObject().SetActive(true);
  if (IDiscordLinkingUI* widget = Linking()) widget->Setup();
}

void DiscordPopup::ShowButtons(bool shown) {
  for (const auto& button : {_btnClose, _btnLinking, _btnCommunity})
    if (Platform::UI::Button* b = button.Get()) b->gameObject().SetActive(shown);
}

void DiscordPopup::Show(Completed completed) {
  ShowButtons(true);
  UIPopupBase::Show(std::move(completed));
}

void DiscordPopup::Hide(Completed completed) {
  ShowButtons(false);
  UIPopupBase::Hide(std::move(completed));
}

void DiscordPopup::Free() {
  if (IDiscordLinkingUI* widget = Linking()) widget->Cleanup();
  // The handlers added in Load capture `this`, so they are dropped before the base class frees the
  // popup.
  for (const auto& button : {_btnClose, _btnLinking, _btnCommunity})
    if (Platform::UI::Button* b = button.Get()) b->onClick().Clear();
  UIPopupBase::Free();
}

void DiscordPopup::Close() {
  if (auto* ui = GameManager::Get<Managers::IUIManager>()) ui->CloseCurrentPopup({});
}

void DiscordPopup::OpenCommunityDiscord() { Platform::Application::OpenURL(DISCORD_URL); }

}  // namespace SKV::UI
