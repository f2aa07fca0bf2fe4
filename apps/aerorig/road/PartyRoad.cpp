/*
 * Drives several devices through meeting in one party and later parting from it, mostly by
 * pressing the game's own popups, and tells what happened in log lines. The narrator turns party
 * events into lines, while the meeting holds the devices, the first of them being the host. Its
 * constructor hooks a message listener and a door record onto each device, and both feed the state
 * machines. Step and Farewell are polled: each call tries the current stage and returns true once
 * finished, and Farewell has nothing to do until Step has found everyone together. Watch must keep
 * being called alongside, because it counts the door refusals Farewell waits for. Callbacks given
 * to a device's run must finish before it returns, since their results are read straight after.
 */
#include "road/PartyRoad.hpp"

#include <algorithm>
#include <optional>

#include "game/core/managers/ILocalizationManager.hpp"
#include "game/core/managers/IPartySystem.hpp"
#include "game/core/managers/LocalizationLookUp.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/party/FriendManager.hpp"
#include "game/party/MessageManager.hpp"
#include "game/party/PartySystem.hpp"
#include "game/ui/manager/UIManager.hpp"
#include "game/ui/social/FriendsPopup.hpp"
#include "game/ui/popups/PlayerInfoPopup.hpp"
#include "game/ui/social/FriendsPopupEntryBase.hpp"
#include "game/ui/social/FriendsPopupFriendEntry.hpp"
#include "game/ui/social/FriendsPopupPartyMember.hpp"
#include "game/ui/social/FriendsPopupRequestEntry.hpp"
#include "game/ui/popups/ConfirmationDialoguePopup.hpp"
#include "game/menus/ButtonAnimation.hpp"
#include "game/menus/qr/SharingPopup.hpp"
#include "platform/vendors/RecordingShareSheet.hpp"
#include "platform/vendors/ShareSheet.hpp"
#include "game/ui/social/InvitePopup.hpp"
#include "game/ui/social/InvitePopupFriendEntry.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/ui/controls/Button.hpp"
#include "platform/engine/core/EnumNames.hpp"
#include "platform/engine/ui/Text.hpp"
#include "quillarc/root/QuillarcSdk.hpp"
#include "quillarc/services/IDeepLinkSystem.hpp"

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

// The noun follows the number: one member gives "1 member", while none or three give "0 members"
// and "3 members".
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
  // The party carries both ids, so a lead held by the device's own player is told without asking
  // for a name.
  const std::string leader = party.LeaderId == party.SelfId ? "this player" : m_nameOf(party.LeaderId);
  m_say("party: in a party of " + Count(party) + " led by " + leader + " (" + Platform::EnumName(reason) + ")");
}

void PartyNarrator::OnLeftParty(const SKV::Party&, Tessarine::Party::ELeavePartyReason reason) {
  m_say("party: left the party (" + Platform::EnumName(reason) + ")");
  // Matches neither 0 nor 1, so the first data of the next party is told even when it says the
  // same as the last party's did.
  m_lastRoom = -1;
}

void PartyNarrator::OnPartyLeaderChanged(const SKV::PartyMember& leader, const SKV::Party& party) {
  m_say("party: the lead passes to " + (leader.UserId == party.SelfId ? std::string("this player") : m_nameOf(leader.UserId)));
}

// Only a failed join is told; other party errors pass silently.
void PartyNarrator::OnPartyError(Tessarine::Party::PartySystemError error) {
  if (error == Tessarine::Party::PartySystemError::JoinPartyFailed) m_say("party: the join did not go through");
}

void PartyNarrator::OnPartyDataReceived(const SKV::PartyData& data) {
  // Party data can repeat itself, so a line comes only when the state changes. Starting from -1,
  // data reading 0, 0, 1, 1, 0 gives three lines: menus, race session, menus.
  const int room = data.PartyRoomDataValid() ? 1 : 0;
  if (room == m_lastRoom) return;
  m_lastRoom = room;
  m_say(room ? "party: the leader's race session is in the party data" : "party: the leader is in the menus");
}

// --- the meeting --------------------------------------------------------------------------------

// What one device's message manager told it: every party invite is told and kept until the
// player answers it in the friends popup.
struct PartyMeeting::Messages final : SKV::Managers::IMessageManagerListener {
  // This and the pointer below lead into the meeting's own m_devices, so that vector must not be
  // resized while the listener lives.
  PartyRoadDevice* device = nullptr;
  const std::vector<PartyRoadDevice>* devices = nullptr;
  MessageManager* manager = nullptr;
  // Filled by the listener and read by stage 4 of Step, which accepts an invite only once the
  // host's account is in here.
  std::vector<std::string> invitesFrom;  // account ids whose invite waits for the player

