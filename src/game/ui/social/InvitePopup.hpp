#pragma once
// Invites friends into the party: the party as a row of places (the local player first) and
// the friends who can be invited, each with an invite button. A full party, or no friend to
// invite, shows a message in the list's place. Opened from the friends popup's party tab.

#include <vector>

#include "game/core/managers/IFriendManager.hpp"
#include "game/core/managers/IPartySystemListener.hpp"
#include "game/party/IMessageManager.hpp"
#include "game/ui/popups/UIPopupBase.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/scenes/Template.hpp"

namespace Platform {
class Transform;
}
namespace Platform::UI {
class Button;
class Text;
}  // namespace Platform::UI
namespace SKV {
class IPartySystem;
}
namespace SKV::Managers {
class IFriendManager;
class IMessageManager;
}  // namespace SKV::Managers

namespace SKV::UI {

class InvitePopupFriendEntry;
class InvitePopupPartyMember;

class InvitePopup : public UIPopupBase,
                    public Tessarine::Party::IPartySystemListener,
                    public Managers::IFriendManagerListener,
                    public Managers::IMessageManagerListener {
 public:
  static constexpr std::size_t kInitialCapacity = 32;

  // --- editor settings ---
  Platform::Template _templatePartyMember;  // makes an InvitePopupPartyMember
  Platform::Ref<Platform::Transform> _rectPartyMembers;
  Platform::Ref<Platform::Transform> _rectFriends;
  Platform::Template _templateFriendEntry;  // makes an InvitePopupFriendEntry
  Platform::Ref<Platform::UI::Button> _btnClose;
  Platform::Ref<Platform::Transform> _rectFriendsScrollParent;
  Platform::Ref<Platform::Transform> _rectMessages;
  Platform::Ref<Platform::UI::Text> _txtNoAvailableFriends;
  Platform::Ref<Platform::UI::Text> _txtPartyIsFull;

  void Load() override;
  void Show(Completed completed = {}) override;
  void Free() override;
  void CloseButtonPressed();

  void SyncFriends();
  void SyncParty();

  const std::vector<Platform::Ref<InvitePopupFriendEntry>>& FriendEntries() const noexcept { return _friends; }
  const std::vector<Platform::Ref<InvitePopupPartyMember>>& PartyMembers() const noexcept { return _partyMembers; }
  // The entry that lists that friend, or null.
  InvitePopupFriendEntry* EntryFor(const std::string& userId) const;
  bool ShowsMessage() const;
  bool ShowsPartyIsFull() const;

  // IPartySystemListener
  void OnUserJoinedParty(const PartyMember&, const Party&) override { SyncParty(); }
  void OnUserLeftParty(const PartyMember&, const Party&) override { SyncParty(); }
  void OnJoinedParty(const Party&, Tessarine::Party::EJoinPartyReason) override { SyncParty(); }
  void OnLeftParty(const Party&, Tessarine::Party::ELeavePartyReason) override { SyncParty(); }
  void OnPartyLeaderChanged(const PartyMember&, const Party&) override { SyncParty(); }
  void OnPartyError(Tessarine::Party::PartySystemError) override { SyncParty(); }
  void OnMemberDataReceived(const std::string&, const PartyMemberData&) override { SyncParty(); }
  // IFriendManagerListener
  void OnFriendsListUpdated() override { SyncFriends(); }
  // IMessageManagerListener
  void OnInboxUpdated(const Managers::Inbox*) override { SyncFriends(); }

 private:
  void MakePartySlots();
  void ListFriends(const std::vector<Managers::FriendData>& friends);
  void EnableMessage(bool enabled, bool partyIsFull);

  std::vector<Platform::Ref<InvitePopupFriendEntry>> _friends;
  std::vector<Platform::Ref<InvitePopupPartyMember>> _partyMembers;
  Managers::IFriendManager* _friendManager = nullptr;
  Managers::IMessageManager* _messageManager = nullptr;
  IPartySystem* _partySystem = nullptr;
  int _maxPartyMembers = 0;
  bool m_growing = false;  // a batch of entries is on its way
  Platform::EventHandle m_closeHandle;
};

}  // namespace SKV::UI
