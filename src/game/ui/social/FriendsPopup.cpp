/*
 * Runs the social popup with its party, friends and requests tabs, and listens to the party,
 * friend and message managers to keep them current. OpenTab hides the old tab behind a loading
 * visual, starts the new tab's sync and lets OnTabSynced reveal it. The two list tabs draw their
 * rows from reusable pools that ValidateEntriesList enlarges on demand, possibly finishing later,
 * so a flag for each list keeps two fills from overlapping. Notifications call the same sync
 * methods without callbacks, which refreshes the rows without revealing a tab. Register must have
 * found the managers before their data can appear, so both Load and Show call it.
 */
#include "game/ui/social/FriendsPopup.hpp"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "game/core/managers/LocalizationLookUp.hpp"
#include "game/core/player/ProfileManager.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/core/managers/IFriendManager.hpp"
#include "game/party/IMessageManager.hpp"
#include "game/core/managers/IPartySystem.hpp"
#include "game/ui/framework/Localize.hpp"
#include "game/ui/manager/UIManager.hpp"
#include "game/ui/social/FriendsPopupEntryBase.hpp"
#include "game/ui/social/FriendsPopupListHeader.hpp"
#include "game/ui/social/FriendsPopupPartyMember.hpp"
#include "game/ui/social/SocialPopupHelpers.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/ui/CanvasGroup.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/engine/ui/controls/Button.hpp"