  // Looks up by account id, not by back-end user id. An id that belongs to none of the devices
  // comes out as "a player".
  std::string NameOf(const std::string& accountId) const {
    for (const PartyRoadDevice& other : *devices)
      if (other.accountId == accountId) return other.name;
    return "a player";
  }
  void OnPartyInviteReceived(const Message& message) override {
    device->say("messages: a party invite from " + NameOf(message.Content.SenderUserID));
    invitesFrom.push_back(message.Content.SenderUserID);
  }
  // Subject and code are both needed, as the accept code is shared: with an invite it means the
  // friend is coming, with a join request that the player is let in. Other combinations give no
  // line.
  void OnMessageReceived(const Message& message) override {
    const std::string sender = NameOf(message.Content.SenderUserID);
    if (message.Subject == MessageSubjects::PARTY_INVITE && message.Code == SKV::Managers::NOTIFICATION_CODE_ACCEPT)
      device->say("messages: " + sender + " accepted the party invite");
    if (message.Subject != MessageSubjects::PARTY_REQUEST) return;
    if (message.Code == SKV::Managers::NOTIFICATION_CODE_REQUEST) device->say("messages: a join request from " + sender);
    if (message.Code == SKV::Managers::NOTIFICATION_CODE_ACCEPT) device->say("messages: " + sender + " lets the player in");
  }
  // Told only if the inbox already lists a sent join request for the target, so a memo that left
  // no such entry is not reported as sent.
  void OnMemoOpened(const Message& memo) override {
    if (memo.Subject == MessageSubjects::PARTY_REQUEST && memo.Content.TargetUserID && manager &&
        manager->InboxContains(*memo.Content.TargetUserID, SKV::Managers::InboxCategory::SentPartyJoinRequest))
      device->say("messages: a join request goes to " + NameOf(*memo.Content.TargetUserID));
  }
  // Besides the line, this records the refusal that step 3 of the farewell looks for before it
  // goes on to the party's door.
  void OnPartyJoinRejected(const Message& message) override {
    device->say("messages: " + NameOf(message.Content.SenderUserID) + " turned the join request down");
    turnedDownBy.push_back(message.Content.SenderUserID);
  }
  std::vector<std::string> turnedDownBy;  // account ids that refused the player's join request
};

// What one device's party system answered at its door: each join request it let in or
// turned down, by the asking back-end user.
struct PartyMeeting::Door {
  PartySystem* system = nullptr;
  Platform::EventHandle handle;
  // Pairs of back-end user id and whether they were let in. The event callback appends and Watch
  // empties it.
  std::vector<std::pair<std::string, bool>> answered;
};

// What the farewell must remember between calls. Steps run from 0 to 7 with two shortcuts to 6:
// from 3 when the removed player is already back, and from 4 when no friend of theirs is left in
// the party.
struct PartyMeeting::FarewellState {
  int step = 0;
  // The time the current step was entered; the patience in Farewell is measured from here.
  double since = 0.0;
  double now = 0.0;
  std::size_t leader = 0, promoted = 0, removed = 0;
  std::optional<std::size_t> friendInParty;  // a friend of the removed player, still in the party
  std::string partyId;  // the promoted leader's party, before the disband
  std::size_t doorAnswers = 0;  // the new leader's door answers before the removed player tried it
  bool done = false;
};

// Every per-device vector is filled to the same length and order as m_devices, so one index serves
// them all, m_messages and m_doors included.
PartyMeeting::PartyMeeting(std::vector<PartyRoadDevice> devices) : m_devices(std::move(devices)) {
  m_invited.assign(m_devices.size(), false);
  m_joinedByInvite.assign(m_devices.size(), false);
  m_viaLink.assign(m_devices.size(), false);
  m_friendStage.assign(m_devices.size(), 0);
  m_doorTurnedDown.assign(m_devices.size(), 0);
  m_notices.assign(m_devices.size(), std::string());
  m_forged.assign(m_devices.size(), 0);
  for (PartyRoadDevice& device : m_devices) {
    auto messages = std::make_unique<Messages>();
    auto door = std::make_unique<Door>();
    messages->device = &device;
    messages->devices = &m_devices;
    // Each device has its own managers, so the lookups happen inside its run. A device whose
    // message manager or party system is missing gets no hook there, and the null pointer kept
    // here tells the destructor to skip it.
    device.run([&] {
      messages->manager = GameManager::Get<MessageManager>();
      if (messages->manager) messages->manager->AddListener(messages.get());
      door->system = PartySystem::Instance();
      // The callback outlives this loop, so it takes the Door's own address rather than a
      // reference to the local unique_ptr. Moving that pointer into m_doors leaves the Door where
      // it is.
      Door* into = door.get();
      if (door->system)
        door->handle = door->system->JoinRequestAnswered().Add(
            [into](const std::string& userId, bool letIn) { into->answered.emplace_back(userId, letIn); });
    });
    m_messages.push_back(std::move(messages));
    m_doors.push_back(std::move(door));
  }
}

