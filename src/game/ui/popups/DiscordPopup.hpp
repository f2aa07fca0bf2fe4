#pragma once
// The chat-and-voice popup: it hosts the link/unlink panel for as long as it is loaded.

#include "game/ui/popups/DiscordLinkingUI.hpp"
#include "game/ui/popups/UIPopupBase.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/ui/controls/Button.hpp"

namespace SKV::UI {

class DiscordPopup : public UIPopupBase {
 public:
  // --- editor settings ---
  DiscordLinkingUI m_linking;
  Platform::Ref<Platform::UI::Button> m_btnClose;

  void Load() override;
  void Free() override;
};

}  // namespace SKV::UI
