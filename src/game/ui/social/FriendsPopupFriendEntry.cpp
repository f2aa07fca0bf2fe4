/*
 * Draws one friend's row and passes its button presses on to the message manager or the interface.
 * Sync is the single entry for redrawing: it reads the row's Data together with the current
 * friend, party and message managers, then settles the invite and join buttons. The presses change
 * nothing in the row themselves, so a button's new look comes with a later Sync. Load attaches the
 * click handlers and Free detaches them, so the two must be called in pairs.
 */
#include "game/ui/social/FriendsPopupFriendEntry.hpp"

#include "game/core/managers/LocalizationLookUp.hpp"
#include "game/core/root/ManagerConfigs.hpp"
#include "game/core/managers/IFriendManager.hpp"
#include "game/party/IMessageManager.hpp"
#include "game/core/managers/IPartySystem.hpp"
#include "game/ui/framework/Localize.hpp"
#include "game/ui/manager/UIManager.hpp"
#include "game/ui/social/SocialPopupHelpers.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/engine/ui/controls/Button.hpp"

namespace SKV::UI {

using Managers::EFriendGameState;
using Managers::InboxCategory;
using Term = LocalizationLookUp::Term;

namespace {

// Active decides whether the button is seen, interactable whether it can be pressed. A button not
// assigned in the editor is skipped.
void SetButton(Platform::UI::Button* button, bool active, bool interactable) {
  if (!button) return;
  button->gameObject().SetActive(active);
  button->SetInteractable(interactable);
}

}  // namespace

// Also false for an empty row and for a row whose data carries no friend record.
bool FriendsPopupFriendEntry::isOnline() const { return Data && Data->FriendInfo && Data->FriendInfo->IsConsideredOnline(); }

void FriendsPopupFriendEntry::Load() {
  // The handlers capture a Ref instead of the bare pointer and test it, so a click that comes
  // after the row is gone does nothing.
  const Platform::Ref<FriendsPopupFriendEntry> self(this);
  if (auto* join = _btnJoin.Get())
    m_joinHandle = join->onClick().Add([self] {
      if (self) self->JoinPressed();
    });
  if (auto* invite = _btnInvite.Get())
    m_inviteHandle = invite->onClick().Add([self] {
      if (self) self->InvitePressed();
    });
  if (auto* info = _btnInfo.Get())
    m_infoHandle = info->onClick().Add([self] {
      if (self) self->InfoPressed();
    });
  FriendsPopupEntryBase::Load();
}

void FriendsPopupFriendEntry::Free() {
  if (auto* join = _btnJoin.Get()) join->onClick().Remove(m_joinHandle);
  if (auto* invite = _btnInvite.Get()) invite->onClick().Remove(m_inviteHandle);
  if (auto* info = _btnInfo.Get()) info->onClick().Remove(m_infoHandle);
  FriendsPopupEntryBase::Free();
}

void FriendsPopupFriendEntry::Sync() {
  const auto* friends = Social::Friends();
  const auto* party = Social::Party();
  // Points into Data itself, so it is valid only until Data is replaced or reset. It is null for a
  // row without a friend record.
  const Managers::FriendData* info = Data && Data->FriendInfo ? &*Data->FriendInfo : nullptr;
  if (auto* name = _txtDisplayName.Get()) name->SetText(Data ? Data->DisplayName : "Unknown");
  const bool inOurParty = info && party && party->IsPartyMember(info->BackendId);
  const SKV::FriendManagerConfig* colours = friends ? friends->GetConfig() : nullptr;
  if (auto* backing = _imgAvatarBacking.Get(); backing && colours)
    backing->SetColor(inOurParty ? colours->AvatarBackingInYourPartyColor() : colours->AvatarBackingDefaultColor());
  if (auto* avatar = _imgAvatar.Get()) avatar->SetSprite(Social::AvatarSprite(Data ? Data->AvatarID : ""));
  if (auto* status = _txtStatusState.Get(); status && friends) {
    std::string text = friends->BuildGameStatus(info);
    // The party part is joined on only when there is one: "A" and "B" give "A - B", while "A" and
    // an empty string give just "A", with no trailing dash.
    if (const std::string partyStatus = friends->BuildPartyStatus(info); !partyStatus.empty()) text += " - " + partyStatus;
    status->SetText(std::move(text));
    if (colours) status->SetColor(isOnline() ? colours->StatusOnlineColor() : colours->StatusOfflineColor());
  }
  SyncInviteButton();
  SyncJoinButton();
  if (auto* avatar = _imgAvatar.Get()) avatar->gameObject().SetActive(hasData());
  // Here info is the button and hides the friend record of the same name for the length of this
  // statement.
  if (auto* info = _btnInfo.Get()) info->gameObject().SetActive(hasData());
  if (auto* name = _txtDisplayName.Get()) name->gameObject().SetActive(hasData());
  // The loading visual is the exact opposite of the avatar, name and info button: it shows only
  // while the row has no data.
  if (auto* loading = _groupLoading.Get()) loading->SetActive(!hasData());
}

void FriendsPopupFriendEntry::SyncInviteButton() {
  const Managers::FriendData* info = Data && Data->FriendInfo ? &*Data->FriendInfo : nullptr;
  const auto* party = Social::Party();
  const auto* messages = Social::Messages();
  // Without a friend record or a party system nothing can be decided, so the button is hidden and
  // its label left as it was.
  if (!info || !party) {
    SetButton(_btnInvite.Get(), false, false);
    return;
  }
  const bool active = !party->IsOurPartyFull() && party->IsInParty() &&
                      Social::CanTakeInvites(static_cast<int>(info->GameState)) && !party->IsPartyMember(info->BackendId);
  // A pending invite does not hide the button but greys it out. For a friend who can take invites
  // while our party has room, a sent invite gives active true and interactable false, and the
  // label changes to the request-sent text.
  const bool pending = messages && messages->InboxContains(info->UserId, InboxCategory::SentPartyInvite);
  const bool interactable = !pending && !party->IsChangingParty();
  SetButton(_btnInvite.Get(), active, interactable);
  if (auto* label = _txtInviteButton.Get())
    label->SetText(Localize(interactable ? Term::Skvgame_Notifications_BUTTON_INVITE : Term::Skvgame_Parties_BUTTON_REQUESTSENT));
}

void FriendsPopupFriendEntry::SyncJoinButton() {
  const Managers::FriendData* info = Data && Data->FriendInfo ? &*Data->FriendInfo : nullptr;
  const auto* party = Social::Party();
  const auto* messages = Social::Messages();
  if (!info || !party) {
    SetButton(_btnJoin.Get(), false, false);
    return;
  }
  // The two categories go into one mask, so sent requests for a party and for a room are covered
  // by a single lookup.
  const bool pending = messages && messages->InboxContains(info->UserId, InboxCategory::SentPartyJoinRequest |
                                                                             InboxCategory::SentRoomJoinRequest);
  // Without a valid substatus the party size is unknown and counts as 0, so an unfilled value does
  // not reach IsPartyFull.
  const std::int32_t theirPartySize = info->HasValidSubstatus ? info->Substatus.PartySize : 0;
  // Stricter than the invite button: the friend must also be online, playing this game and not in
  // the lobby. A party change in progress hides this button, whereas it only disables the invite
  // one.
  const bool active = Social::CanTakeInvites(static_cast<int>(info->GameState)) &&
                      info->GameState != EFriendGameState::InLobby && info->IsConsideredOnline() && info->IsPlayingSkvgame() &&
                      !party->IsPartyMember(info->BackendId) && !party->IsPartyFull(theirPartySize) &&
                      !party->IsChangingParty();
  SetButton(_btnJoin.Get(), active, !pending);
}

void FriendsPopupFriendEntry::JoinPressed() {
  if (!Data) return;
  // Data->UserID is copied from the friend's UserId, the same id SyncJoinButton looks up in the
  // inbox, so the sent request can be matched to this row.
  if (auto* messages = Social::Messages()) messages->SendPartyJoinRequest(Data->UserID);
}

void FriendsPopupFriendEntry::InvitePressed() {
  if (!Data) return;
  if (auto* messages = Social::Messages()) messages->SendPartyInvite(Data->UserID);
}

void FriendsPopupFriendEntry::InfoPressed() {
  if (!Data) return;
  PlayerInfoPopupData info;
  info.AvatarId = Data->FriendInfo ? Data->FriendInfo->AvatarId : Data->AvatarID;
  info.DisplayName = Data->DisplayName;
  info.CanonicalId = Data->UserID;
  const auto* party = Social::Party();
  info.IsPartyMember = party && party->IsPartyMember(Data->UserID);
  Managers::FriendData found;
  const auto* friends = Social::Friends();
  // Asks the manager afresh because the row holds only a copy taken when it was filled. found is
  // meaningful only if this succeeds, so the stats are parsed under IsFriend and otherwise keep
  // their default.
  info.IsFriend = friends && friends->TryGetFriend(Data->UserID, found);
  if (info.IsFriend) info.Stats = Managers::PlayerStatsHandler::PublicStats::TryParseFromDictionary(found.Substatus.CustomData);
  if (auto* ui = Social::Interface()) ui->ConfigureAndShowPlayerInfo(info);
}

}  // namespace SKV::UI