// Unhooks only from the very manager or party system that was hooked. If the device has since
// replaced or dropped it, the stored pointer no longer matches the current one and is not
// followed.
PartyMeeting::~PartyMeeting() {
  for (std::size_t i = 0; i < m_devices.size(); ++i)
    m_devices[i].run([&] {
      if (m_messages[i]->manager && GameManager::Get<MessageManager>() == m_messages[i]->manager)
        m_messages[i]->manager->RemoveListener(m_messages[i].get());
      if (m_doors[i]->system && PartySystem::Instance() == m_doors[i]->system)
        m_doors[i]->system->JoinRequestAnswered().Remove(m_doors[i]->handle);
    });
}

// Tells what changed on each device since the last call. State is gathered inside run into locals
// and compared afterwards with what was last told.
void PartyMeeting::Watch() {
  for (std::size_t i = 0; i < m_devices.size(); ++i) {
    int dropped = 0;
    std::string notice;
    m_devices[i].run([&] {
      if (auto* messages = GameManager::Get<MessageManager>()) dropped = messages->ForgedMessagesDropped();
      // What the loading notice reads while it is up with one of the party's two notices.
      auto* ui = GameManager::Get<SKV::Managers::UIManager>();
      const auto* texts = GameManager::Get<SKV::Managers::ILocalizationManager>();
      const SKV::Managers::LoadingNotice* shown = ui ? ui->GetLoadingNotice() : nullptr;
      if (!shown || !texts || !shown->IsVisible() || !shown->_txtMessage) return;
      const std::string text = shown->_txtMessage->text();
      for (auto term : {SKV::LocalizationLookUp::Term::Skvgame_Parties_MSG_PARTYLOOKINGFORRACE,
                        SKV::LocalizationLookUp::Term::Skvgame_Parties_MSG_LEAVINGMATCHWITHLEADER})
        if (text == texts->GetLocalizedTerm(term)) notice = text;
    });
    // One line for each message dropped since the last call: with 1 told and a count of 3, two
    // lines follow. A missing manager leaves the count at 0, which tells nothing and keeps
    // m_forged as it is.
    for (; m_forged[i] < dropped; ++m_forged[i]) m_devices[i].say("messages: a message whose payload names another sender is dropped");
    // An empty text means neither notice is up. Going straight from one notice to the other gives
    // only the new text, without a closing line between them.
    if (notice != m_notices[i]) {
      if (!notice.empty()) m_devices[i].say("party: the notice reads \"" + notice + "\"");
      else m_devices[i].say("party: the notice closes");
      m_notices[i] = notice;
    }
    Door& door = *m_doors[i];
    // The door knows players by back-end user id, so the name is searched by that and not by
    // account id as in Messages::NameOf. Refusals are also counted per device for the farewell.
    for (const auto& [userId, letIn] : door.answered) {
      if (!letIn) ++m_doorTurnedDown[i];
      std::string who = "a player";
      for (const PartyRoadDevice& other : m_devices)
        if (other.backendUserId == userId) who = other.name;
      m_devices[i].say("party: the player's game " + std::string(letIn ? "lets " : "turns ") + who +
                       (letIn ? " in" : " down at the party's door"));
    }
    // Without this the same answers would be told and counted again on the next call.
    door.answered.clear();
  }
}


