/*
 * Turns button presses into link or unlink requests and lets the systems' callbacks decide what
 * the button shows next. A press greys the button and returns; OnLinked, OnUnlinked or one of the
 * failure callbacks brings it back. Sign-out greys it too, and a completed sign-in reads the link
 * state afresh. Setup must run before any of this, and Cleanup ends it by leaving both systems.
 */
#include "game/ui/hub/DiscordLinkingUI.hpp"

#include "game/core/managers/ILocalizationManager.hpp"
#include "game/core/root/GameManager.hpp"
#include "quillarc/root/QuillarcSdk.hpp"

namespace SKV::UI {

namespace {
using Term = LocalizationLookUp::Term;
using Quillarc::Framework::Systems::AccountLinking::IAccountLinkingSystem;
using Quillarc::Framework::Systems::Authentication::IAuthenticationSystem;
constexpr Platform::Color kGreyed{0.5f, 0.5f, 0.5f, 1.0f};
constexpr Platform::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
}  // namespace

void DiscordLinkingUI::Setup() {
  _authenticationSystem = Quillarc::QuillarcSdk::FindSystem<IAuthenticationSystem>();
  _accountLinkingSystem = Quillarc::QuillarcSdk::FindSystem<IAccountLinkingSystem>();
  if (_authenticationSystem) _authenticationSystem->AddListener(this);
  if (_accountLinkingSystem) _accountLinkingSystem->AddListener(this);
  // Fetched before the label is set, since SetLabelFromLinkState takes its text from it.
  _localizationManager = GameManager::Get<Managers::ILocalizationManager>();
  SetLabelFromLinkState();
  SetButtonInteractable(true);
}

void DiscordLinkingUI::Cleanup() {
  if (_authenticationSystem) _authenticationSystem->RemoveListener(this);
  if (_accountLinkingSystem) _accountLinkingSystem->RemoveListener(this);
  // Released only after the listener is removed from the very systems Setup joined. The empty
  // pointers then make a late button press or a second Cleanup do nothing.
  _authenticationSystem.reset();
  _accountLinkingSystem.reset();
}

void DiscordLinkingUI::OnLinkingButtonClicked() {
  // Greyed, the button waits for the linking system's answer; without one none would come.
  if (!_accountLinkingSystem) return;
  // Greyed before the request goes out: if the system answered within the call, greying afterwards
  // would undo the re-enabling and leave the button grey.
  SetButtonInteractable(false);
  if (_accountLinkingSystem->IsLinked(AccountLinkType::Discord))
    _accountLinkingSystem->UnlinkAsync(AccountLinkType::Discord);
  else
    _accountLinkingSystem->LinkAsync(AccountLinkType::Discord);
}

void DiscordLinkingUI::SetButtonInteractable(bool value) {
  if (Platform::UI::Button* button = _btnLinking.Get()) button->SetInteractable(value);
  if (Platform::UI::Image* image = _imgLinkingbutton.Get()) image->SetColor(value ? kWhite : kGreyed);
}

void DiscordLinkingUI::SetLabel(const std::string& text) {
  if (Platform::UI::Text* label = _txtLinkingButton.Get()) label->SetText(text);
}

void DiscordLinkingUI::SetLabelFromLinkState() {
  // No linking system counts as not linked, so the button offers linking.
  const bool linked = _accountLinkingSystem && _accountLinkingSystem->IsLinked(AccountLinkType::Discord);
  const Term term = linked ? Term::Skvgame_Discord_BUTTON_UNLINK_DISCORD : Term::Skvgame_Discord_BUTTON_LINK_DISCORD;
  SetLabel(_localizationManager ? _localizationManager->GetLocalizedTerm(term) : std::string());
}

void DiscordLinkingUI::OnLinked(AccountLinkType linkType) {
  if (linkType != AccountLinkType::Discord) return;
  // The label follows the event itself, not a new IsLinked query, so it does not depend on when
  // the system updates its state.
  SetLabel(_localizationManager ? _localizationManager->GetLocalizedTerm(Term::Skvgame_Discord_BUTTON_UNLINK_DISCORD) : std::string());
  SetButtonInteractable(true);
}

void DiscordLinkingUI::OnUnlinked(AccountLinkType linkType) {
  if (linkType != AccountLinkType::Discord) return;
  SetLabel(_localizationManager ? _localizationManager->GetLocalizedTerm(Term::Skvgame_Discord_BUTTON_LINK_DISCORD) : std::string());
  SetButtonInteractable(true);
}

// The label keeps the action that failed, and only the button comes back for another try.
void DiscordLinkingUI::OnLinkingFailed(AccountLinkType linkType, AccountLinkingError, std::optional<std::string>) {
  if (linkType == AccountLinkType::Discord) SetButtonInteractable(true);
}

void DiscordLinkingUI::OnUnlinkingFailed(AccountLinkType linkType, AccountLinkingError, std::optional<std::string>) {
  if (linkType == AccountLinkType::Discord) SetButtonInteractable(true);
}

void DiscordLinkingUI::OnSignInCompleted(const Quillarc::Framework::Systems::Authentication::AuthenticationResult&,
                                         Quillarc::Framework::Systems::Authentication::OperationContext) {
  // The account signed in may differ from the last one, so its link state is asked for again.
  SetLabelFromLinkState();
  SetButtonInteractable(true);
}

void DiscordLinkingUI::OnSignOutCompleted(const Quillarc::Framework::Systems::Authentication::AuthenticationResult&,
                                          Quillarc::Framework::Systems::Authentication::OperationContext) {
  // Signed out, there is no account whose state could be shown, so the label holds a placeholder
  // until a later callback replaces it.
  SetLabel("...");
  SetButtonInteractable(false);
}

}  // namespace SKV::UI
