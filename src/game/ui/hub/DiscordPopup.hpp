#pragma once
// The community popup: links or unlinks the player's chat-and-voice account through the
// account-linking widget and opens the community's invite link in the browser.

#include <string>

#include "game/ui/popups/UIPopupBase.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/ui/controls/Button.hpp"

namespace SKV::UI {

// What the popup asks of the account-linking widget that labels and drives its linking button.
class IDiscordLinkingUI {
 public:
  virtual ~IDiscordLinkingUI() = default;
  virtual void Setup() = 0;
  virtual void Cleanup() = 0;
  virtual void OnLinkingButtonClicked() = 0;
};

class DiscordPopup : public UIPopupBase {
 public:
  // --- editor settings ---
  std::string DISCORD_URL = "https://community.aerorig.example/invite";
  Platform::Ref<Platform::UI::Button> _btnClose;
  Platform::Ref<Platform::UI::Button> _btnLinking;
  Platform::Ref<Platform::UI::Button> _btnCommunity;
  Platform::Ref<Platform::Component> _linkingScript;  // an IDiscordLinkingUI, or none

  void Load() override;
  void Show(Completed completed = {}) override;
  void Hide(Completed completed = {}) override;
  void Free() override;
  void Close();
  void OpenCommunityDiscord();

 private:
  IDiscordLinkingUI* Linking() const;
  void ShowButtons(bool shown);
};

}  // namespace SKV::UI
