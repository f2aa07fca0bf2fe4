/*
 * Keeps two sets of widgets in step with the managers: a row of party places made once, and a pool
 * of friend entries that grows and is reused. Load or Show takes the managers and listens to them,
 * their events then call SyncParty or SyncFriends, and Free stops listening. SyncFriends has
 * missing entries made in one batch and lets ListFriends fill them. Free must run before the
 * object goes, as the managers hold it as a listener.
 */
#include "game/ui/social/InvitePopup.hpp"

#include <algorithm>

#include "game/core/root/ManagerConfigs.hpp"

#include "game/core/managers/IFriendManager.hpp"
#include "game/party/IMessageManager.hpp"
#include "game/core/managers/IPartySystem.hpp"
#include "game/ui/manager/UIManager.hpp"
#include "game/ui/social/InvitePopupFriendEntry.hpp"
#include "game/ui/social/InvitePopupPartyMember.hpp"
#include "game/ui/social/SocialPopupHelpers.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Object.hpp"
#include "platform/engine/core/Transform.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/engine/ui/controls/Button.hpp"

namespace SKV::UI {

namespace {

// Counts down so the indices still to visit stay right even if Destroy detaches a child at once;
// switching the child off first hides it even if destruction comes later.
void DestroyChildren(Platform::Transform* parent) {
  if (!parent) return;
  for (int i = parent->childCount() - 1; i >= 0; --i) {
    Platform::GameObject& child = parent->GetChild(i).gameObject();
    child.SetActive(false);
    Platform::Object::Destroy(&child);
  }
}

}  // namespace

void InvitePopup::Load() {
  _friendManager = Social::Friends();
  if (_friendManager) _friendManager->AddListener(this);
  _friends.clear();
  _friends.reserve(kInitialCapacity);
  DestroyChildren(_rectPartyMembers.Get());
  DestroyChildren(_rectFriends.Get());
  _partySystem = Social::Party();
  if (_partySystem) _partySystem->AddListener(this);
  _messageManager = Social::Messages();
  if (_messageManager) _messageManager->AddListener(this);
  _partyMembers.clear();
  MakePartySlots();
  if (auto* close = _btnClose.Get()) {
    const Platform::Ref<InvitePopup> self(this);
    m_closeHandle = close->onClick().Add([self] {
      if (self) self->CloseButtonPressed();
    });
  }
  UIPopupBase::Load();
}

// Called from both Load and Show but works once: as soon as places exist it returns. With no party
// system, template or parent none are made, and the next Show tries again.
void InvitePopup::MakePartySlots() {
  if (!_partyMembers.empty() || !_partySystem) return;
  _maxPartyMembers = _partySystem->MaxMemberCount();
  for (int i = 0; i < _maxPartyMembers && _templatePartyMember && _rectPartyMembers; ++i) {
    Platform::GameObject* made = Platform::Object::Instantiate(_templatePartyMember, _rectPartyMembers.Get(), false);
    auto* member = made ? made->GetComponent<InvitePopupPartyMember>() : nullptr;
    if (member) member->SetInactive();
    _partyMembers.emplace_back(member);
  }
}

void InvitePopup::Show(Completed completed) {
  // The party may come up after the interface: whatever was missing at load is taken now.
  if (!_partySystem && (_partySystem = Social::Party())) _partySystem->AddListener(this);
  if (!_friendManager && (_friendManager = Social::Friends())) _friendManager->AddListener(this);
  if (!_messageManager && (_messageManager = Social::Messages())) _messageManager->AddListener(this);
  MakePartySlots();
  SyncFriends();
  SyncParty();
  UIPopupBase::Show(std::move(completed));
}

void InvitePopup::Free() {
  // The stored pointer is used only if the lookup still returns the same manager; one that was
  // replaced or has gone must not be called through an old pointer.
  if (_friendManager && Social::Friends() == _friendManager) _friendManager->RemoveListener(this);
  if (_partySystem && Social::Party() == _partySystem) _partySystem->RemoveListener(this);
  if (_messageManager && Social::Messages() == _messageManager) _messageManager->RemoveListener(this);
  _friendManager = nullptr;
  _partySystem = nullptr;
  _messageManager = nullptr;
  if (auto* close = _btnClose.Get()) close->onClick().Remove(m_closeHandle);
  UIPopupBase::Free();
}

void InvitePopup::CloseButtonPressed() {
  if (auto* ui = Social::Interface()) ui->CloseCurrentPopup();
}

void InvitePopup::SyncFriends() {
  if (_partySystem && _partySystem->IsOurPartyFull()) {
    EnableMessage(true, true);
    return;
  }
  std::vector<Managers::FriendData> friends = _friendManager ? _friendManager->Friends() : std::vector<Managers::FriendData>{};
  auto* ui = Social::Interface();
  // The pool is measured against all friends, not just those who can be invited, so it may hold
  // more entries than are shown. With no UI manager or template it cannot grow, and ListFriends
  // fills what there is.
  if (_friends.size() >= friends.size() || !ui || !_templateFriendEntry) {
    ListFriends(friends);
    return;
  }
  // One batch at a time; the walk after it reads the friends as they are then.
  if (m_growing) return;
  // Set before the call, because a batch that completes inside it clears the flag in the callback;
  // set afterwards, it would stay on and block later growth.
  m_growing = true;
  _friends.reserve(std::max(_friends.capacity(), friends.size()));
  const Platform::Ref<InvitePopup> self(this);
  // With 5 entries and 8 friends this asks for 3 more.
  ui->BatchCreateUIElements(&_templateFriendEntry, static_cast<int>(friends.size() - _friends.size()), _rectFriends.Get(),
                            [self](std::vector<UIElement*>* made) {
    if (!self) return;
    self->m_growing = false;
    if (made)
      for (UIElement* element : *made)
        if (auto* entry = element ? element->GetComponent<InvitePopupFriendEntry>() : nullptr) self->_friends.emplace_back(entry);
    self->ListFriends(self->_friendManager ? self->_friendManager->Friends() : std::vector<Managers::FriendData>{});
  });
}

void InvitePopup::ListFriends(const std::vector<Managers::FriendData>& friends) {
  const SKV::FriendManagerConfig* config = _friendManager ? _friendManager->GetConfig() : nullptr;
  std::size_t index = 0;
  for (const Managers::FriendData& friendData : friends) {
    if (index >= _friends.size()) break;
    const bool member = _partySystem && _partySystem->IsInParty() && _partySystem->IsPartyMember(friendData.BackendId);
    // Skipped friends do not use up an entry: index moves only for a listed friend, so the entries
    // in use are packed at the front.
    if (member || !friendData.HasValidSubstatus || !Social::CanTakeInvites(static_cast<int>(friendData.GameState))) continue;
    InvitePopupFriendEntry* entry = _friends[index].Get();
    if (entry) {
      entry->gameObject().SetActive(true);
      const Platform::Color colour = !config ? Platform::Color{}
                                     : friendData.IsConsideredOnline() ? config->StatusOnlineColor()
                                                                       : config->StatusOfflineColor();
      // _friendManager is not tested here: the lists passed in come from it and are empty without
      // it, so the loop body does not run.
      entry->PushData(friendData.UserId, friendData.DisplayName, Social::AvatarSprite(friendData.AvatarId),
                      _friendManager->BuildGameStatus(&friendData), colour);
      entry->Sync();
    }
    ++index;
  }
  EnableMessage(index == 0, false);
  for (std::size_t i = index; i < _friends.size(); ++i)
    if (auto* entry = _friends[i].Get()) entry->gameObject().SetActive(false);
}

// The list and the message area exclude each other. One of the two texts is enabled even while the
// area is hidden, which is why ShowsPartyIsFull asks ShowsMessage first.
void InvitePopup::EnableMessage(bool enabled, bool partyIsFull) {
  if (auto* list = _rectFriendsScrollParent.Get()) list->gameObject().SetActive(!enabled);
  if (auto* messages = _rectMessages.Get()) messages->gameObject().SetActive(enabled);
  if (auto* none = _txtNoAvailableFriends.Get()) none->SetEnabled(!partyIsFull);
  if (auto* full = _txtPartyIsFull.Get()) full->SetEnabled(partyIsFull);
}

void InvitePopup::SyncParty() {
  const std::vector<PartyMember> members = _partySystem ? _partySystem->PartyMembers() : std::vector<PartyMember>{};
  const std::string self = _partySystem ? _partySystem->SelfUserId() : std::string();
  // Place 0 is kept for the local player and the others count from 1: members B, self, C land in
  // places 1, 0 and 2.
  std::size_t next = 1;
  for (const PartyMember& member : members) {
    const bool local = member.UserId == self;
    const std::size_t slot = local ? 0 : next++;
    // No break here, since the local player may still come later in the list and belongs in place
    // 0.
    if (slot >= _partyMembers.size()) continue;
    if (auto* place = _partyMembers[slot].Get())
      place->SetData(local, member.Data.username, Social::AvatarSprite(member.Data.avatarId),
                     _partySystem->IsPartyLeader(member.UserId));
  }
  // After those three members next is 3, so in a row of six, places 3 to 5 get the empty look.
  for (std::size_t slot = next; slot < _partyMembers.size() && slot < static_cast<std::size_t>(_maxPartyMembers); ++slot)
    if (auto* place = _partyMembers[slot].Get()) place->SetInactive();
}

// Hidden entries keep the id of the friend they last showed, so only active ones may match.
InvitePopupFriendEntry* InvitePopup::EntryFor(const std::string& userId) const {
  for (const auto& ref : _friends)
    if (auto* entry = ref.Get(); entry && entry->gameObject().activeSelf() && entry->UserId() == userId) return entry;
  return nullptr;
}

bool InvitePopup::ShowsMessage() const { return _rectMessages && _rectMessages->gameObject().activeSelf(); }
bool InvitePopup::ShowsPartyIsFull() const { return ShowsMessage() && _txtPartyIsFull && _txtPartyIsFull->enabled(); }

}  // namespace SKV::UI
