/*
 * Fills the player card from Data and turns its buttons into friend and party requests. Load
 * subscribes to the buttons and both managers, Free undoes that, and in between any notification
 * leads back to Sync, which recomputes the whole card. Button handlers change little themselves:
 * they send the request and adjust the one control concerned, or call Sync.
 */
#include "game/ui/popups/PlayerInfoPopup.hpp"

#include <cstdio>

#include "game/core/managers/IPartySystem.hpp"
#include "game/core/managers/IUIManager.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/menus/ButtonAnimation.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/engine/ui/controls/Button.hpp"
#include "quillarc/root/QuillarcSdk.hpp"

namespace SKV::UI {

// Rounds to one decimal, so 2.46 becomes "2.5". The text is cut to fit the 16-byte buffer,
// terminator included.
std::string PlayerInfoPopup::AveragePlacementText(const Managers::PlayerStatsHandler::PublicStats& stats) {
  float average = 0.0f;
  if (!stats.CalcAveragePlacement(average)) return "-";
  char text[16];
  std::snprintf(text, sizeof text, "%.1f", average);
  return text;
}

void PlayerInfoPopup::Load() {
  UIPopupBase::Load();
  // Clears the previous player, so SetData has to come after Load or its values are lost.
  Data = PlayerInfoPopupData{};
  const Platform::Ref<PlayerInfoPopup> self(this);
  if (auto* close = _btnClosePopup.Get())
    m_closeHandle = close->onClick().Add([self] {
      if (self) self->CloseButtonPressed();
    });
  if (auto* kick = _btnKickPartyMember.Get())
    m_kickHandle = kick->onClick().Add([self] {
      if (self) self->KickPartyMemberPressed();
    });
  if (auto* add = _btnAddFriend.Get())
    m_addHandle = add->onClick().Add([self] {
      if (self) self->AddFriendPressed();
    });
  if (auto* remove = _btnRemoveFriend.Get())
    m_removeHandle = remove->onClick().Add([self] {
      if (self) self->RemoveFriendPressed();
    });
  // Both managers are kept as plain pointers, because Free must unsubscribe from the very objects
  // subscribed to here.
  _friendManager = GameManager::Get<Managers::IFriendManager>();
  _partySystem = GameManager::GetPartySystem();
  if (_friendManager) _friendManager->AddListener(this);
  if (_partySystem) _partySystem->AddListener(this);
}

void PlayerInfoPopup::Free() {
  if (auto* close = _btnClosePopup.Get()) close->onClick().Remove(m_closeHandle);
  if (auto* kick = _btnKickPartyMember.Get()) kick->onClick().Remove(m_kickHandle);
  if (auto* add = _btnAddFriend.Get()) add->onClick().Remove(m_addHandle);
  if (auto* remove = _btnRemoveFriend.Get()) remove->onClick().Remove(m_removeHandle);
  // A manager may have been replaced or removed since Load. The stored pointer is used only if it
  // is still the registered one, as calling through a stale pointer would touch a dead object.
  if (_friendManager && GameManager::Get<Managers::IFriendManager>() == _friendManager) _friendManager->RemoveListener(this);
  if (_partySystem && GameManager::GetPartySystem() == _partySystem) _partySystem->RemoveListener(this);
  _friendManager = nullptr;
  _partySystem = nullptr;
  UIPopupBase::Free();
}

void PlayerInfoPopup::ShowRequestSent(bool sent) {
  // The add button is held as its animation component, so the control to disable is looked up on
  // the same object.
  if (auto* add = _btnAddFriend.Get())
    if (auto* button = add->gameObject().GetComponent<Platform::UI::Button>()) button->SetInteractable(!sent);
  if (auto* idle = _txtBtnAddFriendIdle.Get()) idle->gameObject().SetActive(!sent);
  if (auto* label = _txtBtnAddFriendSent.Get()) label->gameObject().SetActive(sent);
}

void PlayerInfoPopup::Sync() {
  if (auto* name = _txtDisplayName.Get()) name->SetText(Data.DisplayName);
  if (auto* avatar = _imgAvatar.Get())
    if (auto* root = Quillarc::QuillarcSdk::Instance()) avatar->SetSprite(root->GetAvatarSprite(Data.AvatarId));
  // The friend manager decides this, overriding whatever SetData passed; without a manager nobody
  // counts as a friend.
  Data.IsFriend = _friendManager && _friendManager->IsFriend(Data.CanonicalId);
  // Not in a party counts as leading one: the player is the leader of its own.
  const bool leads = !_partySystem || !_partySystem->IsInParty() || _partySystem->IsPartyLeader();
  // The local player's own card shows none of the three actions. A friend in a party this player
  // leads gets both remove and kick.
  if (auto* group = _addButtonParent.Get()) group->SetActive(!Data.IsLocalPlayer && !Data.IsFriend);
  if (auto* group = _removeButtonParent.Get()) group->SetActive(!Data.IsLocalPlayer && Data.IsFriend);
  if (auto* group = _kickButtonParent.Get()) group->SetActive(!Data.IsLocalPlayer && Data.IsPartyMember && leads);
  if (auto* kick = _btnKickPartyMember.Get()) kick->SetInteractable(true);
  // Undoes the disabling done by RemoveFriendPressed, so the button works again for the next
  // player shown.
  if (auto* remove = _btnRemoveFriend.Get()) remove->SetInteractable(true);
  // Requests to bots are looked up by display name, the others by canonical id.
  const bool sent = _friendManager && (_friendManager->HasOutgoingFriendRequest(Data.CanonicalId) ||
                                       _friendManager->HasBotFriendRequest(Data.DisplayName));
  ShowRequestSent(sent);
  if (auto* average = _txtStatAvgPlacement.Get()) average->SetText(AveragePlacementText(Data.Stats));
  if (auto* games = _txtStatGamesPlayed.Get()) games->SetText(std::to_string(Data.Stats.GamesPlayed));
  UIPopupBase::Sync();
}

void PlayerInfoPopup::AddFriendPressed() {
  Platform::Console::Log(std::string("[PlayerInfo] Sent friend request: ") + (Data.IsBot ? "True" : "False"));
  if (!_friendManager) return;
  if (_friendManager->SendFriendRequest(Data.CanonicalId, Data.DisplayName, kPlacement, Data.IsBot)) ShowRequestSent(true);
}

void PlayerInfoPopup::RemoveFriendPressed() {
  // The button is disabled only when the deletion was accepted, which stops a second press until
  // the next Sync.
  if (_friendManager && _friendManager->DeleteFriend(Data.CanonicalId))
    if (auto* remove = _btnRemoveFriend.Get()) remove->SetInteractable(false);
}

void PlayerInfoPopup::KickPartyMemberPressed() {
  if (_partySystem) _partySystem->KickPartyMemberByCanonicalId(Data.CanonicalId);
  // Sync does not read membership from the party, so the flag is cleared here to hide the kick
  // button at once.
  Data.IsPartyMember = false;
  Sync();
}

void PlayerInfoPopup::CloseButtonPressed() {
  if (auto* ui = GameManager::Get<Managers::IUIManager>()) ui->CloseCurrentPopup({});
}

}  // namespace SKV::UI
