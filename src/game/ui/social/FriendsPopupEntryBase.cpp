/*
 * Turns a friend, a friend request or a party invite into one common record and moves a pooled row
 * between filled and empty. Data is the state shared with the derived rows, whose Sync draws from
 * it.
 */
#include "game/ui/social/FriendsPopupEntryBase.hpp"

#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Transform.hpp"

namespace SKV::UI {

using Data_t = FriendsPopupEntryBase::FriendsPopupEntryData;

Data_t Data_t::From(const Managers::FriendData& friendData) {
  return {EntryType::Friend, friendData.UserId, friendData.DisplayName, friendData.AvatarId, friendData};
}

Data_t Data_t::From(const Managers::FriendRequestData& request) {
  // FriendInfo stays empty for requests and invites, so code that needs a friend's game state must
  // test for it.
  return {EntryType::FriendRequest, request.FriendId, request.DisplayName, request.AvatarId, std::nullopt};
}

Data_t Data_t::From(const Managers::Message& invite) {
  return {EntryType::PartyInvite, invite.Content.SenderUserID, invite.Content.SenderDisplayName,
          invite.Content.SenderAvatarID.value_or(""), std::nullopt};
}

void FriendsPopupEntryBase::Load() {
  UIElement::Load();
  Data.reset();
}

void FriendsPopupEntryBase::Show(Completed completed) {
  UIElement::Show(std::move(completed));
  gameObject().SetActive(true);
}

void FriendsPopupEntryBase::Hide(Completed completed) {
  UIElement::Hide(std::move(completed));
  gameObject().SetActive(false);
}

void FriendsPopupEntryBase::SetupAndShow(FriendsPopupEntryData data, Platform::Transform& parent) {
  Data = std::move(data);
  transform().SetParent(&parent, false);
  // Runs after Data is set and before Show, so a hidden row does not reappear with its last
  // occupant's details.
  Sync();
  Show();
}

void FriendsPopupEntryBase::ClearAndHide() {
  Data.reset();
  // There is no Sync here: the widgets keep their old content until the next SetupAndShow.
  Hide();
}

}  // namespace SKV::UI
