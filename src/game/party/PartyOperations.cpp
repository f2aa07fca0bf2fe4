// The operations that change the party. Each starts on the main thread and returns at once;
// results reach the game as party events. After every wait an operation first checks that
// its party system still lives.

#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "game/party/PartySystem.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/Time.hpp"

namespace Tessarine::Party {

using Platform::Backend::ISocket;
using Platform::Console;

namespace {

std::string What(const std::exception& e) { return e.what(); }

// One call on the party's socket: what went wrong, or nothing when it went through. The
// call gets the socket and the arguments it was given, kept here while it runs. Callers name
// the attempt before awaiting it: a lambda made inside the co_await expression is freed twice
// by this compiler.
template <typename Call>
Platform::Tasks::Task<std::optional<std::string>> Failure(PartySystem::SocketPtr socket, Call call) {
  try {
    if (!socket) throw std::runtime_error("no socket");
    co_await call(*socket);
  } catch (const std::exception& e) {
    co_return What(e);
  }
  co_return std::nullopt;
}

}  // namespace

bool PartySystem::CreateParty() {
  RunCreatePartyAsync();
  return true;
}

bool PartySystem::JoinParty(std::string partyId, EJoinPartyReason joinReason) {
  RunJoinPartyAsync(std::move(partyId), joinReason, false);
  return true;
}

bool PartySystem::AcceptInvite(std::string partyId, EJoinPartyReason reason) {
  if (m_party && IsInParty() && m_party->Id == partyId) {
    Console::Log("Trying to join party. But already in it.");
    return false;
  }
  if (partyId.empty()) return false;
  RunAcceptInviteAsync(std::move(partyId), reason);
  return true;
}

bool PartySystem::LeaveParty(ELeavePartyReason reason) {
  RunLeavePartyAsync(reason);
  return true;
}

bool PartySystem::KickPartyMember(const std::string& userId) {
  if (!IsInParty() || !IsPartyLeader() || userId == SelfUserId()) return false;
  auto presence = GetMemberPresenceByID(userId);
  if (!presence) return false;
  RunRemovePartyMemberAsync(*presence);
  return true;
}

bool PartySystem::KickPartyMemberByCanonicalId(const std::string& accountId) {
  if (!IsInParty() || !IsPartyLeader() || !m_party || accountId.empty()) return false;
  // The first member in the party's order: one who joined later and names the same account
  // (its data is its own word) does not take the removal onto itself.
  for (const SKV::PartyMember& member : m_party->Members) {
    if (member.Data.canonicalID != accountId || member.UserId == m_party->SelfId) continue;
    auto presence = GetMemberPresenceByID(member.UserId);
    if (!presence) return false;
    RunRemovePartyMemberAsync(*presence);
    return true;
  }
  return false;
}

// Only the leader answers join requests: the back end would refuse anyone else anyway.
bool PartySystem::AcceptJoinRequest(const Presence& presence) {
  if (!IsInParty() || !IsPartyLeader()) return false;
  RunAcceptPartyMemberAsync(presence);
  return true;
}

bool PartySystem::DeclineJoinRequest(const Presence& presence) {
  if (!IsInParty() || !IsPartyLeader()) return false;
  RunRemovePartyMemberAsync(presence);
  return true;
}

bool PartySystem::DisbandParty() {
  RunDisbandPartyAsync();
  return true;
}

bool PartySystem::PromoteMemberToLeader(const Presence& memberPresence) {
  if (!IsPartyLeader()) return false;
  // The lead goes only to another member of this party, by the presence the party knows.
  if (!IsInParty() || !m_party || memberPresence.user_id == m_party->SelfId) return false;
  auto presence = GetMemberPresenceByID(memberPresence.user_id);
  if (!presence || presence->session_id != memberPresence.session_id) return false;
  Console::Log("[Party] Promoting member to leader");
  RunPromoteAsync(*presence);
  return true;
}

// --- the operations -----------------------------------------------------------------------------

Platform::Tasks::Task<void> PartySystem::RunCreatePartyAsync() {
  Console::Log("[PartySystem] Running create party async operation");
  if (!SocketConnected()) co_return;
  TargetPartyId.reset();
  SetState(EPartyState::Creating);
  std::weak_ptr<int> alive = m_alive;
  SocketPtr socket = m_socket;
  std::optional<Platform::Backend::Party> created;
  std::string failure;
  try {
    created = co_await socket->CreatePartyAsync(!_config.IsInviteOnly(), _config.GetMaxMemberCount());
  } catch (const std::exception& e) {
    failure = What(e);
  }
  if (alive.expired()) co_return;
  if (created) {
    ForgetFormerMembers();
    m_party = MakeParty(*created);
    // The creator leads the party and makes its voice chat's key.
    m_party->Data.voiceSecret = NewVoiceChatSecret(created->party_id);
    m_presences = created->presences;
    m_selfSession = created->self.session_id;
    _eJoinPartyReason = EJoinPartyReason::JoinCreated;
    SetState(EPartyState::InParty);
    co_return;
  }
  Console::LogError("Create party failed with expection " + failure);
  Notify("IPartySystemListener.OnPartyError",
         [](IPartySystemListener& l) { l.OnPartyError(PartySystemError::CreatePartyFailed); });
  // Without a socket a retry would only fail again: the next connection creates one.
  if (SocketConnected()) SetState(EPartyState::NotInParty);
  else _partyState.SetValue(EPartyState::NotInParty);
}

Platform::Tasks::Task<void> PartySystem::RunJoinPartyAsync(std::string partyId, EJoinPartyReason reason,
                                                          bool skipLeave) {
  Console::Log("[Party] Joining party");
  TargetPartyId = partyId;
  _eJoinPartyReason = reason;
  std::weak_ptr<int> alive = m_alive;
  if (!skipLeave && IsInParty()) {
    if (reason == EJoinPartyReason::JoinReconnect) {
      co_await RunLeavePartyAsync(ELeavePartyReason::LeaveReconnect);
      co_return;
    }
    co_await RunLeavePartyAsync(ELeavePartyReason::LeaveChangingParty);
    if (alive.expired()) co_return;
  }
  SetState(EPartyState::Joining);
  auto attempt = Failure(m_socket, [partyId](ISocket& socket) { return socket.JoinPartyAsync(partyId); });
  auto failure = co_await std::move(attempt);
  if (alive.expired()) co_return;
  if (!failure) {
    // A closed party's leader has the request now: its answer, or the time-out, decides.
    if (State() == EPartyState::Joining) m_joinSentAt = Platform::Time::realtimeSinceStartup();
    co_return;
  }
  Console::LogError("Failed to join party with exception: " + *failure);
  OnJoinPartyFailed();
}

Platform::Tasks::Task<void> PartySystem::RunAcceptInviteAsync(std::string partyId, EJoinPartyReason reason) {
  Console::Log("Accepting party invite || current state " + Platform::EnumName(State()));
  TargetPartyId = partyId;
  _eJoinPartyReason = reason;
  std::weak_ptr<int> alive = m_alive;
  if (IsInParty()) {
    co_await RunLeavePartyAsync(ELeavePartyReason::LeaveChangingParty);
    if (alive.expired()) co_return;
  }
  SetState(EPartyState::Joining);
  auto attempt = Failure(m_socket, [partyId](ISocket& socket) { return socket.JoinPartyAsync(partyId); });
  auto failure = co_await std::move(attempt);
  if (alive.expired()) co_return;
  if (!failure) {
    if (State() == EPartyState::Joining) m_joinSentAt = Platform::Time::realtimeSinceStartup();
    co_return;
  }
  Console::LogError("Failed to AcceptInvite with exception " + *failure);
  EnqueueMainThread([this] { OnJoinPartyFailed(); });
}

Platform::Tasks::Task<void> PartySystem::RunLeavePartyAsync(ELeavePartyReason reason) {
  Console::Log("Leaving party, current state " + Platform::EnumName(State()));
  if (!IsInParty() || !m_party) co_return;
  SetState(EPartyState::Leaving);
  std::weak_ptr<int> alive = m_alive;
  auto attempt = Failure(m_socket, [id = m_party->Id](ISocket& socket) { return socket.LeavePartyAsync(id); });
  auto failure = co_await std::move(attempt);
  if (alive.expired()) co_return;
  if (failure) {
    Console::LogError("Failed to LeaveParty with exception " + *failure);
    Notify("IPartySystemListener.OnPartyError",
           [](IPartySystemListener& l) { l.OnPartyError(PartySystemError::LeavePartyFailed); });
  }
  // Failed or not, the left-party step decides what follows: the join this leave makes way
  // for, the rejoin, or a new party (which a state set here directly would never start).
  OnLeftParty(reason);
}

Platform::Tasks::Task<void> PartySystem::RunRemovePartyMemberAsync(Presence presence) {
  if (!m_party) co_return;
  // Sent away, not lost: the way back is a new request, answered as anyone's.
  m_removedMembers.insert(presence.user_id);
  m_lostMembers.erase(presence.user_id);
  std::weak_ptr<int> alive = m_alive;
  auto attempt = Failure(m_socket, [id = m_party->Id, presence](ISocket& socket) {
    return socket.RemovePartyMemberAsync(id, presence);
  });
  auto failure = co_await std::move(attempt);
  if (alive.expired() || !failure) co_return;
  Console::Log("[Party] OnRemoveMemberFailed: exception => " + *failure);
  Notify("IPartySystemListener.OnPartyError",
         [](IPartySystemListener& l) { l.OnPartyError(PartySystemError::RemoveMemberFailed); });
}

Platform::Tasks::Task<void> PartySystem::RunAcceptPartyMemberAsync(Presence presence) {
  if (!m_party) co_return;
  std::weak_ptr<int> alive = m_alive;
  auto attempt = Failure(m_socket, [id = m_party->Id, presence](ISocket& socket) {
    return socket.AcceptPartyMemberAsync(id, presence);
  });
  auto failure = co_await std::move(attempt);
  if (alive.expired() || !failure) co_return;
  Notify("IPartySystemListener.OnPartyError",
         [](IPartySystemListener& l) { l.OnPartyError(PartySystemError::FailedToAcceptNewPartyMember); });
}

Platform::Tasks::Task<void> PartySystem::RunPromoteAsync(Presence presence) {
  if (!m_party) co_return;
  std::weak_ptr<int> alive = m_alive;
  auto attempt = Failure(m_socket, [id = m_party->Id, presence](ISocket& socket) {
    return socket.PromotePartyMemberAsync(id, presence);
  });
  auto failure = co_await std::move(attempt);
  if (alive.expired() || !failure) co_return;
  Notify("IPartySystemListener.OnPartyError",
         [](IPartySystemListener& l) { l.OnPartyError(PartySystemError::PromoteLeaderFailed); });
}

Platform::Tasks::Task<void> PartySystem::RunAnswerWaitingRequestsAsync() {
  if (!m_party || !m_socket) co_return;
  std::weak_ptr<int> alive = m_alive;
  const std::string id = m_party->Id;
  SocketPtr socket = m_socket;
  std::optional<Platform::Backend::PartyJoinRequest> waiting;
  try {
    waiting = co_await socket->ListPartyJoinRequestsAsync(id);
  } catch (const std::exception& e) {
    Console::LogWarning("[PartySystem] The party's waiting join requests could not be listed: " + What(e));
  }
  if (alive.expired() || !waiting) co_return;
  waiting->party_id = id;
  OnJoinRequest(*waiting);
}

Platform::Tasks::Task<void> PartySystem::RunWithdrawJoinRequestAsync(std::string partyId) {
  auto attempt = Failure(m_socket, [partyId](ISocket& socket) { return socket.LeavePartyAsync(partyId); });
  auto failure = co_await std::move(attempt);
  if (failure) Console::LogWarning("[PartySystem] A join request could not be withdrawn: " + *failure);
}

Platform::Tasks::Task<void> PartySystem::RunDisbandPartyAsync() {
  if (!m_party) co_return;
  std::weak_ptr<int> alive = m_alive;
  auto attempt = Failure(m_socket, [id = m_party->Id](ISocket& socket) { return socket.ClosePartyAsync(id); });
  auto failure = co_await std::move(attempt);
  if (alive.expired() || !failure) co_return;
  Console::LogError("Failed to DisbandParty with exception " + *failure);
  Notify("IPartySystemListener.OnPartyError",
         [](IPartySystemListener& l) { l.OnPartyError(PartySystemError::DisbandPartyFailed); });
}

}  // namespace Tessarine::Party
