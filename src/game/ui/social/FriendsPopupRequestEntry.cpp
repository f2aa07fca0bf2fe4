/*
 * Shows one request and passes the player's answer to the manager that handles that kind. Both
 * buttons end in Answer, which picks the manager by the entry's type. The entry neither hides nor
 * changes itself after an answer; it only sends it.
 */
#include "game/ui/social/FriendsPopupRequestEntry.hpp"

#include "game/core/managers/IFriendManager.hpp"
#include "game/party/IMessageManager.hpp"
#include "game/ui/social/SocialPopupHelpers.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/engine/ui/controls/Button.hpp"

namespace SKV::UI {

void FriendsPopupRequestEntry::Load() {
  // The base loads before the buttons are hooked, and Free undoes this in the reverse order.
  FriendsPopupEntryBase::Load();
  const Platform::Ref<FriendsPopupRequestEntry> self(this);
  if (auto* accept = _btnAccept.Get())
    m_acceptHandle = accept->onClick().Add([self] {
      if (self) self->OnAccept();
    });
  if (auto* decline = _btnDecline.Get())
    m_declineHandle = decline->onClick().Add([self] {
      if (self) self->OnDecline();
    });
}

void FriendsPopupRequestEntry::Free() {
  if (auto* accept = _btnAccept.Get()) accept->onClick().Remove(m_acceptHandle);
  if (auto* decline = _btnDecline.Get()) decline->onClick().Remove(m_declineHandle);
  FriendsPopupEntryBase::Free();
}

void FriendsPopupRequestEntry::Sync() {
  // An entry without data gets a blank name, so text from earlier data does not stay.
  if (auto* name = _txtDisplayName.Get()) name->SetText(Data ? Data->DisplayName : std::string());
  if (auto* avatar = _imgAvatar.Get()) avatar->SetSprite(Social::AvatarSprite(Data ? Data->AvatarID : ""));
}

void FriendsPopupRequestEntry::OnAccept() { Answer(true); }
void FriendsPopupRequestEntry::OnDecline() { Answer(false); }

// Any other type, a missing manager or missing Data makes an answer do nothing.
void FriendsPopupRequestEntry::Answer(bool accept) {
  if (!Data) return;
  switch (Data->Type) {
    case EntryType::FriendRequest:
      if (auto* friends = Social::Friends()) {
        if (accept) friends->AcceptFriendRequest(Data->UserID);
        else friends->DeclineFriendRequest(Data->UserID);
      }
      return;
    case EntryType::PartyInvite:
      if (auto* messages = Social::Messages()) messages->SendPartyInviteResponse(Data->UserID, accept);
      return;
    default: return;
  }
}

}  // namespace SKV::UI