// Moves at most one stage on per call and returns false until every device agrees they are
// together; from then on it returns true without doing more. An index past the end of `waiting`
// counts as not waiting. With fewer than two devices no stage is run.
bool PartyMeeting::Step(const std::vector<bool>& waiting) {
  if (m_together || m_devices.size() < 2) return m_together;
  PartyRoadDevice& host = m_devices.front();
  const auto waits = [&](std::size_t i) { return i < waiting.size() && waiting[i]; };
  switch (m_stage) {
    case 0: {  // everyone is in a party of their own first, and the host knows its friends
      // One device that is not ready holds back all. The host's friends list has to be loaded
      // before IsFriend is asked below, or an existing friend could be taken for a stranger and
      // sent a request.
      bool ready = true;
      for (PartyRoadDevice& device : m_devices)
        device.run([&] {
          auto* friends = GameManager::Get<FriendManager>();
          ready = ready && PartySystem::Instance() && PartySystem::Instance()->IsInParty() && friends &&
                  friends->FriendsListUpdated();
        });
      if (!ready) return false;
      std::string names, already;
      for (std::size_t i = 1; i < m_devices.size(); ++i) {
        bool known = false;
        host.run([&] {
          auto* friends = GameManager::Get<FriendManager>();
          known = friends && friends->IsFriend(m_devices[i].accountId);
        });
        // Stage 0 is not asked yet, 1 is asked, 2 is accepted. Starting a known friend at 2 makes
        // the next stage pass them by.
        if (known) {
          m_friendStage[i] = 2;
          already += (already.empty() ? "" : ", ") + m_devices[i].name;
        }
      }
      if (!already.empty()) host.say("friends: already friends with " + already);
      m_stage = 1;
      return false;
    }
    case 1: {  // the host asks each other player from their info popup; each accepts in its friends popup
      bool allFriends = true;
      for (std::size_t i = 1; i < m_devices.size(); ++i) {
        // The request may take several calls to appear on the other device, so each half is tried
        // again until it works: the host's press moves 0 to 1, the friend's accept moves 1 to 2.
        if (m_friendStage[i] == 0 && AddFriendFromInfoPopup(m_devices[i])) m_friendStage[i] = 1;
        if (m_friendStage[i] == 1) {
          bool asked = false;
          m_devices[i].run([&] {
            auto* friends = GameManager::Get<FriendManager>();
            asked = friends && friends->HasIncomingFriendRequest(host.accountId);
          });
          if (asked && AcceptInFriendsPopup(i, host.accountId, false)) m_friendStage[i] = 2;
        }
        // The accept happens on the friend's device, so stage 2 alone is not enough: the host's
        // own list must show the friend too before it can invite them.
        bool friends = false;
        host.run([&] {
          auto* manager = GameManager::Get<FriendManager>();
          friends = manager && manager->IsFriend(m_devices[i].accountId);
        });
        allFriends = allFriends && m_friendStage[i] == 2 && friends;
      }
      if (!allFriends) return false;
      host.say("friends: " + std::to_string(m_devices.size() - 1) + " friends");
      m_stage = 2;
      return false;
    }
    case 2: {  // once both wait in the hub, the host invites each friend from its invite popup
      if (!waits(0)) return false;
      bool allAsked = true;
      // Stays true only if every friend was already dealt with before this call. A friend invited
      // in this pass still clears it, so the stage ends one call after the last invite.
      for (std::size_t i = 1; i < m_devices.size(); ++i) {
        if (m_invited[i] || m_viaLink[i]) continue;
        allAsked = false;
        if (!waits(i)) continue;
        // m_popups says how far the host got: 0 nothing open, 1 the friends popup listing the
        // friend, 2 the invite popup. Which popup must still be open depends on it, and finding it
        // shut starts over from 0.
        bool popupsShut = false;
        host.run([&] {
          auto* ui = GameManager::Get<SKV::Managers::UIManager>();
          popupsShut = !ui || !ui->QueryPopupIsOpen(m_popups == 2 ? UIPopups::InviteFriendsToParty : UIPopups::Social);
        });
        // A change of scene closed them: the player opens them again.
        if (m_popups > 0 && popupsShut) m_popups = 0;
        if (m_popups == 0 && OpenFriendsPopupOnFriend(m_devices[i])) m_popups = 1;
        // The info popup is looked at once in the whole meeting, for the first friend found in the
        // list, not once per friend.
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
          m_listWait = 0;
          continue;  // its rows come a frame later
        }
        if (m_popups != 2) continue;
        // A failed press only costs one try, since the rows may still be on their way. Once the
        // count passes kListWait the friend is given up here: were it 3, the fourth failed try
        // would do it.
        if (PressInviteInInvitePopup(m_devices[i])) {
          m_invited[i] = true;
          host.say("messages: a party invite goes to " + m_devices[i].name + " in the game");
        } else if (++m_listWait > kListWait) {
          // A player before its first race shows as in the tutorial, and the popup lists no one
          // there: the party's link reaches them instead.
          host.say("social: the invite popup does not list " + m_devices[i].name + ", new to the game");
          // Marks the friend as dealt with here, has the next stage open the link on their device,
          // and keeps stage 4 from waiting for an invite they never got.
          m_viaLink[i] = true;
        }
      }
      if (!allAsked) return false;
      m_stage = 3;
      return false;
    }
    case 3: {  // the party link for whoever the popup does not list, shared from the friends popup
      if (std::find(m_viaLink.begin(), m_viaLink.end(), true) == m_viaLink.end()) {
        host.run([] {
          if (auto* ui = GameManager::Get<SKV::Managers::UIManager>()) ui->CloseAllPopups();
        });
        m_popups = 0;
        m_stage = 4;
        return false;
      }
      // Comes back empty while the sharing popup is still opening or has no link to share, so this
      // stage is repeated until there is a text to open.
      const std::string link = SharePartyLink();
      if (link.empty()) return false;
      for (std::size_t i = 1; i < m_devices.size(); ++i) {
        if (!m_viaLink[i]) continue;
        m_devices[i].say("-- the player opens the party link " + host.name + " shared");
        // Tapped in the messages app, the link comes to the game, which opens it.
        m_devices[i].run([&] {
          if (auto links = Quillarc::QuillarcSdk::FindSystem<Quillarc::Framework::Systems::DeepLink::IDeepLinkSystem>())
            links->OpenUrl(link, true);
        });
      }
      // Sharing the link closed all of the host's popups, so the record of what is open starts
      // from nothing again.
      m_popups = 0;
      m_stage = 4;
      return false;
    }
    case 4: {  // each friend invited in the game accepts the invitation in its friends popup
      // Works as in stage 2: a friend who accepts in this pass still clears it, and the next call
      // moves on. Players who came by link have nothing to accept and are waited for in the last
      // stage instead.
      bool allAccepted = true;
      for (std::size_t i = 1; i < m_devices.size(); ++i) {
        if (m_joinedByInvite[i] || m_viaLink[i]) continue;
        allAccepted = false;
        Messages& messages = *m_messages[i];
        const bool invited = std::find(messages.invitesFrom.begin(), messages.invitesFrom.end(), host.accountId) !=
                             messages.invitesFrom.end();
        if (!invited || !AcceptInFriendsPopup(i, host.accountId, true)) continue;
        m_joinedByInvite[i] = true;
        messages.invitesFrom.clear();
      }
      if (allAccepted) m_stage = 5;
      return false;
    }
    default: {
      // Every device must report the host's party id and a member count equal to the number of
      // devices. The id alone would not do, as a device can be in the right party while its view
      // still lacks a member.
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

// Returns true when the players may quit: at once if they never came together, otherwise when the
// steps are done or have stalled.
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
  // Each step that moves on restarts the patience. Were the patience 30, a step entered at 100
  // would be given up on the first call after 130, however long the earlier steps took.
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
  // Indices of the devices still in play, in device order. One missing from `active` counts as
  // gone.
  std::vector<std::size_t> playing;
  for (std::size_t i = 0; i < m_devices.size(); ++i)
    if (i < active.size() && active[i]) playing.push_back(i);
  switch (farewell.step) {
    case 0: {  // the players still in one party: its leader hands the lead on
      if (playing.size() < 2) {
        farewell.done = true;
        return true;
      }
      // All of those playing must be in one party that counts exactly them, with nobody in the
      // middle of changing party. A member who stopped playing but is still counted makes this
      // wait.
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
      // There are at least two candidates and at most one leads, so the search cannot run off the
      // end. With players 0, 1 and 2 and 0 leading, the candidates are 1 and 2 and the lead goes
      // to 1; with 1 leading it goes to 2.
      farewell.promoted = *std::find_if(candidates.begin(), candidates.end(), [&](std::size_t i) { return i != farewell.leader; });
      farewell.removed = farewell.leader;
      // The last candidate other than the promoted one is removed: among 0, 1 and 2 with 1
      // promoted, that is 2. With only two players the old leader set above stays the one removed.
      for (std::size_t i : candidates)
        if (i != farewell.promoted && playing.size() > 2) farewell.removed = i;
      // The removed player can ask a friend of theirs who stays in the party to let them back.
      for (std::size_t i : playing) {
        if (i == farewell.promoted || i == farewell.removed) continue;
        // Friendship is asked on the removed player's device, because it is their friends popup
        // that will be used in step 4. If several qualify, the last one is kept.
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
      // Promoting takes the member's presence as this device knows it, not just an id. The outcome
      // is not read here; step 1 waits until every player's party system names the new leader.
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
      // Kept before anyone is removed, since the later steps compare against it to tell the old
      // party from the new ones the players end up in.
      farewell.partyId = party(farewell.promoted)->PartyID();
      // From the member's slot in the friends popup's party tab, and yes to the question.
      bool pressed = false;
      // Safe to repeat: the popup and its tab are opened only if they are not up yet, and on
      // failure they stay open so that the next call finds the rows that were missing.
      leader.run([&] {
        auto* ui = GameManager::Get<SKV::Managers::UIManager>();
        auto* popup = ui ? ui->GetPopup<SKV::UI::FriendsPopup>(UIPopups::Social) : nullptr;
        if (!popup) return;
        if (!popup->IsVisible()) ui->ShowPopup(UIPopups::Social);
        if (!popup->PartyTabOpen())
          if (auto* tab = popup->_btnTabs[static_cast<std::size_t>(SKV::UI::FriendsPopup::Categories::Party)].Get()) tab->Press();
        for (const auto& ref : popup->_partyMembers) {
          SKV::UI::FriendsPopupPartyMember* slot = ref.Get();
          if (!slot || !slot->MemberData() || slot->MemberData()->canonicalID != member.accountId || !slot->_btnKick) continue;
          slot->_btnKick->Press();
          auto* question = ui->GetPopup<SKV::UI::ConfirmationDialoguePopup>(UIPopups::ConfirmationDialogue);
          // The question popup exists even when it is not showing, so it must be open before yes
          // is pressed. Only that press counts as the removal.
          if (question && question->_btnYes && ui->QueryPopupIsOpen(UIPopups::ConfirmationDialogue)) {
            question->_btnYes->Press();
            pressed = true;
          }
          break;
        }
        if (pressed) ui->CloseAllPopups();
      });
      if (!pressed) return false;
      leader.say("party: the player removes " + member.name + " from the party");
      farewell.step = 2;
      return true;
    }
    case 2: {  // the removed player is alone in a party of its own; it asks the leader to let it in
      // Both sides must have settled: the removed player sits alone under another party id, and
      // the leader's party no longer lists them. Asking earlier could meet a party that still
      // counts them as a member.
      const PartySystem* removed = party(farewell.removed);
      if (!removed || !removed->IsInParty() || removed->PartyID() == farewell.partyId || !removed->IsSolo()) return false;
      if (party(farewell.promoted)->IsPartyMember(m_devices[farewell.removed].backendUserId)) return false;
      const PartyRoadDevice& asking = m_devices[farewell.removed];
      const PartyRoadDevice& leader = m_devices[farewell.promoted];
      // Not a friend: the way to ask is the party link the leader shares.
      std::string link;
      // The link is the one the leader's message manager holds; while it has none the step is
      // tried again.
      leader.run([&] {
        if (auto* manager = messages(farewell.promoted)) manager->TryGetCachedPartyInviteURL(link);
      });
      if (link.empty()) return false;
      asking.say("-- the player opens " + leader.name + "'s party link to be let into the party");
      asking.run([&] {
        if (auto links = Quillarc::QuillarcSdk::FindSystem<Quillarc::Framework::Systems::DeepLink::IDeepLinkSystem>())
          links->OpenUrl(link, true);
      });
      farewell.step = 3;
      return true;
    }
    case 3: {  // turned down, as they are not friends: it tries the party's door
      // Checked before the refusal, because a leader who is a friend lets the player straight in
      // and no refusal ever comes. The attempts at the door and through a friend are then skipped.
      if (const PartySystem* back = party(farewell.removed); back && back->IsInParty() && back->PartyID() == farewell.partyId) {
        farewell.step = 6;  // the leader is a friend of theirs and let them in
        return true;
      }
      const auto& refusals = m_messages[farewell.removed]->turnedDownBy;
      if (std::find(refusals.begin(), refusals.end(), m_devices[farewell.promoted].accountId) == refusals.end()) return false;
      // As a hostile player would, it names the party's id at the door: the leader decides.
      const PartyRoadDevice& asking = m_devices[farewell.removed];
      asking.say("-- the player joins the party by its id anyway");
      // Read before joining, so that only a refusal of this attempt raises the count above it:
      // with 0 kept here, step 4 goes on once Watch has counted 1.
      farewell.doorAnswers = m_doorTurnedDown[farewell.promoted];
      asking.run([&] { PartySystem::Instance()->JoinParty(farewell.partyId, Tessarine::Party::EJoinPartyReason::JoinFriend); });
      farewell.step = 4;
      return true;
    }
    case 4: {  // turned down at the door, it is alone again; then it asks a friend still in the party
      if (m_doorTurnedDown[farewell.promoted] <= farewell.doorAnswers) return false;
      const PartySystem* removed = party(farewell.removed);
      if (!removed || !removed->IsInParty() || removed->PartyID() == farewell.partyId) return false;
      // With no friend inside there is nobody left to ask, so the party is disbanded while the
      // removed player stays outside it.
      if (!farewell.friendInParty) {
        farewell.step = 6;
        return true;
      }
      const PartyRoadDevice& asking = m_devices[farewell.removed];
      const PartyRoadDevice& friendly = m_devices[*farewell.friendInParty];
      // From the friend's row in the friends popup: its join button.
      bool sent = false;
      // The press counts only if the inbox then lists the sent join request. Otherwise the popup
      // stays open and the next call tries again, which also covers rows that have not come yet.
      asking.run([&] {
        auto* ui = GameManager::Get<SKV::Managers::UIManager>();
        auto* popup = ui ? ui->GetPopup<SKV::UI::FriendsPopup>(UIPopups::Social) : nullptr;
        if (!popup) return;
        if (!popup->IsVisible()) ui->ShowPopup(UIPopups::Social);
        if (!popup->FriendsTabOpen())
          if (auto* tab = popup->_btnTabs[static_cast<std::size_t>(SKV::UI::FriendsPopup::Categories::Friends)].Get()) tab->Press();
        for (const auto& ref : popup->FriendEntries()) {
          auto* row = dynamic_cast<SKV::UI::FriendsPopupFriendEntry*>(ref.Get());
          if (!row || !row->Data || row->Data->UserID != friendly.accountId || !row->_btnJoin) continue;
          row->_btnJoin->Press();
          sent = messages(farewell.removed) &&
                 messages(farewell.removed)->InboxContains(friendly.accountId, SKV::Managers::InboxCategory::SentPartyJoinRequest);
          break;
        }
        if (sent) ui->CloseAllPopups();
      });
      if (!sent) return false;
      asking.say("-- the player presses join on " + friendly.name + "'s row in its friends popup");
      asking.say("messages: a join request goes to " + friendly.name);
      farewell.step = 5;
      return true;
    }
    case 5: {  // let in: the party is whole again
      // The player's own view and the leader's are both checked, since the two devices learn of
      // the return separately.
      const PartySystem* back = party(farewell.removed);
      if (!back || !back->IsInParty() || back->PartyID() != farewell.partyId) return false;
      if (party(farewell.promoted)->GetPartyMemberCount() != static_cast<int>(playing.size())) return false;
      farewell.step = 6;
      return true;
    }
    case 6: {  // the leader disbands the party
      const PartyRoadDevice& leader = m_devices[farewell.promoted];
      leader.say("party: the player disbands the party");
      // The next step watches for the result: every player alone in a party whose id is not the
      // old one. A player who was never let back in already meets that.
      leader.run([] { PartySystem::Instance()->DisbandParty(); });
      farewell.step = 7;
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

// Opens the host's friends popup if needed and tells whether the friend's row is there. The call
// that opens it will often return false, so it is meant to be repeated; the popup is left open for
// what follows.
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

// Reads the friend's figures from the info popup as a player would see them. `seen` stays empty if
// the row, its button or the popup is missing, and then nothing is told.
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
    // Each action brings its own leading comma, and the first one is cut off below: ", add friend,
    // remove from the party" ends up as "; add friend, remove from the party".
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

// The entry is looked up only while the popup is visible. True means the inbox lists the sent
// invite, not merely that the button was pressed.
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

// Fills the info popup with the other player's details and presses add friend on it. It returns
// true only once the outgoing request is on record, and until then the popup stays open and is
// filled again on the next call.
bool PartyMeeting::AddFriendFromInfoPopup(const PartyRoadDevice& device) {
  bool pressed = false;
  m_devices.front().run([&] {
    auto* ui = GameManager::Get<SKV::Managers::UIManager>();
    auto* info = ui ? ui->GetPopup<SKV::UI::PlayerInfoPopup>(UIPopups::PlayerInfo) : nullptr;
    if (!info) return;
    SKV::UI::PlayerInfoPopupData data;
    data.CanonicalId = device.accountId;
    data.DisplayName = device.name;
    data.IsLocalPlayer = false;
    data.IsPartyMember = false;
    ui->ConfigureAndShowPlayerInfo(data);
    Platform::UI::Button* add = info->_btnAddFriend ? info->_btnAddFriend->button() : nullptr;
    // The button's parent is hidden when adding is not on offer, so its state is checked before
    // the press.
    if (!add || !info->_addButtonParent || !info->_addButtonParent->activeSelf()) return;
    add->Press();
    auto* friends = GameManager::Get<FriendManager>();
    pressed = friends && friends->HasOutgoingFriendRequest(device.accountId);
    if (pressed && info->_btnClosePopup) info->_btnClosePopup->Press();
  });
  if (pressed)
    m_devices.front().say("social: the player opens " + device.name + "'s info and presses add friend");
  return pressed;
}

// Needs at least two calls when the sharing popup is not open: the first opens it by way of the
// party tab and returns empty, a later one presses share and returns the text.
std::string PartyMeeting::SharePartyLink() {
  std::string shared, title;
  bool pressed = false;
  m_devices.front().run([&] {
    auto* ui = GameManager::Get<SKV::Managers::UIManager>();
    auto* popup = ui ? ui->GetPopup<SKV::UI::FriendsPopup>(UIPopups::Social) : nullptr;
    auto* sharing = ui ? ui->GetPopup<SKV::UI::SharingPopup>(UIPopups::SharingPopup) : nullptr;
    // The link is read back from what the recording share sheet was given. With any other kind of
    // sheet in place the result stays empty.
    auto* sheet = dynamic_cast<Platform::RecordingShareSheet*>(&Platform::ShareSheet::Current());
    if (!popup || !sharing || !sheet) return;
    if (!ui->QueryPopupIsOpen(UIPopups::SharingPopup)) {
      if (ui->QueryPopupIsOpen(UIPopups::InviteFriendsToParty)) ui->ClosePopup(UIPopups::InviteFriendsToParty);
      if (!popup->IsVisible()) ui->ShowPopup(UIPopups::Social);
      if (!popup->PartyTabOpen())
        if (auto* tab = popup->_btnTabs[static_cast<std::size_t>(SKV::UI::FriendsPopup::Categories::Party)].Get()) tab->Press();
      if (auto* share = popup->_btnSharePartyLink.Get()) share->Press();
      return;  // it shows in the frames to come
    }
    // A press that yields no link adds no request, so comparing the counts keeps an older request
    // from being taken for this one: from 0 to 1 means the last entry is new.
    const std::size_t before = sheet->requests().size();
    if (auto* share = sharing->_btnShare.Get()) share->Press();
    if (sheet->requests().size() == before) return;  // no link yet
    pressed = true;
    shared = sheet->requests().back().text;
    if (sharing->_txtTitle) title = sharing->_txtTitle->text();
    // The player picks the messages app.
    sheet->Close(Platform::ShareResult::Shared, "messages");
    ui->CloseAllPopups();
  });
  if (pressed)
    m_devices.front().say("social: the player shares the party link from the friends popup's party tab (\"" + title +
                          "\")");
  return shared;
}

// Accepts a friend request or a party invite on the given device. The line told at the end names
// the first device as the sender, so `fromAccount` has to be the host's, as it is in both calls.
bool PartyMeeting::AcceptInFriendsPopup(std::size_t index, const std::string& fromAccount, bool partyInvite) {
  const PartyRoadDevice& device = m_devices[index];
  bool pressed = false;
  device.run([&] {
    auto* ui = GameManager::Get<SKV::Managers::UIManager>();
    auto* popup = ui ? ui->GetPopup<SKV::UI::FriendsPopup>(UIPopups::Social) : nullptr;
    if (!popup) return;
    if (!popup->IsVisible()) ui->ShowPopup(UIPopups::Social);
    if (!popup->RequestsTabOpen())
      if (auto* tab = popup->_btnTabs[static_cast<std::size_t>(SKV::UI::FriendsPopup::Categories::Requests)].Get()) tab->Press();
    const auto type = partyInvite ? SKV::UI::FriendsPopupEntryBase::EntryType::PartyInvite
                                  : SKV::UI::FriendsPopupEntryBase::EntryType::FriendRequest;
    // Its rows come in a batch a frame or so later.
    for (const auto& ref : popup->RequestEntries()) {
      auto* entry = dynamic_cast<SKV::UI::FriendsPopupRequestEntry*>(ref.Get());
      // The same player can have both a friend request and a party invite listed, so the type must
      // match as well as the account.
      if (!entry || !entry->Data || entry->Data->UserID != fromAccount || entry->Data->Type != type) continue;
      // Only a button the player can see and press takes the tap.
      Platform::UI::Button* accept = entry->_btnAccept.Get();
      // A button that cannot be pressed yet ends this try, and the caller comes back on its next
      // call.
      if (!accept || !accept->IsActive() || !accept->IsInteractable()) break;
      accept->Press();
      // The press is judged by its effect: an invite must be gone from the inbox, and a friend
      // request must be gone, answered, or already turned into a friendship.
      if (partyInvite) {
        auto* messages = GameManager::Get<MessageManager>();
        pressed = messages && !messages->InboxContains(fromAccount, SKV::Managers::InboxCategory::ReceivedPartyInvite);
      } else {
        auto* friends = GameManager::Get<FriendManager>();
        const auto* request = friends ? friends->TryGetIncomingFriendRequest(fromAccount) : nullptr;
        pressed = friends && (!request || request->HasResponded || friends->IsFriend(fromAccount));
      }
      break;
    }
    // Closed only on success; otherwise the popup stays on the requests tab for the next try.
    if (pressed && popup->_btnClose) popup->_btnClose->Press();
  });
  if (pressed)
    device.say(std::string("social: the friends popup lists the ") + (partyInvite ? "party invitation" : "friend request") +
               " from " + m_devices.front().name + "; the player presses accept");
  return pressed;
}

}  // namespace Aerorig
