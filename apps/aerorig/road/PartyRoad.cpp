#include "road/PartyRoad.hpp"

#include <algorithm>
#include <optional>

#include "game/core/managers/IPartySystem.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/party/FriendManager.hpp"
#include "game/party/MessageManager.hpp"
#include "game/party/PartySystem.hpp"
#include "game/ui/manager/UIManager.hpp"
#include "game/ui/social/FriendsPopup.hpp"
#include "game/ui/popups/PlayerInfoPopup.hpp"
#include "game/ui/social/FriendsPopupEntryBase.hpp"
#include "game/ui/social/FriendsPopupFriendEntry.hpp"
#include "game/ui/social/InvitePopup.hpp"
#include "game/ui/social/InvitePopupFriendEntry.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/ui/controls/Button.hpp"
#include "platform/engine/core/EnumNames.hpp"
#include "platform/engine/ui/Text.hpp"
#include "quillarc/root/QuillarcSdk.hpp"

namespace Aerorig {

namespace {

namespace Social = Quillarc::Framework::Systems::Friends;
using SKV::GameManager;
using SKV::Managers::FriendManager;
using SKV::Managers::Message;
using SKV::Managers::MessageManager;
using SKV::Managers::MessageSubjects;
using SKV::Managers::UIPopups;
using Tessarine::Party::PartySystem;

std::string Count(const SKV::Party& party) {
  return std::to_string(party.Members.size()) + (party.Members.size() == 1 ? " member" : " members");
}

}  // namespace

// --- the narrator -------------------------------------------------------------------------------

void PartyNarrator::OnUserJoinedParty(const SKV::PartyMember& member, const SKV::Party& party) {
  m_say("party: " + m_nameOf(member.UserId) + " joined, " + Count(party));
}

void PartyNarrator::OnUserLeftParty(const SKV::PartyMember& member, const SKV::Party& party) {
  m_say("party: " + m_nameOf(member.UserId) + " left, " + Count(party));
}

void PartyNarrator::OnJoinedParty(const SKV::Party& party, Tessarine::Party::EJoinPartyReason reason) {
  const std::string leader = party.LeaderId == party.SelfId ? "this player" : m_nameOf(party.LeaderId);
  m_say("party: in a party of " + Count(party) + " led by " + leader + " (" + Platform::EnumName(reason) + ")");
}

void PartyNarrator::OnLeftParty(const SKV::Party&, Tessarine::Party::ELeavePartyReason reason) {
  m_say("party: left the party (" + Platform::EnumName(reason) + ")");
  m_lastRoom = -1;
}

void PartyNarrator::OnPartyLeaderChanged(const SKV::PartyMember& leader, const SKV::Party& party) {
  m_say("party: the lead passes to " + (leader.UserId == party.SelfId ? std::string("this player") : m_nameOf(leader.UserId)));
}

void PartyNarrator::OnPartyDataReceived(const SKV::PartyData& data) {
  const int room = data.PartyRoomDataValid() ? 1 : 0;
  if (room == m_lastRoom) return;
  m_lastRoom = room;
  m_say(room ? "party: the leader's race session is in the party data" : "party: the leader is in the menus");
}

// --- the meeting --------------------------------------------------------------------------------

// What one device's friends system told it.
struct PartyMeeting::Friends final : Social::IFriendsSystemListener {
  std::shared_ptr<Social::IFriendsSystem> system;
  std::vector<Social::FriendId> received;  // who asked
  std::vector<std::string> accepted;  // answers that came back accepted
  int sent = 0, answered = 0;
  bool listed = false;  // the friends list came back
  std::vector<Social::FriendId> friends;

  void OnGetFriendsCompleted(Social::FriendsError error, const Social::Message&, const Social::FriendsPagePtr& page,
                             const std::any& context) override {
    if (context.type() != typeid(std::string) || std::any_cast<std::string>(context) != "road") return;
    if (page) friends = page->Ids;
    listed = error == Social::FriendsError::None;
  }
  bool IsFriend(const PartyRoadDevice& device) const {
    for (const Social::FriendId& id : friends)
      if (id.Id() == device.accountId || id.BackendId() == device.backendUserId) return true;
    return false;
  }

