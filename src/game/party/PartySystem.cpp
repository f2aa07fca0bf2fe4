/*
 * Socket callbacks only append to a mutex-guarded Intake, and Update drains it on the main thread
 * into handlers that edit m_party and m_presences, answer over the socket and notify the
 * listeners. State changes go through SetState, and entering NotInParty with no TargetPartyId
 * starts a new party. TargetPartyId, partyError and triggerReconnect together carry a lost party
 * from the moment of loss to the delayed rejoin. Awake claims the single instance slot, Start
 * subscribes and OnDestroy undoes both; a duplicate instance skips all of it.
 */
#include "game/party/PartySystem.hpp"

#include <algorithm>
#include <exception>
#include <utility>

#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Time.hpp"
#include "quillarc/root/QuillarcSdk.hpp"

namespace Tessarine::Party {

namespace Auth = Quillarc::Framework::Systems::Authentication;
using Platform::Console;

// Filled on the socket's thread, drained on the main thread.
struct PartySystem::Intake {
  // Guards both queues. It is held only for one push or one pop, not while a handler runs.
  std::mutex mutex;
  std::deque<PresenceEvent> presences;
  std::deque<std::function<void()>> actions;

  void Act(std::function<void()> action) {
    std::lock_guard lock(mutex);
    actions.push_back(std::move(action));
  }
};

Platform::EngineLocal<PartySystem*> PartySystem::s_instance;

// Shared ownership, because the socket's callbacks keep their own reference to the intake and may
// still hold it after this object is gone.
PartySystem::PartySystem() : m_intake(std::make_shared<Intake>()) {}

// Covers destruction without a prior OnDestroy; after one, m_socket is already null and Detach
// returns at once.
PartySystem::~PartySystem() { Detach(); }

PartySystem* PartySystem::Instance() {
  PartySystem** found = s_instance.Find();
  return found ? *found : nullptr;
}

void PartySystem::Awake() {
  // The first instance to awake wins. A later one leaves m_isInstance false, which makes its
  // Start, Update and OnDestroy return before touching anything shared.
  if (Instance()) {
    Console::LogWarning(
        "YOU DIED! because you messed up and put the party system in multiple scenes or something. make sure only one "
        "partysystem");
    Destroy(this);
    return;
  }
  s_instance.Get() = this;
  m_isInstance = true;
}

void PartySystem::Start() {
  if (!m_isInstance) return;
  // Both handles are kept for OnDestroy: the callbacks capture a raw this and must be removed
  // while the object still exists.
  m_socketChangedHandle = NakamaSocketListener::MessageOnSocketChanged().Add(
      [this](const SocketPtr& previous, const SocketPtr& current) { OnSocketChanged(previous, current); });
  m_connectionHandle = NakamaSocketListener::MessageOnConnectionChanged().Add([this](NakamaSocketListener::ConnectionStatus status) {
    // Queued rather than run here, so OnSocketConnected takes its turn behind actions already
    // waiting, such as the close that marked the party as lost.
    if (status == NakamaSocketListener::ConnectionStatus::Connected) m_intake->Act([this] { OnSocketConnected(); });
  });
  // A socket that existed before the subscription raises no change event for this object, so it is
  // picked up by hand. Attach ignores a socket it already has, so arriving by both routes does no
  // harm.
  if (SocketPtr socket = NakamaSocketListener::NakamaSocket()) Attach(socket);
  _authSys = Quillarc::QuillarcSdk::FindSystem<Auth::IAuthenticationSystem>();
  if (_authSys) _authSys->AddListener(this);
}

void PartySystem::OnDestroy() {
  // A duplicate never subscribed, so it has nothing to undo and must leave the winner's slot
  // alone.
  if (!m_isInstance) return;
  if (_authSys) _authSys->RemoveListener(this);
  NakamaSocketListener::MessageOnSocketChanged().Remove(m_socketChangedHandle);
  NakamaSocketListener::MessageOnConnectionChanged().Remove(m_connectionHandle);
  Detach();
  if (Instance() == this) s_instance.Get() = nullptr;
  m_isInstance = false;
}

// --- the socket ---------------------------------------------------------------------------------

void PartySystem::OnSocketChanged(const SocketPtr&, const SocketPtr& current) {
  // With a null current socket the system stays detached, SocketConnected is false, and Update
  // leaves the queues as they are until another socket comes.
  Detach();
  if (current) Attach(current);
}

void PartySystem::Attach(const SocketPtr& socket) {
  // Attaching the same socket twice would register each handler twice and queue every event
  // double.
  if (!socket || socket == m_socket) return;
  Detach();
  m_socket = socket;
  // The handlers touch nothing but the intake, which outlives this system if it must.
  std::shared_ptr<Intake> intake = m_intake;
  // The queued action captures this, but only RunQueuedActions, a member, executes it, so it is
  // not run once the system is gone. As actions run first in, first out, a close queued before the
  // next Connected sets partyError in time for OnSocketConnected to see it.
  m_socketHandles.push_back(socket->Closed().Add([this, intake](const std::string&) {
    intake->Act([this] { SetReconnectAndRejoin(); });
  }));
  m_socketHandles.push_back(socket->ReceivedError().Add([this, intake](const std::string& error) {
    intake->Act([this, error] {
      Console::LogWarning("[Party] Party socket received error => " + error);
      SetReconnectAndRejoin();
    });
  }));
  m_socketHandles.push_back(socket->ReceivedParty().Add([this, intake](const Platform::Backend::Party& party) {
    Console::Log("[PartySystem] A party arrived on the socket's thread");
    intake->Act([this, party] { OnPartyReceived(party); });
  }));
  m_socketHandles.push_back(socket->ReceivedPartyClose().Add([this, intake](const Platform::Backend::PartyClose& close) {
    intake->Act([this, id = close.party_id] { OnPartyClosed(id); });
  }));
  m_socketHandles.push_back(socket->ReceivedPartyLeader().Add([this, intake](const Platform::Backend::PartyLeader& leader) {
    intake->Act([this, leader] { OnLeaderChanged(leader); });
  }));
  m_socketHandles.push_back(socket->ReceivedPartyData().Add([this, intake](const Platform::Backend::PartyData& data) {
    intake->Act([this, data] { OnPartyData(data); });
  }));
  m_socketHandles.push_back(socket->ReceivedPartyJoinRequest().Add([this, intake](const Platform::Backend::PartyJoinRequest& request) {
    intake->Act([this, request] { OnJoinRequest(request); });
  }));
  // Needs no this: the event is stored as data and interpreted later by ProcessPresenceQueue.
  m_socketHandles.push_back(socket->ReceivedPartyPresence().Add([intake](const PresenceEvent& event) {
    Console::Log("[PartySystem] Party presence: " + std::to_string(event.joins.size()) + " joined, " +
                 std::to_string(event.leaves.size()) + " left");
    std::lock_guard lock(intake->mutex);
    intake->presences.push_back(event);
  }));
}

void PartySystem::Detach() {
  if (!m_socket) return;
  // Same order as attached: closed, error, party, close, leader, data, join request, presence.
  auto handle = m_socketHandles.begin();
  // Hands out the stored handles one by one, and an empty handle once they run out, so a shorter
  // list never reads past its end.
  auto next = [&] { return handle != m_socketHandles.end() ? *handle++ : Platform::EventHandle{}; };
  m_socket->Closed().Remove(next());
  m_socket->ReceivedError().Remove(next());
  m_socket->ReceivedParty().Remove(next());
  m_socket->ReceivedPartyClose().Remove(next());
  m_socket->ReceivedPartyLeader().Remove(next());
  m_socket->ReceivedPartyData().Remove(next());
  m_socket->ReceivedPartyJoinRequest().Remove(next());
  m_socket->ReceivedPartyPresence().Remove(next());
  // Without clearing, the next Attach would append behind the old handles and the next Detach
  // would pair the stale ones with the events.
  m_socketHandles.clear();
  m_socket.reset();
}

bool PartySystem::SocketConnected() const { return m_socket && m_socket->IsConnected(); }

// --- the frame ----------------------------------------------------------------------------------

void PartySystem::Update() {
  // While the socket is down nothing is drained and the rejoin countdown stands still; queued
  // events wait for the connection to return.
  if (!m_isInstance || !SocketConnected()) return;
  // A one-way latch: it waits for an active account, or passes at once when there is no
  // authentication system. The frame that sets it still returns, so the queues are first drained
  // on the next one.
  if (!_readyToParty) {
    _readyToParty = !_authSys || _authSys->CurrentActiveAccount() != nullptr;
    return;
  }
  // Presences go first so that, for example, member data queued alongside its sender's arrival
  // finds that member already in m_party; OnPartyData drops data from unknown senders.
  ProcessPresenceQueue();
  RunQueuedActions();
  if (triggerReconnect) {
    // Real time: an overlay that stops the game's clock must not hold the rejoin back.
    partyReconnectTimer -= Platform::Time::unscaledDeltaTime();
    // Strictly below zero: starting from 3.5 with frames of 0.5 s, the seventh frame leaves
    // exactly 0 and the eighth, at -0.5, starts the rejoin.
    if (partyReconnectTimer < 0.0f) {
      triggerReconnect = false;
      partyReconnectTimer = kPartyReconnectTime;
      // The party that was lost; a new party since (or none to go back to) cancelled it.
      if (TargetPartyId && !TargetPartyId->empty())
        RunJoinPartyAsync(*TargetPartyId, EJoinPartyReason::JoinReconnect, true);
    }
  }
  CheckJoinTimeout();
}

void PartySystem::RunQueuedActions() {
  // The lock is taken anew for each action, so actions queued meanwhile, even by an action, run in
  // this same call. An action must therefore not requeue itself to wait for a later frame.
  for (;;) {
    std::function<void()> action;
    {
      std::lock_guard lock(m_intake->mutex);
      if (m_intake->actions.empty()) return;
      action = std::move(m_intake->actions.front());
      m_intake->actions.pop_front();
    }
    // Run after the lock is released: std::mutex is not recursive, and an action that calls
    // EnqueueMainThread would otherwise deadlock.
    action();
  }
}

void PartySystem::EnqueueMainThread(std::function<void()> action) { m_intake->Act(std::move(action)); }

void PartySystem::ProcessPresenceQueue() {
  // Checked again before each event, since handling one may end the party. Events that arrive
  // before the party record stay queued until OnPartyReceived has set InParty.
  while (IsInParty() && SocketConnected() && m_party) {
    PresenceEvent event;
    {
      std::lock_guard lock(m_intake->mutex);
      if (m_intake->presences.empty()) return;
      event = std::move(m_intake->presences.front());
      m_intake->presences.pop_front();
    }
    // Joins for another party are read and dropped, as they describe members this record does not
    // hold.
    const bool ours = event.party_id == m_party->Id;
    if (ours)
      for (const Presence& joined : event.joins) {
        // The same user can be present through another session. Only the session recorded from the
        // party counts as this device joining; while none is recorded, any session of the own user
        // does.
        if (joined.user_id != m_party->SelfId) {
          OnOtherMemberJoined(joined);
        } else if (m_selfSession.empty() || joined.session_id == m_selfSession) {
          OnSelfJoined(_eJoinPartyReason);
        }
        // The handlers call listeners, which may leave or switch the party, so the remaining joins
        // are applied only while the same party is still current.
        if (!IsInParty() || !m_party || m_party->Id != event.party_id) break;
      }
    for (const Presence& left : event.leaves) {
      if (!m_party) break;
      if (left.user_id == m_party->SelfId && left.session_id == m_selfSession) {
        Console::LogWarning(
            "We reconnected back too early, party was still processing. For a clean cut, we say failed to reconnect and "
            "create a new party");
        LeaveParty(ELeavePartyReason::LeaveLocal);
        break;
      }
      if (ours && left.user_id != m_party->SelfId) OnOtherMemberLeft(left);
    }
  }
}

// --- state --------------------------------------------------------------------------------------

void PartySystem::SetState(EPartyState state) {
  // Setting the current state again has no effect, so entry steps such as creating a party run
  // only on a real change. Code that needs a new party while already in NotInParty has to call
  // CreateParty itself.
  if (State() == state) return;
  _partyState.SetValue(state);
  // Called after the value is stored, so whatever it starts already sees the new state.
  OnStateChangedTo(state);
}

void PartySystem::OnStateChangedTo(EPartyState state) {
  // The join clock belongs to the Joining state; leaving that state by success, failure or
  // cancellation stops it here.
  if (state != EPartyState::Joining) m_joinSentAt.reset();
  // The rule that keeps the player in a party: nowhere to go means a party of one.
  if (state == EPartyState::NotInParty && (!TargetPartyId || TargetPartyId->empty())) CreateParty();
}

bool PartySystem::IsChangingParty() const {
  const EPartyState state = State();
  return state == EPartyState::Creating || state == EPartyState::Joining || state == EPartyState::Leaving;
}

void PartySystem::ClearPartyState() {
  Console::Log("[PartySystem] Clearing party state");
  // Must precede SetState: with a target still set, OnStateChangedTo would not create the
  // replacement party. m_party is kept as the record of the last party.
  TargetPartyId.reset();
  // A rejoin scheduled for the party left behind has nowhere to go now.
  triggerReconnect = false;
  SetState(EPartyState::NotInParty);
}

void PartySystem::SetReconnectAndRejoin() {
  if (!IsInParty() || !m_party) return;
  // Only a party with others in it is worth going back to. With three members its id becomes the
  // target; with one the target is cleared, and the reconnect leads to a new party instead.
  if (m_party->Members.size() > 1) TargetPartyId = m_party->Id;
  else TargetPartyId.reset();
  partyError = true;
}

void PartySystem::OnApplicationPause(bool pause) {
  // A pause is marked as a loss in advance, and OnBackWithoutLoss takes the mark back if the
  // socket turns out to have survived. Losing focus works the same way.
  if (pause) SetReconnectAndRejoin();
  else OnBackWithoutLoss();
}

void PartySystem::OnApplicationFocus(bool hasFocus) {
  if (!hasFocus) SetReconnectAndRejoin();
  else OnBackWithoutLoss();
}

void PartySystem::OnBackWithoutLoss() {
  // A socket that dropped meanwhile says so through its close, which marks the loss again.
  if (!IsInParty() || !SocketConnected() || !m_party) return;
  partyError = false;
  // Only a target naming the current party came from the loss mark; any other target is left
  // alone.
  if (TargetPartyId && *TargetPartyId == m_party->Id) TargetPartyId.reset();
}

void PartySystem::OnSocketConnected() {
  // Drops a countdown left from an earlier connection; the branch below starts a fresh one if it
  // is still wanted.
  triggerReconnect = false;
  switch (State()) {
    // Called directly because SetState would see no change of state and do nothing.
    case EPartyState::NotInParty: CreateParty(); break;
    case EPartyState::InParty:
      if (partyError && TargetPartyId && !TargetPartyId->empty()) {
        // Joining is entered before any request goes out. m_joinSentAt is not set here, so the 3.5
        // s wait for Update's rejoin does not count towards the join time-out.
        SetState(EPartyState::Joining);
        triggerReconnect = true;
        partyReconnectTimer = kPartyReconnectTime;
      } else {
        SetState(EPartyState::NotInParty);
      }
      break;
    // Creating, Joining or Leaving was cut off midway, so its outcome is unknown; the target is
    // dropped and the player starts over.
    default: ClearPartyState(); break;
  }
  // The loss mark is used up whichever branch ran, so a later reconnect does not act on an old
  // one.
  partyError = false;
}

void PartySystem::OnStateChanged(Auth::AuthenticationState state, std::shared_ptr<const Auth::AccountView>) {
  if (state != Auth::AuthenticationState::SigningOut) return;
  // Cleared before leaving, so that no rejoin into this account's party remains scheduled by
  // target after sign-out.
  TargetPartyId.reset();
  if (IsInParty()) LeaveParty(ELeavePartyReason::LeaveLocal);
}

// --- the event intake ---------------------------------------------------------------------------

SKV::Party PartySystem::MakeParty(const Platform::Backend::Party& record) const {
  SKV::Party party;
  party.Id = record.party_id;
  party.MaxSize = record.max_size;
  party.SelfId = record.self.user_id;
  party.LeaderId = record.leader.user_id;
  for (const Presence& presence : record.presences) {
    // Presences are per session but members are per user: sessions A1, A2 and B1 of users A and B
    // give two members, A and B.
    if (party.IsMember(presence.user_id)) continue;
    SKV::PartyMember member;
    member.UserId = presence.user_id;
    party.Members.push_back(std::move(member));
  }
  return party;
}

void PartySystem::OnPartyReceived(const Platform::Backend::Party& record) {
  Console::Log("Party received : maxsize : " + std::to_string(record.max_size) +
               " count: " + std::to_string(record.presences.size()));
  std::optional<std::string> voiceSecret;
  // The record is replaced as a whole below, and the server's version carries no voice key, so the
  // key is taken over when the id is the same.
  if (m_party && m_party->Id == record.party_id) voiceSecret = m_party->Data.voiceSecret;
  // Lost and removed members are remembered per party. Receiving the same party again after a
  // rejoin keeps them; a different one starts empty.
  if (!m_party || m_party->Id != record.party_id) ForgetFormerMembers();
  m_party = MakeParty(record);
  // Back in the same party, its voice chat is the same.
  m_party->Data.voiceSecret = voiceSecret;
  m_presences = record.presences;
  // Stored before SetState, so that anything reacting to InParty, and the presence loop that
  // resumes with it, compares against the right session.
  m_selfSession = record.self.session_id;
  SetState(EPartyState::InParty);
}

void PartySystem::OnOtherMemberJoined(const Presence& presence) {
  if (!m_party->IsMember(presence.user_id)) {
    SKV::PartyMember member;
    member.UserId = presence.user_id;
    m_party->Members.push_back(std::move(member));
  }
  // Replaced rather than added to: a member returning with a new session would otherwise be found
  // under the old one by GetMemberPresenceByID.
  std::erase_if(m_presences, [&](const Presence& p) { return p.user_id == presence.user_id; });
  m_presences.push_back(presence);
  // The poll comes before the send so the newcomer gets current values. The closing RequestData
  // makes the others, the newcomer included, send theirs in return.
  PollLatestMemberData();
  SendOurPartyMemberData();
  // Only the leader sends it, because receivers ignore party data from anyone else.
  if (IsPartyLeader()) SerializeAndSendSharedPartyData();
  SendPartyData(EPartyOps::RequestData);
  // Listeners get copies, so a callback that leaves or changes the party does not alter what the
  // next listener is handed.
  const SKV::PartyMember member = *m_party->GetMember(presence.user_id);
  const SKV::Party party = *m_party;
  Notify("IPartySystemListener.OnUserJoinedParty", [&](IPartySystemListener& l) { l.OnUserJoinedParty(member, party); });
}

void PartySystem::OnSelfJoined(EJoinPartyReason reason) {
  Console::Log("[PartySystem] OnJoinedParty with reason " + Platform::EnumName(reason));
  // The join has reached its goal; a target left set would later keep OnStateChangedTo from
  // creating a party.
  TargetPartyId.reset();
  SetState(EPartyState::InParty);
  // The next failing join starts again with its full number of retries.
  joinPartyRetries = 0;
  PollLatestMemberData();
  SendOurPartyMemberData();
  SendPartyData(EPartyOps::RequestData);
  const SKV::Party party = *m_party;
  Notify("IPartySystemListener.OnJoinedParty", [&](IPartySystemListener& l) { l.OnJoinedParty(party, reason); });
}

void PartySystem::OnOtherMemberLeft(const Presence& presence) {
  Console::Log("OnUserLeftParty: a member left");
  auto it = std::find_if(m_party->Members.begin(), m_party->Members.end(),
                         [&](const SKV::PartyMember& m) { return m.UserId == presence.user_id; });
  if (it == m_party->Members.end()) {
    Console::LogWarning("Failed to remove member from party. Member is not in party");
    return;
  }
  // Copied before the erase, which invalidates the iterator, because the listeners still need the
  // member.
  const SKV::PartyMember member = *it;
  m_party->Members.erase(it);
  std::erase_if(m_presences, [&](const Presence& p) { return p.user_id == presence.user_id; });
  // Set erase returns how many entries it removed. A member this player removed gives 1 and is
  // merely struck off; anyone else gives 0 and is noted with the time, which OnJoinRequest later
  // uses to let them back.
  if (!m_removedMembers.erase(member.UserId)) m_lostMembers[member.UserId] = Platform::Time::realtimeSinceStartup();
  // Set on every member's device, not just the leader's: if the leader is the one who left, the
  // flag is still there when OnLeaderChanged names the successor, who then renews the key.
  m_voiceKeyStale = true;
  RenewVoiceKeyIfLeader();
  const SKV::Party party = *m_party;
  Notify("IPartySystemListener.OnUserLeftParty", [&](IPartySystemListener& l) { l.OnUserLeftParty(member, party); });
}

void PartySystem::OnPartyData(const Platform::Backend::PartyData& data) {
  // A message queued before a switch of party may refer to the old one and is dropped.
  if (!m_party || data.party_id != m_party->Id) return;
  const std::string& sender = data.presence.user_id;
  switch (static_cast<EPartyOps>(data.op_code)) {
    case EPartyOps::MemberData: {
      // Keyed by the presence the server stamped: a member speaks only for itself.
      SKV::PartyMember* member = m_party->GetMember(sender);
      // The own entry is filled by the local poll, so an echo of what was sent must not overwrite
      // it with older values.
      if (!member || sender == m_party->SelfId) return;
      auto decoded = DeserializeMemberData(data.data);
      if (!decoded) return;
      member->Data = std::move(*decoded);
      const SKV::PartyMemberData copy = member->Data;
      Notify("IPartySystemListener.OnMemberDataReceived",
             [&](IPartySystemListener& l) { l.OnMemberDataReceived(sender, copy); });
      return;
    }
    case EPartyOps::PartyData: {
      if (sender != m_party->LeaderId) {
        Console::LogWarning("[PartySystem] Party data from a member who does not lead the party was ignored");
        return;
      }
      auto decoded = DeserializePartyData(data.data);
      if (!decoded) return;
      // A missing key means unchanged, not removed: the known one is kept.
      if (!decoded->voiceSecret) decoded->voiceSecret = m_party->Data.voiceSecret;
      m_party->Data = std::move(*decoded);
      const SKV::PartyData copy = m_party->Data;
      Notify("IPartySystemListener.OnPartyDataReceived", [&](IPartySystemListener& l) { l.OnPartyDataReceived(copy); });
      return;
    }
    case EPartyOps::RequestData:
      PollLatestMemberData();
      SendOurPartyMemberData();
      if (IsPartyLeader()) SerializeAndSendSharedPartyData();
      return;
  }
  // Codes without a case above are not interpreted here and go to the listeners as raw code and
  // payload.
  const std::int64_t code = data.op_code;
  const std::string payload = data.data;
  Notify("IPartySystemListener.OnPartyMessageReceived",
         [&](IPartySystemListener& l) { l.OnPartyMessageReceived(sender, code, payload); });
}

void PartySystem::OnLeaderChanged(const Platform::Backend::PartyLeader& leader) {
  if (!m_party || leader.party_id != m_party->Id) return;
  const SKV::PartyMember* member = m_party->GetMember(leader.presence.user_id);
  if (!member) {
    Console::LogWarning("Failed to find member to promote when updating party leader");
    return;
  }
  m_party->LeaderId = member->UserId;
  Console::Log("[Party] OnPartyLeaderChanged: a new leader");
  if (IsPartyLeader()) {
    // Does nothing unless someone has left since the last renewal, so a plain promotion keeps the
    // key.
    RenewVoiceKeyIfLeader();
    // Requests made to the leader before are this player's to answer now.
    RunAnswerWaitingRequestsAsync();
  }
  const SKV::PartyMember copy = *member;
  const SKV::Party party = *m_party;
  Notify("IPartySystemListener.OnPartyLeaderChanged", [&](IPartySystemListener& l) { l.OnPartyLeaderChanged(copy, party); });
}

void PartySystem::OnPartyClosed(const std::string& partyId) {
  if (State() == EPartyState::Joining && TargetPartyId && *TargetPartyId == partyId) {
    // The leader turned the request down: asking again would only be turned down again.
    Console::Log("[PartySystem] The party's leader turned the join request down");
    // With no target, OnJoinPartyFailed gives up instead of retrying.
    TargetPartyId.reset();
    OnJoinPartyFailed();
    return;
  }
  if (!m_party || partyId != m_party->Id || !IsInParty()) return;
  // The close event carries only an id here, so the role decides: a leader sees a disband, others
  // a kick. It is read before the state becomes Leaving, because outside InParty IsPartyLeader()
  // answers true for everyone.
  const ELeavePartyReason reason = IsPartyLeader() ? ELeavePartyReason::LeaveDisband : ELeavePartyReason::LeaveKicked;
  SetState(EPartyState::Leaving);
  OnLeftParty(reason);
}

void PartySystem::OnLeftParty(ELeavePartyReason reason) {
  Console::Log("OnLeftParty: " + Platform::EnumName(reason));
  if (m_party) {
    const SKV::Party party = *m_party;
    Notify("IPartySystemListener.OnLeftParty", [&](IPartySystemListener& l) { l.OnLeftParty(party, reason); });
  }
  // Another party follows, so the listeners are told but state and target stay with whoever is
  // making the change.
  if (reason == ELeavePartyReason::LeaveChangingParty) return;
  if (reason == ELeavePartyReason::LeaveReconnect) {
    // TargetPartyId is kept on this path; while it is set, NotInParty creates no party and Update
    // rejoins when the countdown ends.
    SetState(EPartyState::NotInParty);
    triggerReconnect = true;
    partyReconnectTimer = kPartyReconnectTime;
    return;
  }
  ClearPartyState();
}

void PartySystem::OnJoinPartyFailed() {
  Console::Log("OnJoinPartyFailed");
  // With a limit of 3, failures one to three each start a retry, and the fourth finds the count at
  // 3 and gives up, so a join is tried four times at most.
  if (joinPartyRetries >= kJoinPartyMaxRetries || !TargetPartyId || TargetPartyId->empty()) {
    if (m_party) OnLeftParty(ELeavePartyReason::LeaveChangingParty);
    // Cleared ahead of SetState so that NotInParty creates a party of one.
    TargetPartyId.reset();
    joinPartyRetries = 0;
    SetState(EPartyState::NotInParty);
  } else {
    ++joinPartyRetries;
    RunJoinPartyAsync(*TargetPartyId, EJoinPartyReason::JoinRetry, false);
  }
  // Raised for each failed attempt, even when a retry has just been started.
  Notify("IPartySystemListener.OnPartyError",
         [](IPartySystemListener& l) { l.OnPartyError(PartySystemError::JoinPartyFailed); });
}

// --- closed parties -----------------------------------------------------------------------------

void PartySystem::OnJoinRequest(const Platform::Backend::PartyJoinRequest& request) {
  if (!IsInParty() || !m_party || request.party_id != m_party->Id || !IsPartyLeader()) return;
  const float now = Platform::Time::realtimeSinceStartup();
  // Counted once and lowered by hand, since an accepted player enters m_party only when the
  // presence arrives. With a maximum of 4 and 3 members, the first accepted request takes room to
  // 0 and the second is turned down.
  std::int32_t room = _config.GetMaxMemberCount() - GetPartyMemberCount();
  for (const Presence& asking : request.presences) {
    if (asking.user_id.empty() || m_party->IsMember(asking.user_id)) continue;
    auto lost = m_lostMembers.find(asking.user_id);
    // The limit is 120 s inclusive: a member lost at 100 is let back in at 220 without the judge,
    // while at 221 the judge decides.
    const bool back = lost != m_lostMembers.end() && now - lost->second <= kLostMemberWelcome;
    // Evaluated left to right: the judge is not asked when the party is full or the player is a
    // member coming back, and with no judge installed strangers are refused.
    if (room > 0 && (back || (m_judge && m_judge(asking)))) {
      Console::Log(std::string("[PartySystem] A join request is let in") + (back ? ": a member back" : ""));
      --room;
      RunAcceptPartyMemberAsync(asking);
      m_joinRequestAnswered.Invoke(asking.user_id, true);
    } else {
      Console::Log(room > 0 ? "[PartySystem] A join request from someone not welcome is turned down"
                            : "[PartySystem] A join request is turned down: the party is full");
      RunRemovePartyMemberAsync(asking);
      m_joinRequestAnswered.Invoke(asking.user_id, false);
    }
  }
}

void PartySystem::CheckJoinTimeout() {
  // m_joinSentAt is empty while no request awaits an answer, for instance during the countdown
  // before a rejoin.
  if (!m_joinSentAt || State() != EPartyState::Joining) return;
  if (Platform::Time::realtimeSinceStartup() - *m_joinSentAt < _config.GetJoinRequestTimeout()) return;
  Console::LogWarning("[PartySystem] A join got no answer in time and is given up");
  m_joinSentAt.reset();
  // Withdrawn, so a late yes lets no one in who has gone elsewhere.
  if (TargetPartyId) RunWithdrawJoinRequestAsync(*TargetPartyId);
  // Cleared after the withdrawal has taken the id and before the failure step, which would
  // otherwise retry the party that did not answer.
  TargetPartyId.reset();
  OnJoinPartyFailed();
}

void PartySystem::RenewVoiceKeyIfLeader() {
  if (!m_voiceKeyStale || !IsInParty() || !m_party || !IsPartyLeader()) return;
  // Cleared only once this player is able to renew; on every other path the flag stays set for a
  // later change of leader.
  m_voiceKeyStale = false;
  m_party->Data.voiceSecret = NewVoiceChatSecret(m_party->Id);
  SerializeAndSendSharedPartyData();
}

void PartySystem::ForgetFormerMembers() {
  m_lostMembers.clear();
  m_removedMembers.clear();
  m_voiceKeyStale = false;
}

void PartySystem::Notify(std::string_view name, std::function<void(IPartySystemListener&)> call) {
  // Callers capture locals by reference, so the calls have to be finished by the time Dispatch
  // returns; a deferred dispatch would need captures by value.
  _listeners.Dispatch(name, [call = std::move(call)](IPartySystemListener& listener) { call(listener); });
}

// --- queries ------------------------------------------------------------------------------------

std::vector<SKV::PartyMember> PartySystem::PartyMembers() const {
  return IsInParty() && m_party ? m_party->Members : std::vector<SKV::PartyMember>{};
}

std::optional<SKV::Party> PartySystem::GetParty() const { return m_party; }

// A player without a party counts as one, while PartyPresenceCount gives 0 in the same case.
std::int32_t PartySystem::GetPartyMemberCount() const {
  return IsInParty() && m_party ? static_cast<std::int32_t>(m_party->Members.size()) : 1;
}

std::int32_t PartySystem::PartyPresenceCount() const {
  return IsInParty() && m_party ? static_cast<std::int32_t>(m_party->Members.size()) : 0;
}

bool PartySystem::IsPartyLeader() const {
  // Alone, the player leads: callers that need a real leadership must check IsInParty as well.
  if (!IsInParty() || !m_party) return true;
  return m_party->LeaderId == m_party->SelfId;
}

std::string PartySystem::ActiveBackendUserId() const {
  if (m_party && !m_party->SelfId.empty()) return m_party->SelfId;
  auto account = _authSys ? _authSys->CurrentActiveAccount() : nullptr;
  return account ? account->BackendUserId() : std::string();
}

bool PartySystem::IsPartyLeader(const std::string& userId) const {
  // The empty check keeps an empty id from matching a leader id that is itself empty.
  if (IsInParty() && m_party) return !userId.empty() && userId == m_party->LeaderId;
  auto account = _authSys ? _authSys->CurrentActiveAccount() : nullptr;
  if (!account) return false;
  // Outside a party there is no leader id to compare, so either id of the signed-in account is
  // accepted.
  return userId == account->Id() || userId == account->BackendUserId();
}

bool PartySystem::IsPartyMember(const std::string& userId) const {
  if (!IsInParty() || !m_party || userId.empty()) return false;
  for (const SKV::PartyMember& member : m_party->Members)
    if (member.UserId == userId || member.Data.canonicalID == userId) return true;
  return false;
}

bool PartySystem::TryGetPartyMember(const std::string& userId, SKV::PartyMember& member) const {
  if (!IsInParty() || !m_party) return false;
  const SKV::PartyMember* found = m_party->GetMember(userId);
  if (!found) return false;
  // Written only on success; when false is returned the caller's object is unchanged.
  member = *found;
  return true;
}

bool PartySystem::TryGetMember(const std::string& userId, SKV::PartyMemberData& member) const {
  SKV::PartyMember found;
  if (!TryGetPartyMember(userId, found)) return false;
  member = found.Data;
  return true;
}

bool PartySystem::IsLeaderInMatch() const { return m_party && m_party->IsPartyLeaderInRoom(); }

std::string PartySystem::GetLeaderRoomCode() const {
  return m_party && m_party->Data.serverCode ? *m_party->Data.serverCode : std::string();
}

std::vector<SKV::PartyPresence> PartySystem::Presences() const {
  std::vector<SKV::PartyPresence> presences;
  if (!IsInParty() || !m_party) return presences;
  for (const SKV::PartyMember& member : m_party->Members) presences.push_back({member.UserId, member.Data.username});
  return presences;
}

std::string PartySystem::SelfUserId() const { return m_party ? m_party->SelfId : std::string(); }

std::optional<PartySystem::Presence> PartySystem::GetMemberPresenceByID(const std::string& userId) const {
  for (const Presence& presence : m_presences)
    if (presence.user_id == userId) return presence;
  return std::nullopt;
}

// The pointer leads into m_party's member vector, so it must not be kept across anything that adds
// or removes members or replaces the party. Null means no party, or a record that does not list
// the own user.
SKV::PartyMemberData* PartySystem::SelfData() {
  if (!m_party) return nullptr;
  SKV::PartyMember* self = m_party->GetMember(m_party->SelfId);
  return self ? &self->Data : nullptr;
}

// --- sending ------------------------------------------------------------------------------------

void PartySystem::SendPartyData(std::int64_t opCode, std::string payload) {
  try {
    // Thrown into the catch below, so a missing socket, a missing party and an exception from the
    // socket itself all end in the same log line and listener error.
    if (!m_socket) throw std::runtime_error("no socket");
    if (!m_party || !IsInParty()) throw std::runtime_error("not in a party");
    m_socket->SendPartyDataAsync(m_party->Id, opCode, std::move(payload));
  } catch (const std::exception& e) {
    Console::LogError(std::string("SendPartyData failed: ") + e.what());
    Notify("IPartySystemListener.OnPartyError",
           [](IPartySystemListener& l) { l.OnPartyError(PartySystemError::FailedToSendPartyData); });
  }
}

void PartySystem::SendOurPartyMemberData() {
  if (const SKV::PartyMemberData* self = SelfData()) SendPartyData(EPartyOps::MemberData, SerializeMemberData(*self));
}

void PartySystem::SerializeAndSendSharedPartyData() {
  if (m_party) SendPartyData(EPartyOps::PartyData, SerializePartyData(m_party->Data));
}

void PartySystem::SetSharedPartyData(SKV::PartyData data) {
  if (!m_party) return;
  // A new race session does not change the party's voice chat.
  if (!data.voiceSecret) data.voiceSecret = m_party->Data.voiceSecret;
  // Changes the local copy only; the other members learn of it through
  // SerializeAndSendSharedPartyData.
  m_party->Data = std::move(data);
}

void PartySystem::PollLatestMemberData() {
  SKV::PartyMemberData* self = SelfData();
  // Without an installed poll the data stays as it was, and later sends repeat those values.
  if (self && m_poll) m_poll(*self);
}

}  // namespace Tessarine::Party
