#pragma once
// Shows the player's friend-request or party-invite link as a QR code, shares it through the
// system share sheet, or opens the QR scanner. The opener configures the kind before showing.

#include <cstdint>

#include "game/core/managers/ISharingPopup.hpp"
#include "game/ui/popups/UIPopupBase.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/engine/ui/controls/Button.hpp"

namespace SKV::Managers {
class MessageManager;
class UIManager;
}  // namespace SKV::Managers

namespace SKV::UI {

class SharingPopup : public UIPopupBase, public Managers::ISharingPopup {
 public:
  using ShareType = Managers::ISharingPopup::ShareType;
  static constexpr const char* kTemplateName = "SharingPopup";

  // --- editor settings ---
  Platform::Ref<Platform::UI::Text> _txtTitle;
  Platform::Ref<Platform::UI::Button> _btnScan;
  Platform::Ref<Platform::UI::Button> _btnShare;
  Platform::Ref<Platform::UI::Button> _btnClose;
  Platform::Ref<Platform::UI::Image> _imgQRCode;

  ShareType Type = ShareType::Friends;

  static void Register();

  void Configure(ShareType type) override { Type = type; }
  void Load() override;
  void Sync() override;
  void OnScanClicked();
  void OnShareClicked();
  void OnCloseClicked();

 private:
  // The cached link of the popup's kind; false without one.
  bool CachedLink(std::string& link) const;

  Managers::UIManager* _uiManager = nullptr;
  Managers::MessageManager* _messageManager = nullptr;
};

}  // namespace SKV::UI