  void OnFriendRequestReceived(const Social::FriendId& user, DateTimeOffset) override { received.push_back(user); }
  void OnSendFriendRequestCompleted(const Social::FriendId&, Social::FriendsError error, const Social::Message&,
                                    const std::any&) override {
    if (error == Social::FriendsError::None) ++sent;
  }
  void OnAcceptFriendRequestCompleted(const Social::FriendId& id, Social::FriendsError error, const Social::Message&,
                                      const std::any&) override {
    if (error == Social::FriendsError::None) accepted.push_back(id.Id());
    ++answered;
  }
};

// What one device's message manager told it: every party invite is told, and while the
// players meet an invite from the first player is accepted.
struct PartyMeeting::Messages final : SKV::Managers::IMessageManagerListener {
  PartyRoadDevice* device = nullptr;
  const std::vector<PartyRoadDevice>* devices = nullptr;
  MessageManager* manager = nullptr;
  std::vector<std::string> invitesFrom;  // account ids whose invite waits for the player

  std::string NameOf(const std::string& accountId) const {
    for (const PartyRoadDevice& other : *devices)
      if (other.accountId == accountId) return other.name;
    return "a player";
  }
  void OnPartyInviteReceived(const Message& message) override {
    device->say("messages: a party invite from " + NameOf(message.Content.SenderUserID));
    invitesFrom.push_back(message.Content.SenderUserID);
  }
  void OnMessageReceived(const Message& message) override {
    const std::string sender = NameOf(message.Content.SenderUserID);
    if (message.Subject == MessageSubjects::PARTY_INVITE && message.Code == SKV::Managers::NOTIFICATION_CODE_ACCEPT)
      device->say("messages: " + sender + " accepted the party invite");
    if (message.Subject != MessageSubjects::PARTY_REQUEST) return;
    if (message.Code == SKV::Managers::NOTIFICATION_CODE_REQUEST) device->say("messages: a join request from " + sender);
    if (message.Code == SKV::Managers::NOTIFICATION_CODE_ACCEPT) device->say("messages: " + sender + " lets the player in");
  }
  void OnPartyJoinRejected(const Message& message) override {
    device->say("messages: " + NameOf(message.Content.SenderUserID) + " turned the join request down");
    turnedDownBy.push_back(message.Content.SenderUserID);
  }
  std::vector<std::string> turnedDownBy;  // account ids that refused the player's join request
};

struct PartyMeeting::FarewellState {
  int step = 0;
  double since = 0.0;
  double now = 0.0;
  std::size_t leader = 0, promoted = 0, removed = 0;
  std::optional<std::size_t> friendInParty;  // a friend of the removed player, still in the party
  std::string partyId;  // the promoted leader's party, before the disband
  bool done = false;
};

PartyMeeting::PartyMeeting(std::vector<PartyRoadDevice> devices) : m_devices(std::move(devices)) {
  m_invited.assign(m_devices.size(), false);
  m_toldTutorial.assign(m_devices.size(), false);
  m_waited.assign(m_devices.size(), 0);
  m_forged.assign(m_devices.size(), 0);
  for (PartyRoadDevice& device : m_devices) {
    auto friends = std::make_unique<Friends>();
    auto messages = std::make_unique<Messages>();
    messages->device = &device;
    messages->devices = &m_devices;
    device.run([&] {
      friends->system = Quillarc::QuillarcSdk::FindSystem<Social::IFriendsSystem>();
      if (friends->system) friends->system->AddListener(friends.get());
      messages->manager = GameManager::Get<MessageManager>();
      if (messages->manager) messages->manager->AddListener(messages.get());
    });
    m_friends.push_back(std::move(friends));
    m_messages.push_back(std::move(messages));
  }
}

PartyMeeting::~PartyMeeting() {
  for (std::size_t i = 0; i < m_devices.size(); ++i)
    m_devices[i].run([&] {
      if (m_friends[i]->system) m_friends[i]->system->RemoveListener(m_friends[i].get());
      if (m_messages[i]->manager && GameManager::Get<MessageManager>() == m_messages[i]->manager)
        m_messages[i]->manager->RemoveListener(m_messages[i].get());
    });
}

void PartyMeeting::Watch() {
  for (std::size_t i = 0; i < m_devices.size(); ++i) {
    int dropped = 0;
    m_devices[i].run([&] {
      if (auto* messages = GameManager::Get<MessageManager>()) dropped = messages->ForgedMessagesDropped();
    });
    for (; m_forged[i] < dropped; ++m_forged[i]) m_devices[i].say("messages: a message whose payload names another sender is dropped");
  }
}

bool PartyMeeting::Step() {
  if (m_together || m_devices.size() < 2) return m_together;
  PartyRoadDevice& host = m_devices.front();
  Friends& hostFriends = *m_friends.front();
  // Each friend accepts the invite that reached it, whenever it comes.
  for (std::size_t i = 1; i < m_devices.size() && m_stage >= 2; ++i) {
    Messages& messages = *m_messages[i];
    for (const std::string& sender : messages.invitesFrom) {
      if (sender != host.accountId || !messages.manager) continue;
      m_devices[i].say("-- the player accepts the party invite from " + host.name);
      m_devices[i].run([&] { messages.manager->SendPartyInviteResponse(sender, true); });
    }
    messages.invitesFrom.clear();
  }
  switch (m_stage) {
    case 0: {  // everyone is in a party of their own first, and the host knows its friends
      bool ready = hostFriends.system != nullptr;
      for (PartyRoadDevice& device : m_devices)
        device.run([&] { ready = ready && PartySystem::Instance() && PartySystem::Instance()->IsInParty(); });
      if (!ready) return false;
      if (!m_listing) {
        m_listing = true;
        host.run([&] { hostFriends.system->GetFriends(std::nullopt, nullptr, std::any(std::string("road"))); });
      }
      if (!hostFriends.listed) return false;
      std::string names, already;
      for (std::size_t i = 1; i < m_devices.size(); ++i) {
        if (hostFriends.IsFriend(m_devices[i])) {
          m_friends[i]->accepted.push_back(host.accountId);
          already += (already.empty() ? "" : ", ") + m_devices[i].name;
          continue;
        }
        const std::string id = m_devices[i].accountId;
        host.run([&] { hostFriends.system->SendFriendRequest(Social::FriendId(id), std::any(std::string("road"))); });
        names += (names.empty() ? "" : ", ") + m_devices[i].name;
      }
      if (!already.empty()) host.say("friends: already friends with " + already);
      if (!names.empty()) host.say("-- the player sends friend requests to " + names);
      m_stage = 1;
      return false;
    }
    case 1: {  // each other player accepts the request that reached it
      for (std::size_t i = 1; i < m_devices.size(); ++i) {
        Friends& friends = *m_friends[i];
        if (friends.received.empty()) continue;
        const Social::FriendId asked = friends.received.front();
        friends.received.erase(friends.received.begin());
        m_devices[i].say("friends: a request from " + host.name + "; the player accepts it");
        m_devices[i].run([&] { friends.system->AcceptFriendRequest(asked, std::any(std::string("road"))); });
      }
      for (std::size_t i = 1; i < m_devices.size(); ++i)
        if (m_friends[i]->accepted.empty()) return false;
      host.say("friends: " + std::to_string(m_devices.size() - 1) + " friends");
      m_stage = 2;
      return false;
    }
    case 2: {  // the host invites each friend it sees online in the game, from its invite popup
      bool allInvited = true;
      for (std::size_t i = 1; i < m_devices.size(); ++i) {
        if (m_invited[i]) continue;
        allInvited = false;
        bool online = false, inTutorial = false, popupsShut = false;
        const std::string id = m_devices[i].accountId;
        host.run([&] {
          auto* friends = GameManager::Get<FriendManager>();
          SKV::Managers::FriendData data;
          online = friends && friends->TryGetFriend(id, data) && data.IsConsideredOnline() && data.HasValidSubstatus;
          inTutorial = data.GameState == SKV::Managers::EFriendGameState::InTutorial ||
                       data.GameState == SKV::Managers::EFriendGameState::Initializing;
          auto* ui = GameManager::Get<SKV::Managers::UIManager>();
          popupsShut = !ui || !ui->QueryPopupIsOpen(m_popups == 2 ? UIPopups::InviteFriendsToParty : UIPopups::Social);
        });
        if (!online) continue;
        // A change of scene closed them: the player opens them again.
        if (m_popups > 0 && popupsShut) m_popups = 0;
        if (m_popups == 0 && OpenFriendsPopupOnFriend(m_devices[i])) m_popups = 1;
        if (m_popups == 1 && !m_infoSeen) {
          m_infoSeen = true;
          LookAtFriendsInfo(m_devices[i]);
        }
        if (m_popups == 1) {
          host.say("social: the friends popup lists " + m_devices[i].name +
                   " online; the player opens the party tab and presses invite");
          host.run([&] {
            auto* ui = GameManager::Get<SKV::Managers::UIManager>();
            auto* popup = ui ? ui->GetPopup<SKV::UI::FriendsPopup>(UIPopups::Social) : nullptr;
            if (!popup) return;
            if (auto* tab = popup->_btnTabs[0].Get()) tab->Press();
            if (auto* invite = popup->_btnInvitePartyMember.Get()) invite->Press();
          });
          m_popups = 2;
          continue;  // its rows come a frame later
        }
        if (m_popups != 2) {
          ++m_waited[i];
          if (m_waited[i] <= kPopupPatience) continue;
        }
        bool sent = PressInviteInInvitePopup(m_devices[i]);
        // Popups that never list the friend do not keep the party apart.
        const bool givenUp = ++m_waited[i] > kPopupPatience;
        if (!sent && (inTutorial || givenUp)) {
          // The popup lists no one still in the tutorial: the invite goes in the game instead.
          if (!m_toldTutorial[i])
            host.say("social: the invite popup does not list " + m_devices[i].name +
                     (inTutorial ? ", still in the tutorial" : ""));
          m_toldTutorial[i] = true;
          host.run([&] {
            auto* messages = GameManager::Get<MessageManager>();
            sent = messages && messages->SendPartyInvite(id);
          });
        }
        if (!sent) continue;
        m_invited[i] = true;
        host.say("-- the player invites " + m_devices[i].name + " into the party");
        host.say("messages: a party invite goes to " + m_devices[i].name + " in the game");
      }
      if (!allInvited) return false;
      host.run([] {
        if (auto* ui = GameManager::Get<SKV::Managers::UIManager>()) ui->CloseAllPopups();
      });
      m_popups = 0;
      m_stage = 3;
      return false;
    }
    default: {
      bool together = true;
      std::string id;
      host.run([&] { id = PartySystem::Instance()->PartyID(); });
      for (PartyRoadDevice& device : m_devices)
        device.run([&] {
          const PartySystem* party = PartySystem::Instance();
          together = together && party->IsInParty() && party->PartyID() == id &&
                     party->GetPartyMemberCount() == static_cast<int>(m_devices.size());
        });
      m_together = together;
      return m_together;
    }
  }
}

bool PartyMeeting::Farewell(const std::vector<bool>& active, double now) {
  if (!m_together) return true;
  if (!m_farewell) {
    m_farewell = std::make_unique<FarewellState>();
    m_farewell->since = now;
  }
  FarewellState& farewell = *m_farewell;
  if (farewell.done) return true;
  farewell.now = now;
  const int step = farewell.step;
  if (FarewellStep(farewell, active)) farewell.since = now;
  if (!farewell.done && farewell.step == step && now - farewell.since > kFarewellPatience) {
    // A step that never completes does not keep the players from quitting.
    m_devices.front().say("party: the farewell stops at its step " + std::to_string(step));
    farewell.done = true;
  }
  return farewell.done;
}

// One step of the farewell; true when it moved on.
bool PartyMeeting::FarewellStep(FarewellState& farewell, const std::vector<bool>& active) {
  auto party = [&](std::size_t i) {
    const PartySystem* system = nullptr;
    m_devices[i].run([&] { system = PartySystem::Instance(); });
    return system;
  };
  auto messages = [&](std::size_t i) { return m_messages[i]->manager; };
  std::vector<std::size_t> playing;
  for (std::size_t i = 0; i < m_devices.size(); ++i)
    if (i < active.size() && active[i]) playing.push_back(i);
  switch (farewell.step) {
    case 0: {  // the players still in one party: its leader hands the lead on
      if (playing.size() < 2) {
        farewell.done = true;
        return true;
      }
      std::string id;
      for (std::size_t i : playing) {
        const PartySystem* system = party(i);
        if (!system || !system->IsInParty() || system->IsChangingParty()) return false;
        if (id.empty()) id = system->PartyID();
        if (system->PartyID() != id || system->GetPartyMemberCount() != static_cast<int>(playing.size())) return false;
        if (system->IsPartyLeader()) farewell.leader = i;
      }
      // The lead goes to a player who is not the first (whose friends all the others are), so
      // that the one removed asks someone who is not a friend first; whoever leads by now.
      std::vector<std::size_t> candidates(playing.size() > 2 ? playing.begin() + 1 : playing.begin(), playing.end());
      farewell.promoted = *std::find_if(candidates.begin(), candidates.end(), [&](std::size_t i) { return i != farewell.leader; });
      farewell.removed = farewell.leader;
      for (std::size_t i : candidates)
        if (i != farewell.promoted && playing.size() > 2) farewell.removed = i;
      // The removed player can ask a friend of theirs who stays in the party to let them back.
      for (std::size_t i : playing) {
        if (i == farewell.promoted || i == farewell.removed) continue;
        bool friends = false;
        const std::string id = m_devices[i].accountId;
        m_devices[farewell.removed].run([&] {
          auto* manager = GameManager::Get<FriendManager>();
          friends = manager && manager->IsFriend(id);
        });
        if (friends) farewell.friendInParty = i;
      }
      const PartyRoadDevice& from = m_devices[farewell.leader];
      const PartyRoadDevice& to = m_devices[farewell.promoted];
      from.say("party: the player hands the lead to " + to.name);
      from.run([&] {
        PartySystem* system = PartySystem::Instance();
        if (auto presence = system ? system->GetMemberPresenceByID(to.backendUserId) : std::nullopt)
          system->PromoteMemberToLeader(*presence);
      });
      farewell.step = 1;
      return true;
    }
    case 1: {  // everyone sees the new leader; it removes a member
      for (std::size_t i : playing) {
        const PartySystem* system = party(i);
        if (!system || !system->IsPartyLeader(m_devices[farewell.promoted].backendUserId)) return false;
      }
      const PartyRoadDevice& leader = m_devices[farewell.promoted];
      const PartyRoadDevice& member = m_devices[farewell.removed];
      farewell.partyId = party(farewell.promoted)->PartyID();
      leader.say("party: the player removes " + member.name + " from the party");
      leader.run([&] { PartySystem::Instance()->KickPartyMemberByCanonicalId(member.accountId); });
      farewell.step = 2;
      return true;
    }
    case 2: {  // the removed player is alone in a party of its own; it asks the leader to let it in
      const PartySystem* removed = party(farewell.removed);
      if (!removed || !removed->IsInParty() || removed->PartyID() == farewell.partyId || !removed->IsSolo()) return false;
      if (party(farewell.promoted)->IsPartyMember(m_devices[farewell.removed].backendUserId)) return false;
      const PartyRoadDevice& asking = m_devices[farewell.removed];
      const PartyRoadDevice& leader = m_devices[farewell.promoted];
      asking.say("-- the player asks " + leader.name + " to be let into the party");
      bool sent = false;
      asking.run([&] { sent = messages(farewell.removed) && messages(farewell.removed)->SendPartyJoinRequest(leader.accountId); });
      if (sent) asking.say("messages: a join request goes to " + leader.name);
      farewell.step = 3;
      return true;
    }
    case 3: {  // turned down: they are not friends; then a friend in the party is asked
      if (const PartySystem* back = party(farewell.removed); back && back->IsInParty() && back->PartyID() == farewell.partyId) {
        farewell.step = 5;  // the leader is a friend of theirs and let them in
        return true;
      }
      const auto& refusals = m_messages[farewell.removed]->turnedDownBy;
      if (std::find(refusals.begin(), refusals.end(), m_devices[farewell.promoted].accountId) == refusals.end()) return false;
      if (!farewell.friendInParty) {
        farewell.step = 5;
        return true;
      }
      const PartyRoadDevice& asking = m_devices[farewell.removed];
      const PartyRoadDevice& friendly = m_devices[*farewell.friendInParty];
      asking.say("-- the player asks " + friendly.name + " to be let into its party");
      bool sent = false;
      asking.run([&] { sent = messages(farewell.removed) && messages(farewell.removed)->SendPartyJoinRequest(friendly.accountId); });
      if (sent) asking.say("messages: a join request goes to " + friendly.name);
      farewell.step = 4;
      return true;
    }
    case 4: {  // let in: the party is whole again
      const PartySystem* back = party(farewell.removed);
      if (!back || !back->IsInParty() || back->PartyID() != farewell.partyId) return false;
      if (party(farewell.promoted)->GetPartyMemberCount() != static_cast<int>(playing.size())) return false;
      farewell.step = 5;
      return true;
    }
    case 5: {  // the leader disbands the party
      const PartyRoadDevice& leader = m_devices[farewell.promoted];
      leader.say("party: the player disbands the party");
      leader.run([] { PartySystem::Instance()->DisbandParty(); });
      farewell.step = 6;
      return true;
    }
    default: {  // everyone is in a new party of one
      for (std::size_t i : playing) {
        const PartySystem* system = party(i);
        if (!system || !system->IsInParty() || system->PartyID() == farewell.partyId || !system->IsSolo()) return false;
      }
      farewell.done = true;
      return true;
    }
  }
}

bool PartyMeeting::OpenFriendsPopupOnFriend(const PartyRoadDevice& device) {
  bool listed = false;
  m_devices.front().run([&] {
    auto* ui = GameManager::Get<SKV::Managers::UIManager>();
    auto* popup = ui ? ui->GetPopup<SKV::UI::FriendsPopup>(UIPopups::Social) : nullptr;
    if (!popup) return;
    if (!popup->IsVisible()) ui->ShowPopup(UIPopups::Social);
    // Its rows come in a batch a frame or so later.
    for (const auto& ref : popup->FriendEntries())
      if (const auto* entry = ref.Get(); entry && entry->Data && entry->Data->UserID == device.accountId) listed = true;
  });
  return listed;
}

void PartyMeeting::LookAtFriendsInfo(const PartyRoadDevice& device) {
  std::string seen;
  m_devices.front().run([&] {
    auto* ui = GameManager::Get<SKV::Managers::UIManager>();
    auto* popup = ui ? ui->GetPopup<SKV::UI::FriendsPopup>(UIPopups::Social) : nullptr;
    if (!popup) return;
    SKV::UI::FriendsPopupFriendEntry* row = nullptr;
    for (const auto& ref : popup->FriendEntries())
      if (auto* entry = dynamic_cast<SKV::UI::FriendsPopupFriendEntry*>(ref.Get());
          entry && entry->Data && entry->Data->UserID == device.accountId)
        row = entry;
    if (!row || !row->_btnInfo) return;
    row->_btnInfo->Press();
    auto* info = ui->GetPopup<SKV::UI::PlayerInfoPopup>(UIPopups::PlayerInfo);
    if (!info || !ui->QueryPopupIsOpen(UIPopups::PlayerInfo)) return;
    const auto text = [](const Platform::Ref<Platform::UI::Text>& label) {
      return label ? label->text() : std::string("?");
    };
    const auto shown = [](const Platform::Ref<Platform::GameObject>& group) { return group && group->activeSelf(); };
    std::string actions;
    if (shown(info->_addButtonParent)) actions += ", add friend";
    if (shown(info->_removeButtonParent)) actions += ", remove friend";
    if (shown(info->_kickButtonParent)) actions += ", remove from the party";
    seen = text(info->_txtDisplayName) + ", " + text(info->_txtStatGamesPlayed) + " games played, average placement " +
           text(info->_txtStatAvgPlacement) + (actions.empty() ? "" : ";" + actions.substr(1));
    if (info->_btnClosePopup) info->_btnClosePopup->Press();
  });
  if (seen.empty()) return;
  m_devices.front().say("social: the player opens " + device.name + "'s info: " + seen + "; and closes it");
}

bool PartyMeeting::PressInviteInInvitePopup(const PartyRoadDevice& device) {
  bool sent = false;
  m_devices.front().run([&] {
    auto* ui = GameManager::Get<SKV::Managers::UIManager>();
    auto* popup = ui ? ui->GetPopup<SKV::UI::InvitePopup>(UIPopups::InviteFriendsToParty) : nullptr;
    SKV::UI::InvitePopupFriendEntry* entry = popup && popup->IsVisible() ? popup->EntryFor(device.accountId) : nullptr;
    if (!entry || !entry->_btnInvite) return;
    entry->_btnInvite->Press();
    auto* messages = GameManager::Get<MessageManager>();
    sent = messages && messages->InboxContains(device.accountId, SKV::Managers::InboxCategory::SentPartyInvite);
  });
  if (sent) m_devices.front().say("social: the invite popup lists " + device.name + "; the player presses its invite");
  return sent;
}

}  // namespace Aerorig