namespace SKV::UI {

using Managers::InboxCategory;
using Managers::UIPopups;
using Term = LocalizationLookUp::Term;

namespace {

// The enum value doubles as the index into the arrays of buttons, contents, footers and tab
// pictures, so their order has to match it.
std::size_t Index(FriendsPopup::Categories tab) { return static_cast<std::size_t>(tab); }

void SetGroupActive(const Platform::Ref<Platform::UI::CanvasGroup>& group, bool active) {
  if (auto* g = group.Get()) g->gameObject().SetActive(active);
}

// Gives an empty handle when the button is missing, so callers can store the result without a
// test.
template <typename F>
Platform::EventHandle Bind(const Platform::Ref<Platform::UI::Button>& button, F&& action) {
  return button ? button->onClick().Add(std::forward<F>(action)) : Platform::EventHandle{};
}

// A button that has been destroyed in the meantime is skipped.
void Unbind(const Platform::Ref<Platform::UI::Button>& button, Platform::EventHandle handle) {
  if (auto* b = button.Get()) b->onClick().Remove(handle);
}

}  // namespace

void FriendsPopup::Load() {
  UIPopupBase::Load();
  // Managers that are not up yet are left null here and picked up by a later Show.
  Register();
  // The button listeners share this Ref and test it on each press, so none of them reaches a popup
  // that is gone.
  const Platform::Ref<FriendsPopup> self(this);
  m_closeHandle = Bind(_btnClose, [self] { if (self) self->ClosePressed(); });
  m_leaveHandle = Bind(_btnLeaveParty, [self] { if (self) self->LeavePartyPressed(); });
  m_addFriendsHandle = Bind(_btnAddFriends, [self] { if (self) self->AddFriendPressed(); });
  m_shareHandle = Bind(_btnSharePartyLink, [self] { if (self) self->SharePartyPressed(); });
  m_inviteHandle = Bind(_btnInvitePartyMember, [self] { if (self) self->InviteToPartyPressed(); });
  auto setupHeader = [](const Platform::Ref<FriendsPopupListHeader>& header, const Platform::Ref<Platform::Transform>& rect) {
    if (header && rect) header->Setup(*rect);
  };
  setupHeader(_headerOnlineFriends, _rectOnlineFriendEntries);
  setupHeader(_headerOfflineFriends, _rectOfflineFriendEntries);
  setupHeader(_headerFriendRequests, _rectFriendRequestEntries);
  setupHeader(_headerPartyInvitations, _rectPartyInvitationEntries);
  // The pools start empty; their entries are made when a list first needs them.
  _friendEntries.clear();
  _requestEntries.clear();
  _currentTab = Categories::Party;
  for (std::size_t tab = 0; tab < kTabs; ++tab) {
    const auto category = static_cast<Categories>(tab);
    m_tabHandles[tab] = Bind(_btnTabs[tab], [self, category] {
      // A press on the open tab is ignored, as reopening it would flash the loading visual for
      // nothing.
      if (self && self->_currentTab != category) self->OpenTab(category);
    });
    // All contents and footers start hidden, the Party tab's included, until OnTabSynced reveals
    // the current one.
    SetGroupActive(_groupContent[tab], false);
    SetGroupActive(_groupFooters[tab], false);
  }
  for (const auto& slot : _partyMembers)
    if (auto* member = slot.Get()) member->Load();
}

// May be called any number of times: a manager is looked up only while its pointer is null, so the
// popup is added to each one as a listener only once.
void FriendsPopup::Register() {
  // The party may come up after the interface: whatever was missing at load is taken now.
  if (!_partySystem && (_partySystem = Social::Party())) _partySystem->AddListener(this);
  if (!_friendManager && (_friendManager = Social::Friends())) _friendManager->AddListener(this);
  if (!_messageManager && (_messageManager = Social::Messages())) _messageManager->AddListener(this);
  m_registered = true;
}

void FriendsPopup::Show(Completed completed) {
  Register();
  UIPopupBase::Show(std::move(completed));
  const int members = _partySystem ? _partySystem->GetPartyMemberCount() : 0;
  // A party of two or more opens on the party, otherwise waiting requests come first, then the
  // friends. One member with three pending opens Requests; one member with none opens Friends.
  // OpenTab is used since SwitchToTab would skip a tab that is already current, leaving its
  // content unsynced.
  if (members >= 2) OpenTab(Categories::Party);
  else if (PendingRequestCount() >= 1) OpenTab(Categories::Requests);
  else OpenTab(Categories::Friends);
}

void FriendsPopup::Hide(Completed completed) { UIPopupBase::Hide(std::move(completed)); }

// Passes no callbacks, so the rows are refilled but the visible tab and the loading visual stay as
// they are.
void FriendsPopup::Sync() {
  SyncFriendsTab();
  SyncRequestsTab();
  SyncPartyTab();
  SyncRequestsNotificationCrumb();
}

void FriendsPopup::Free() {
  if (m_registered) {
    // Only the managers still alive in this root: a root that went first took its own with it.
    if (_partySystem && Social::Party() == _partySystem) _partySystem->RemoveListener(this);
    if (_messageManager && Social::Messages() == _messageManager) _messageManager->RemoveListener(this);
    if (_friendManager && Social::Friends() == _friendManager) _friendManager->RemoveListener(this);
    m_registered = false;
  }
  // Cleared so that a later Register looks the managers up afresh and adds the listener again.
  _partySystem = nullptr;
  _messageManager = nullptr;
  _friendManager = nullptr;
  Unbind(_btnInvitePartyMember, m_inviteHandle);
  Unbind(_btnSharePartyLink, m_shareHandle);
  Unbind(_btnLeaveParty, m_leaveHandle);
  Unbind(_btnAddFriends, m_addFriendsHandle);
  Unbind(_btnClose, m_closeHandle);
  for (std::size_t tab = 0; tab < kTabs; ++tab) Unbind(_btnTabs[tab], m_tabHandles[tab]);
  UIPopupBase::Free();
}

// --- tabs -------------------------------------------------------------------------------------

void FriendsPopup::ShowTabLook(Categories tab, bool active) {
  if (auto* picture = _imgTabs[Index(tab)].Get()) picture->SetSprite(active ? _sprTabActive : _sprTabNormal);
}

void FriendsPopup::SwitchToTab(Categories newTab) {
  if (newTab != _currentTab) OpenTab(newTab);
}

void FriendsPopup::OpenTab(Categories newTab) {
  // MAX is refused before anything changes; it would otherwise fall into the default case and
  // serve as an array index.
  if (newTab == Categories::MAX) return;
  SetGroupActive(_groupLoadingVisual, true);
  SetGroupActive(_groupContent[Index(_currentTab)], false);
  SetGroupActive(_groupFooters[Index(_currentTab)], false);
  ShowTabLook(_currentTab, false);
  // Must be set before the sync starts: a sync may complete within the call, and OnTabSynced
  // reveals whatever tab _currentTab names.
  _currentTab = newTab;
  const Platform::Ref<FriendsPopup> self(this);
  auto synced = [self] { if (self) self->OnTabSynced(); };
  auto cancelled = [self] { if (self) self->OnTabSyncCancelled(); };
  switch (newTab) {
    case Categories::Party: SyncPartyTab(synced); break;
    // Cancelled is called when a fill of this list is already running. The tab then looks selected
    // while the loading visual stays until the queued fill completes.
    case Categories::Friends: SyncFriendsTab(synced, cancelled); break;
    default: SyncRequestsTab(synced, cancelled); break;
  }
}

// Works on the tab that is current now, not the one that asked. If the player has moved from
// Friends to Party before the friends are filled, the late call merely reveals Party again.
void FriendsPopup::OnTabSynced() {
  SetGroupActive(_groupLoadingVisual, false);
  SetGroupActive(_groupContent[Index(_currentTab)], true);
  SetGroupActive(_groupFooters[Index(_currentTab)], true);
  ShowTabLook(_currentTab, true);
  // The header shows the party's member count, so it is enabled only on that tab.
  if (auto* header = _txtHeader.Get()) header->SetEnabled(_currentTab == Categories::Party);
}

// Leaves the content hidden and the loading visual on, because the rows are still being filled for
// the earlier caller.
void FriendsPopup::OnTabSyncCancelled() {
  ShowTabLook(_currentTab, true);
  if (auto* header = _txtHeader.Get()) header->SetEnabled(_currentTab == Categories::Party);
}

// --- the party tab ----------------------------------------------------------------------------

void FriendsPopup::SyncPartyTab(Callback completed) {
  auto* party = _partySystem;
  // Asks for fresh member data before the members are read below.
  if (party && party->IsInParty()) party->PollLatestMemberData();
  const auto* profiles = GameManager::Get<Managers::ProfileManager>();
  const std::string self = profiles ? profiles->UserId() : std::string();
  const std::string selfPresence = party ? party->SelfUserId() : std::string();
  std::size_t slot = 0;
  if (party)
    for (const PartyMember& member : party->PartyMembers()) {
      if (slot >= _partyMembers.size()) break;
      // The local player is recognised by the profile's id against the member's canonicalID. Only
      // when no profile id is known are the party's own user ids compared, and an empty one never
      // matches.
      const bool local = self.empty() ? !selfPresence.empty() && member.UserId == selfPresence : member.Data.canonicalID == self;
      if (auto* place = _partyMembers[slot].Get()) {
        place->SetData(member.UserId, member.Data, local);
        place->Sync();
        place->Show();
      }
      // Advances even past an empty slot, so a member's position in the party always equals its
      // slot number.
      ++slot;
    }
  // Limited by both the slots built and the party's size limit. With six slots, a limit of four
  // and two members, slots 2 and 3 are emptied.
  const std::size_t most = std::min(_partyMembers.size(), static_cast<std::size_t>(party ? party->MaxMemberCount() : 0));
  for (; slot < most; ++slot)
    if (auto* place = _partyMembers[slot].Get()) {
      // The data is cleared in the completion of Hide, so the old member's details do not vanish
      // while the slot is still on its way out.
      place->Hide([place] {
        place->SetData({}, std::nullopt, false);
        place->Sync();
      });
    }
  const bool solo = !party || party->IsSolo();
  if (auto* leave = _btnLeaveParty.Get()) {
    leave->SetInteractable(!solo);
    leave->gameObject().SetActive(!solo);
  }
  // An invitation needs a party to join and room in it, so the button is hidden outside a party
  // and in a full one.
  if (auto* invite = _btnInvitePartyMember.Get())
    invite->gameObject().SetActive(party && party->IsInParty() && !party->IsOurPartyFull());
  if (auto* header = _txtHeader.Get()) {
    const int count = party ? party->GetPartyMemberCount() : 0;
    // Out of the party's own limit: a fixed six would show room that is not there.
    const int most = party ? party->MaxMemberCount() : 0;
    // For two members and a limit of four, the translated label is followed by (2/4). Without a
    // party system it reads (0/0).
    header->SetText(Localize(Term::Skvgame_Parties_LABEL_PARTYMEMBERS) + " (" + std::to_string(count) + "/" +
                    std::to_string(most) + ")");
  }
  // This tab fills its slots without waiting for new entries, so it needs neither a busy flag nor
  // a cancelled callback.
  if (completed) completed();
}

// --- the list tabs ----------------------------------------------------------------------------

void FriendsPopup::SyncFriendsTab(Callback completed, Callback cancelled) {
  if (_friendsTabSyncInProgress) {
    // The tab opened while a notice's fill ran: it fills again, and shows, once that one ends;
    // else its rows would stay hidden behind the loading visual.
    if (completed) m_friendsTabOpening = std::move(completed);
    if (cancelled) cancelled();
    return;
  }
  // Set before the pool is checked, because creating entries may take a while and another
  // notification can ask for a sync in between.
  _friendsTabSyncInProgress = true;
  const auto* friends = _friendManager;
  auto online = friends ? friends->OnlineFriends() : std::vector<Managers::FriendData>{};
  auto offline = friends ? friends->OfflineFriends() : std::vector<Managers::FriendData>{};
  // Counted before the lists are moved into the callback below, which leaves the local ones
  // unspecified.
  const std::size_t needed = online.size() + offline.size();
  const Platform::Ref<FriendsPopup> self(this);
  // The callback owns copies of both lists, so the rows and header counts come from the same
  // snapshot even if the friend manager changes while entries are being made.
  ValidateEntriesList(_friendEntries, needed, _templateFriendEntry, _rectOnlineFriendEntries.Get(),
                      [self, online = std::move(online), offline = std::move(offline), completed = std::move(completed)] {
    if (!self) return;
    FriendsPopup& popup = *self;
    std::size_t index = 0;
    try {
      auto place = [&](const std::vector<Managers::FriendData>& list, const Platform::Ref<Platform::Transform>& parent) {
        for (const Managers::FriendData& friendData : list) {
          // The pool can be smaller than the lists when entries could not be created; the friends
          // that do not fit are then left out.
          if (index >= popup._friendEntries.size()) return;
          FriendsPopupEntryBase* entry = popup._friendEntries[index].Get();
          if (entry && parent) entry->SetupAndShow(FriendsPopupEntryBase::FriendsPopupEntryData::From(friendData), *parent);
          ++index;
        }
      };
      // Both lists share one pool and one running index. With three online and two offline
      // friends, entries 0 to 2 go to the online section and 3 and 4 to the offline one.
      place(online, popup._rectOnlineFriendEntries);
      place(offline, popup._rectOfflineFriendEntries);
    } catch (const std::exception& e) {
      // An exception is logged and goes no further, so the code below still clears the busy flag;
      // otherwise each later sync would be turned away.
      Platform::Console::LogError(std::string("[FriendsPopup] filling the friends failed: ") + e.what());
    }
    // Hides the entries left over from a longer list. After an exception the index still points at
    // the entry that failed, so that one is hidden as well.
    HideUnusedEntriesInList(popup._friendEntries, index);
    if (auto* header = popup._headerOnlineFriends.Get()) header->Sync(static_cast<int>(online.size()));
    if (auto* header = popup._headerOfflineFriends.Get()) header->Sync(static_cast<int>(offline.size()));
    // Must be cleared before the callbacks: the repeated sync below would otherwise find the flag
    // set and only queue itself again.
    popup._friendsTabSyncInProgress = false;
    if (completed) completed();
    // The waiting callback is taken out before it is used, so it runs once. If several openings
    // came in meanwhile, only the last was kept.
    if (auto opening = std::exchange(popup.m_friendsTabOpening, nullptr)) popup.SyncFriendsTab(std::move(opening));
  });
}

void FriendsPopup::SyncRequestsTab(Callback completed, Callback cancelled) {
  if (_requestsTabSyncInProgress) {
    // Same hand-over as in SyncFriendsTab: an opening tab waits for the running fill, while a
    // plain refresh is dropped.
    if (completed) m_requestsTabOpening = std::move(completed);
    if (cancelled) cancelled();
    return;
  }
  _requestsTabSyncInProgress = true;
  std::vector<Managers::FriendRequestData> requests;
  if (_friendManager) requests = _friendManager->IncomingFriendRequestData();
  std::vector<Managers::Message> invites;
  if (_messageManager) invites = _messageManager->InboxMessages(InboxCategory::ReceivedPartyInvite);
  // Friend requests and party invitations are shown by the same kind of entry, so one pool has to
  // cover both. Two requests and three invitations need five entries.
  const std::size_t needed = requests.size() + invites.size();
  const Platform::Ref<FriendsPopup> self(this);
  ValidateEntriesList(_requestEntries, needed, _templateRequestEntry, _rectFriendRequestEntries.Get(),
                      [self, requests = std::move(requests), invites = std::move(invites), completed = std::move(completed)] {
    if (!self) return;
    FriendsPopup& popup = *self;
    std::size_t index = 0;
    try {
      for (const auto& request : requests) {
        if (index >= popup._requestEntries.size()) break;
        if (auto* entry = popup._requestEntries[index].Get(); entry && popup._rectFriendRequestEntries)
          entry->SetupAndShow(FriendsPopupEntryBase::FriendsPopupEntryData::From(request), *popup._rectFriendRequestEntries);
        ++index;
      }
      for (const auto& invite : invites) {
        if (index >= popup._requestEntries.size()) break;
        if (auto* entry = popup._requestEntries[index].Get(); entry && popup._rectPartyInvitationEntries)
          entry->SetupAndShow(FriendsPopupEntryBase::FriendsPopupEntryData::From(invite), *popup._rectPartyInvitationEntries);
        ++index;
      }
    } catch (const std::exception& e) {
      Platform::Console::LogError(std::string("[FriendsPopup] filling the requests failed: ") + e.what());
    }
    // Same cleanup order as for the friends: surplus entries first, then the headers, then the
    // flag, and the callbacks last.
    HideUnusedEntriesInList(popup._requestEntries, index);
    if (auto* header = popup._headerFriendRequests.Get()) header->Sync(static_cast<int>(requests.size()));
    if (auto* header = popup._headerPartyInvitations.Get()) header->Sync(static_cast<int>(invites.size()));
    popup._requestsTabSyncInProgress = false;
    if (completed) completed();
    if (auto opening = std::exchange(popup.m_requestsTabOpening, nullptr)) popup.SyncRequestsTab(std::move(opening));
  });
}

void FriendsPopup::ValidateEntriesList(Pool& entries, std::size_t neededCount, const Platform::Template& entryTemplate,
                                       Platform::Transform* rectParent, Callback completed) {
  auto* ui = Social::Interface();
  // When the pool is large enough, or nothing can be created, the callback runs right here inside
  // the call. Callers must therefore have their state ready beforehand and cope with too few
  // entries.
  if (entries.size() >= neededCount || !ui || !entryTemplate) {
    completed();
    return;
  }
  entries.reserve(neededCount);
  const Platform::Ref<FriendsPopup> self(this);
  // Remembers which pool is meant as a pointer to member, so the later callback reaches it through
  // the checked Ref rather than through a reference into a popup that may be gone. Any list other
  // than _friendEntries is taken for the request pool.
  Pool FriendsPopup::*pool = &entries == &_friendEntries ? &FriendsPopup::_friendEntries : &FriendsPopup::_requestEntries;
  // Only the shortfall is created: with five entries and seven needed, two more are made.
  ui->BatchCreateUIElements(&entryTemplate, static_cast<int>(neededCount - entries.size()), rectParent,
                            [self, pool, completed = std::move(completed)](std::vector<UIElement*>* made) {
    if (!self) return;
    // The batch may deliver nothing, or elements without the entry component; these are skipped
    // and the fill goes on with what the pool holds.
    if (made)
      for (UIElement* element : *made)
        if (auto* entry = element ? element->GetComponent<FriendsPopupEntryBase>() : nullptr) ((*self).*pool).emplace_back(entry);
    completed();
  });
}

void FriendsPopup::HideUnusedEntriesInList(Pool& entries, std::size_t from) {
  // Entries are cleared and hidden but never removed, so the pool keeps its largest size and later
  // syncs can reuse them.
  for (std::size_t i = from; i < entries.size(); ++i)
    if (auto* entry = entries[i].Get()) entry->ClearAndHide();
}

// Counts friend requests and party invitations together, so two of the first and one of the second
// give 3. A missing manager adds 0. Show uses the sum to pick the tab and the crumb to show its
// number.
int FriendsPopup::PendingRequestCount() const {
  const int requests = _friendManager ? static_cast<int>(_friendManager->IncomingFriendRequestData().size()) : 0;
  const int invites = _messageManager ? _messageManager->InboxCount(InboxCategory::ReceivedPartyInvite) : 0;
  return requests + invites;
}

void FriendsPopup::SyncRequestsNotificationCrumb() {
  const int count = PendingRequestCount();
  if (auto* crumb = _imgRequestsCrumb.Get()) crumb->SetEnabled(count > 0);
  if (auto* text = _txtRequestsCrumb.Get()) {
    // The number is written even at zero, but then it is disabled along with the crumb's picture.
    text->SetEnabled(count > 0);
    text->SetText(std::to_string(count));
  }
}

// --- buttons ----------------------------------------------------------------------------------

void FriendsPopup::LeavePartyPressed() {
  auto* ui = Social::Interface();
  if (!ui) return;
  // The party is looked up again when the player confirms, since it can be gone by then. The
  // callback captures nothing, so it does not depend on this popup still existing.
  ui->ConfigureAndShowConfirmationDialogue(Localize(Term::Skvgame_Parties_QUESTION_LEAVEPARTY), [] {
    if (auto* party = Social::Party()) party->LeaveParty(Tessarine::Party::ELeavePartyReason::LeaveLocal);
  }, {});
}

void FriendsPopup::SharePartyPressed() { OpenSharing(Managers::ISharingPopup::ShareType::Party); }

void FriendsPopup::AddFriendPressed() { OpenSharing(Managers::ISharingPopup::ShareType::Friends); }

// The sharing popup shows whichever link it was last set to: it is set, and synced, first.
void FriendsPopup::OpenSharing(Managers::ISharingPopup::ShareType type) {
  auto* ui = Social::Interface();
  if (!ui) return;
  // The same popup is fetched under two types: as the sharing interface to set the kind of link,
  // and as a plain element to redraw it.
  if (auto* sharing = ui->GetPopup<Managers::ISharingPopup>(UIPopups::SharingPopup)) sharing->Configure(type);
  if (auto* element = ui->GetPopup<UIElement>(UIPopups::SharingPopup)) element->Sync();
  ui->ShowPopup(UIPopups::SharingPopup);
}

void FriendsPopup::InviteToPartyPressed() {
  if (auto* ui = Social::Interface()) ui->ShowPopup(UIPopups::InviteFriendsToParty);
}

void FriendsPopup::ClosePressed() {
  if (auto* ui = Social::Interface()) ui->CloseCurrentPopup();
}

// --- notifications ----------------------------------------------------------------------------

void FriendsPopup::OnJoinedParty(const Party&, Tessarine::Party::EJoinPartyReason) {
  // A hidden popup only refreshes its party slots, because Show picks the tab itself. A visible
  // one on another tab jumps to the party, which syncs it on the way.
  if (!IsVisible()) SyncPartyTab();
  else if (_currentTab != Categories::Party) OpenTab(Categories::Party);
}

// The party slots are refreshed together with the friends, as a change to the list also updates
// them.
void FriendsPopup::OnFriendsListUpdated() {
  SyncPartyTab();
  SyncFriendsTab();
}

void FriendsPopup::OnFriendRequestsListUpdated() {
  SyncPartyTab();
  SyncRequestsTab();
  // SyncRequestsTab does not touch the crumb, so it is updated separately to keep its count
  // current while other tabs are open.
  SyncRequestsNotificationCrumb();
}

// Party invitations arrive through the inbox, so the requests list and its crumb have to follow
// it.
void FriendsPopup::OnInboxUpdated(const Managers::Inbox*) {
  SyncFriendsTab();
  SyncRequestsTab();
  SyncRequestsNotificationCrumb();
}

}  // namespace SKV::UI
