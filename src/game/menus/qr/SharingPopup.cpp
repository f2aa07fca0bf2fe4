/*
 * Presents one of two links, chosen by Type: the party invite or the friend request. Load finds
 * the managers and connects the buttons, and Sync fills in the title and the code from the message
 * manager. Type is read afresh by Sync and again by a click on share, so Configure has to come
 * before the popup is synced.
 */
#include "game/menus/qr/SharingPopup.hpp"

#include <string>

#include "game/core/managers/LocalizationLookUp.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/core/services/AnalyticsManager.hpp"
#include "game/party/MessageManager.hpp"
#include "game/ui/framework/TemplateParts.hpp"
#include "game/ui/framework/UITemplates.hpp"
#include "game/ui/framework/Localize.hpp"
#include "game/ui/manager/UIManager.hpp"
#include "platform/vendors/ShareSheet.hpp"

namespace SKV::UI {

using Term = LocalizationLookUp::Term;

void SharingPopup::Register() {
  UITemplates::Register(Platform::Template(kTemplateName, [](Platform::GameObject& root) {
    using namespace TemplateParts;
    // A dark backing: the code's modules are light on a clear ground.
    AddImage(root, "Panel", {900.0f, 900.0f}, {0.0f, 0.0f}).SetColor({0.08f, 0.09f, 0.12f, 0.96f});
    auto& popup = root.AddComponent<SharingPopup>();
    popup._txtTitle = &AddText(root, "Title", {800.0f, 90.0f}, {0.0f, 380.0f});
    popup._imgQRCode = &AddImage(root, "Code", {560.0f, 560.0f}, {0.0f, 40.0f});
    popup._btnShare = &AddButton(root, "Share", {360.0f, 100.0f}, {-200.0f, -340.0f}, "SHARE LINK");
    popup._btnScan = &AddButton(root, "Scan", {360.0f, 100.0f}, {200.0f, -340.0f}, "SCAN CODE");
    popup._btnClose = &AddButton(root, "Close", {90.0f, 90.0f}, {410.0f, 410.0f}, "X");
  }));
}

void SharingPopup::Load() {
  UIPopupBase::Load();
  // Both managers are looked up once and kept as plain pointers; either may be null, and the
  // handlers test for that before use.
  _uiManager = GameManager::Get<Managers::UIManager>();
  _messageManager = GameManager::Get<Managers::MessageManager>();
  if (Platform::UI::Button* scan = _btnScan.Get()) scan->onClick().Add([this] { OnScanClicked(); });
  if (Platform::UI::Button* share = _btnShare.Get()) share->onClick().Add([this] { OnShareClicked(); });
  if (Platform::UI::Button* close = _btnClose.Get()) close->onClick().Add([this] { OnCloseClicked(); });
}

// Reads only what the message manager has cached. With no manager, link is left untouched.
bool SharingPopup::CachedLink(std::string& link) const {
  if (!_messageManager) return false;
  return Type == ShareType::Party ? _messageManager->TryGetCachedPartyInviteURL(link)
                                  : _messageManager->TryGetCachedFriendRequestURL(link);
}

void SharingPopup::Sync() {
  UIPopupBase::Sync();
  if (Platform::UI::Text* title = _txtTitle.Get())
    title->SetText(Localize(Type == ShareType::Party ? Term::Skvgame_Parties_LABEL_SHAREPARTY
                                                     : Term::Skvgame_Parties_LABEL_ADDFRIENDS));
  Platform::UI::Image* code = _imgQRCode.Get();
  // The title is already set by now, so a popup without a message manager still says what it is
  // for.
  if (!code || !_messageManager) return;
  std::shared_ptr<Platform::Sprite> sprite;
  const bool drawn = Type == ShareType::Party ? _messageManager->GetQRCodePartyUrl(sprite)
                                              : _messageManager->GetQRCodeFriendUrl(sprite);
  // The sprite is handed over only when the manager reports success, so a failed call never puts
  // an empty picture on the image.
  if (drawn) code->SetSprite(sprite);
}

void SharingPopup::OnShareClicked() {
  std::string link;
  // An empty cached link counts as none, and the share sheet is not opened for it.
  if (!CachedLink(link) || link.empty()) return;
  const char* contentType = Type == ShareType::Party ? "share_party" : "share_friend";
  Platform::ShareSheet::Current().Share(link, "Shared Link",
                                        [contentType](Platform::ShareResult result, const std::string& target) {
                                          if (auto* analytics = GameManager::Get<Managers::AnalyticsManager>())
                                            analytics->EmitContentShare("social_menu", target, contentType,
                                                                        result == Platform::ShareResult::Shared);
                                        });
}

// The message manager holds the one scanner and opens what it reads.
void SharingPopup::OnScanClicked() {
  if (_messageManager) _messageManager->TryOpenQrCodeScanner();
}

void SharingPopup::OnCloseClicked() {
  if (_uiManager) _uiManager->CloseCurrentPopup({});
}

}  // namespace SKV::UI
