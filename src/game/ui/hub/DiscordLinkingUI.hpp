/*
 * Declares a behaviour that is driven through IDiscordLinkingUI and called back by the
 * account-linking and sign-in systems through their listener interfaces. Setup joins both systems,
 * a press sends one request, and the callbacks settle the label and the button until Cleanup
 * leaves the systems.
 */
#pragma once
// The link/unlink button of the chat-and-voice popup: it shows whether the player's account is
// linked with the chat-and-voice service, links or unlinks it through the account-linking
// system, and follows the outcome and the player's sign-in state.

#include <memory>
#include <optional>
#include <string>

#include "game/ui/hub/DiscordPopup.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/engine/ui/controls/Button.hpp"
#include "quillarc/auth/IAccountLinkingSystem.hpp"
#include "quillarc/auth/IAuthenticationSystem.hpp"

namespace SKV::Managers {
class ILocalizationManager;
}

namespace SKV::UI {

// The object hands its own address to both systems, so Cleanup has to run before it is destroyed.
class DiscordLinkingUI final : public Platform::Behaviour,
                               public IDiscordLinkingUI,
                               public Quillarc::Framework::Systems::AccountLinking::IAccountLinkingSystemListener,
                               public Quillarc::Framework::Systems::Authentication::IAuthenticationSystemListener {
 public:
  using AccountLinkType = Quillarc::Framework::Systems::AccountLinking::AccountLinkType;
  using AccountLinkingError = Quillarc::Framework::Systems::AccountLinking::AccountLinkingError;

  // --- editor-set ---
  Platform::Ref<Platform::UI::Button> _btnLinking;
  Platform::Ref<Platform::UI::Text> _txtLinkingButton;
  Platform::Ref<Platform::UI::Image> _imgLinkingbutton;

  void Setup() override;
  void Cleanup() override;
  void OnLinkingButtonClicked() override;
  // Sets the button's state and its tint together, so the colour tells whether a press will be
  // taken.
  void SetButtonInteractable(bool value);

  // IAccountLinkingSystemListener
  void OnLinked(AccountLinkType linkType) override;
  // The error and the message are not used; the button only becomes usable again.
  void OnLinkingFailed(AccountLinkType linkType, AccountLinkingError error, std::optional<std::string> message) override;
  void OnUnlinked(AccountLinkType linkType) override;
  void OnUnlinkingFailed(AccountLinkType linkType, AccountLinkingError error, std::optional<std::string> message) override;

  // IAuthenticationSystemListener
  void OnSignInCompleted(const Quillarc::Framework::Systems::Authentication::AuthenticationResult& result,
                         Quillarc::Framework::Systems::Authentication::OperationContext context) override;
  void OnSignOutCompleted(const Quillarc::Framework::Systems::Authentication::AuthenticationResult& result,
                          Quillarc::Framework::Systems::Authentication::OperationContext context) override;

 private:
  // Asks the linking system for the current state at the moments when no link event tells it: in
  // Setup and after a completed sign-in.
  void SetLabelFromLinkState();
  void SetLabel(const std::string& text);

  // Both system pointers are empty before Setup and after Cleanup, so each use tests them first.
  std::shared_ptr<Quillarc::Framework::Systems::Authentication::IAuthenticationSystem> _authenticationSystem;
  std::shared_ptr<Quillarc::Framework::Systems::AccountLinking::IAccountLinkingSystem> _accountLinkingSystem;
  Managers::ILocalizationManager* _localizationManager = nullptr;
};

}  // namespace SKV::UI
