/*
 * Declares a popup that shows one of three tabs at a time and redraws a tab when a manager reports
 * a change. Six of the seven party callbacks lead straight to SyncPartyTab, while the join,
 * friend, request and inbox callbacks have bodies of their own. The friends and requests fills can
 * be cancelled, so each keeps an in-progress flag and a stored opening callback; the party tab has
 * neither. Rows come from two pools, one for friends and one for requests, and they are reused
 * rather than made per entry.
 */
#pragma once
// The hub's social popup, with three tabs: the party (a place per member and the party's
// actions), the friends (online and offline, each with join, invite and info) and the
// requests (friend requests and party invitations, each with accept and decline). It holds
// nothing of its own beyond the open tab and its pooled rows: it listens to the party, the
// friend manager and the message manager from Load to Free, visible or not.

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "game/core/managers/IFriendManager.hpp"
#include "game/core/managers/IPartySystemListener.hpp"
#include "game/core/managers/ISharingPopup.hpp"
#include "game/party/IMessageManager.hpp"
#include "game/ui/popups/UIPopupBase.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/scenes/Template.hpp"

namespace Platform {
class GameObject;
class Sprite;
}  // namespace Platform
namespace Platform::UI {
class Button;
class CanvasGroup;
class Image;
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

class FriendsPopupEntryBase;
class FriendsPopupListHeader;
class FriendsPopupPartyMember;

class FriendsPopup : public UIPopupBase,
                     public Tessarine::Party::IPartySystemListener,
                     public Managers::IFriendManagerListener,
                     public Managers::IMessageManagerListener {
 public:
  // The values double as array indexes, so they must stay contiguous from 0. MAX is the number of
  // tabs and not a tab itself: a fourth tab would take 3 and MAX would have to become 4.
  enum class Categories : int { Party = 0, Friends = 1, Requests = 2, MAX = 3 };
  // Sizes the four per-tab widget arrays and the click handles alike, so they cannot drift apart
  // in length.
  static constexpr std::size_t kTabs = static_cast<std::size_t>(Categories::MAX);
  using Callback = std::function<void()>;

  // --- editor settings ---
  Platform::Ref<Platform::UI::CanvasGroup> _groupLoadingVisual;
  Platform::Ref<Platform::UI::Button> _btnClose;
  std::shared_ptr<Platform::Sprite> _sprTabNormal;
  std::shared_ptr<Platform::Sprite> _sprTabActive;
  // This array and the three after it are indexed by Categories: slot 1 in each belongs to
  // Friends. The order filled in the editor has to match the enum.
  std::array<Platform::Ref<Platform::UI::CanvasGroup>, kTabs> _groupFooters;
  std::array<Platform::Ref<Platform::UI::CanvasGroup>, kTabs> _groupContent;
  std::array<Platform::Ref<Platform::UI::Button>, kTabs> _btnTabs;
  std::array<Platform::Ref<Platform::UI::Image>, kTabs> _imgTabs;
  Platform::Ref<Platform::UI::Button> _btnAddFriends;
  Platform::Ref<FriendsPopupListHeader> _headerOnlineFriends;
  Platform::Ref<FriendsPopupListHeader> _headerOfflineFriends;
  Platform::Ref<Platform::Transform> _rectOnlineFriendEntries;
  Platform::Ref<Platform::Transform> _rectOfflineFriendEntries;
  // One template and one pool cover both the online and the offline list. That works because
  // SetupAndShow gives a row its parent each time it is filled.
  Platform::Template _templateFriendEntry;
  Platform::Ref<Platform::UI::Image> _imgRequestsCrumb;
  Platform::Ref<Platform::UI::Text> _txtRequestsCrumb;
  Platform::Ref<Platform::Transform> _rectFriendRequestEntries;
  Platform::Ref<Platform::Transform> _rectPartyInvitationEntries;
  Platform::Ref<FriendsPopupListHeader> _headerFriendRequests;
  Platform::Ref<FriendsPopupListHeader> _headerPartyInvitations;
  Platform::Template _templateRequestEntry;
  Platform::Ref<Platform::UI::Text> _txtHeader;
  Platform::Ref<Platform::UI::Button> _btnLeaveParty;
  Platform::Ref<Platform::UI::Button> _btnSharePartyLink;
  Platform::Ref<Platform::UI::Button> _btnInvitePartyMember;
  // Unlike the tab arrays, the length is not fixed by the type but by what the editor supplies, so
  // bound any index by size().
  std::vector<Platform::Ref<FriendsPopupPartyMember>> _partyMembers;

  void Load() override;
  void Show(Completed completed = {}) override;
  void Hide(Completed completed = {}) override;
  void Sync() override;
  void Free() override;

  void OpenTab(Categories newTab);
  void SwitchToTab(Categories newTab);
  // These three tell which tab is selected, not whether it can be seen: _currentTab keeps its
  // value while the popup is hidden.
  bool RequestsTabOpen() const { return _currentTab == Categories::Requests; }
  bool PartyTabOpen() const { return _currentTab == Categories::Party; }
  bool FriendsTabOpen() const { return _currentTab == Categories::Friends; }
  Categories CurrentTab() const noexcept { return _currentTab; }

  void LeavePartyPressed();
  void SharePartyPressed();
  void InviteToPartyPressed();
  void AddFriendPressed();
  void ClosePressed();
  void OpenSharing(Managers::ISharingPopup::ShareType type);

  // The callbacks of the three fills default to empty, and calling an empty std::function throws,
  // so each must be tested before use.
  void SyncPartyTab(Callback completed = {});
  void SyncFriendsTab(Callback completed = {}, Callback cancelled = {});
  void SyncRequestsTab(Callback completed = {}, Callback cancelled = {});
  void SyncRequestsNotificationCrumb();

  // The pools as they stand (entries without data are hidden).
  const std::vector<Platform::Ref<FriendsPopupEntryBase>>& FriendEntries() const noexcept { return _friendEntries; }
  // The size is that of the pool, not the number of requests. With five pooled rows and two
  // requests it is still 5, so ask hasData() on each row. The reference is to the live vector, so
  // iterators into it do not survive the pool growing.
  const std::vector<Platform::Ref<FriendsPopupEntryBase>>& RequestEntries() const noexcept { return _requestEntries; }

  // IPartySystemListener
  void OnUserJoinedParty(const PartyMember&, const Party&) override { SyncPartyTab(); }
  // The event's arguments are dropped here as in the other inline callbacks, so SyncPartyTab gets
  // no hint of what changed and has to read the party's current state.
  void OnUserLeftParty(const PartyMember&, const Party&) override { SyncPartyTab(); }
  void OnJoinedParty(const Party&, Tessarine::Party::EJoinPartyReason) override;
  void OnLeftParty(const Party&, Tessarine::Party::ELeavePartyReason) override { SyncPartyTab(); }
  void OnPartyLeaderChanged(const PartyMember&, const Party&) override { SyncPartyTab(); }
  void OnPartyDataReceived(const PartyData&) override { SyncPartyTab(); }
  void OnMemberDataReceived(const std::string&, const PartyMemberData&) override { SyncPartyTab(); }
  // IFriendManagerListener
  void OnFriendsListUpdated() override;
  void OnFriendRequestsListUpdated() override;
  // IMessageManagerListener
  void OnInboxUpdated(const Managers::Inbox*) override;

 private:
  using Pool = std::vector<Platform::Ref<FriendsPopupEntryBase>>;

  void Register();
  void OnTabSynced();
  void OnTabSyncCancelled();
  void ShowTabLook(Categories tab, bool active);
  // The outcome arrives through completed and not as a return value, so do not count on
  // neededCount rows being there when the call returns.
  void ValidateEntriesList(Pool& entries, std::size_t neededCount, const Platform::Template& entryTemplate,
                           Platform::Transform* rectParent, Callback completed);
  // Static, so it knows nothing of the open tab: the caller chooses the pool and the index to
  // start from.
  static void HideUnusedEntriesInList(Pool& entries, std::size_t from);
  int PendingRequestCount() const;

  // These three start null and are plain pointers; the class declares no destructor, so destroying
  // the popup does not delete what they point to.
  IPartySystem* _partySystem = nullptr;
  Managers::IFriendManager* _friendManager = nullptr;
  Managers::IMessageManager* _messageManager = nullptr;
  Pool _friendEntries;
  Pool _requestEntries;
  // PartyTabOpen() is therefore already true before any tab has been opened.
  Categories _currentTab = Categories::Party;
  bool _friendsTabSyncInProgress = false;
  // A tab opened while its fill ran: shown once a fill of its own ends.
  Callback m_friendsTabOpening;
  Callback m_requestsTabOpening;
  bool _requestsTabSyncInProgress = false;
  bool m_registered = false;
  // Slot i belongs to _btnTabs[i]. A handle must be kept for as long as its handler is attached,
  // since removing the handler needs it.
  std::array<Platform::EventHandle, kTabs> m_tabHandles{};
  Platform::EventHandle m_closeHandle;
  Platform::EventHandle m_leaveHandle;
  Platform::EventHandle m_addFriendsHandle;
  Platform::EventHandle m_shareHandle;
  Platform::EventHandle m_inviteHandle;
};

}  // namespace SKV::UI
