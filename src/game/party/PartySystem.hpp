#pragma once
// Keeps the signed-in player in a party of the back-end's real-time socket at all times: a
// party of one when there is none, the members' arrivals and departures, member data and
// party data exchanged with the others, a rejoin after a connection loss, and the operations
// that change the party. One per device, in the boot scene.
//
// The socket's events arrive on its own thread and only fill two queues, drained in the
// per-frame update (presences first, then actions). Everything else runs on the main thread.
//
// Who may say what: the server stamps every party data message with its sender's presence.
// Member data is taken only as the sender's own, party data only from the current leader.
//
// Who may come in: the game's parties are closed, so a join is a request to the leader, whose
// game lets in a member it just lost (back after a connection loss) and whoever the judge the
// message manager installs welcomes (friends and invitees), and turns everyone else down. A
// request turned down, or left unanswered for the join-request time-out, is a failed join.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/core/managers/IPartySystem.hpp"
#include "game/party/NakamaSocketListener.hpp"
#include "game/party/PartySystemConfig.hpp"
#include "game/party/PartyWire.hpp"
#include "platform/backend/ISocket.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/EngineLocal.hpp"
#include "platform/engine/core/EnumNames.hpp"
#include "platform/tasks/Task.hpp"
#include "quillarc/auth/IAuthenticationSystem.hpp"
#include "quillarc/framework/listeners/ListenerHandler.hpp"
#include "quillarc/framework/listeners/Observable.hpp"

namespace Tessarine::Party {

class PartySystem final : public Platform::Behaviour,
                          public SKV::IPartySystem,
                          public Quillarc::Framework::Systems::Authentication::IAuthenticationSystemListener {
 public:
  AERORIG_NESTED_ENUM(EPartyState, std::int32_t, (NotInParty, 0), (Creating, 1), (Joining, 2), (InParty, 3),
                      (Leaving, 4));
  using EPartyOps = Tessarine::Party::EPartyOps;
  using SocketPtr = NakamaSocketListener::SocketPtr;
  using Presence = Platform::Backend::UserPresence;

  static constexpr float kPartyReconnectTime = 3.5f;
  static constexpr int kJoinPartyMaxRetries = 3;

  PartySystem();
  ~PartySystem() override;

  // This device's party system, or null.
  static PartySystem* Instance();

  void SetConfig(PartySystemConfig config) { _config = config; }
  const PartySystemConfig& GetConfig() const { return _config; }

  // --- queries ---
  const Quillarc::Framework::IReadOnlyObservable<EPartyState>& GetPartyState() const { return _partyState; }
  EPartyState State() const { return _partyState.Value(); }
  bool IsInParty() const override { return State() == EPartyState::InParty; }
  bool IsChangingParty() const override;
  std::string PartyID() const { return IsInParty() && m_party ? m_party->Id : std::string(); }
  // The party's voice chat key; empty until the leader's party data brought it.
  std::string VoiceChatSecret() const {
    return IsInParty() && m_party && m_party->Data.voiceSecret ? *m_party->Data.voiceSecret : std::string();
  }
  std::vector<SKV::PartyMember> PartyMembers() const override;
  std::optional<SKV::Party> GetParty() const override;
  // The current (or, after leaving, the last) party record, or null.
  const SKV::Party* CurrentParty() const { return m_party ? &*m_party : nullptr; }
  std::int32_t GetPartyMemberCount() const override;
  std::int32_t PartyPresenceCount() const override;
  std::int32_t MaxMemberCount() const override { return _config.GetMaxMemberCount(); }
  bool IsPartyLeader() const override;
  bool IsPartyLeader(const std::string& userId) const override;
  bool IsLeaderOrSolo() const { return !IsInParty() || IsPartyLeader(); }
  bool IsPartyMember(const std::string& userId) const override;
  bool TryGetPartyMember(const std::string& userId, SKV::PartyMember& member) const;
  bool TryGetMember(const std::string& userId, SKV::PartyMemberData& member) const override;
  bool IsLeaderInMatch() const override;
  std::string GetLeaderRoomCode() const override;
  std::vector<SKV::PartyPresence> Presences() const override;
  std::string SelfUserId() const override;
  std::optional<Presence> GetMemberPresenceByID(const std::string& userId) const;
  // The local player's own member data, which the party manager keeps current.
  SKV::PartyMemberData* SelfData();

  // --- events and sending ---
  void AddListener(IPartySystemListener* listener) override { _listeners.AddListener(listener); }
  void RemoveListener(IPartySystemListener* listener) override { _listeners.RemoveListener(listener); }
  // Any thread.
  void EnqueueMainThread(std::function<void()> action);
  // Not awaited; a send that fails at once is an OnPartyError(FailedToSendPartyData).
  void SendPartyData(std::int64_t opCode, std::string payload = {});
  void SendPartyData(EPartyOps op, std::string payload = {}) { SendPartyData(static_cast<std::int64_t>(op), std::move(payload)); }
  void SendOurPartyMemberData();
  void SerializeAndSendSharedPartyData();
  // Set by the leader before it sends the party data.
  void SetSharedPartyData(SKV::PartyData data);
  // Refreshes the local player's member data from the game (the party manager installs how).
  void PollLatestMemberData() override;
  using MemberDataPoll = std::function<void(SKV::PartyMemberData&)>;
  void SetMemberDataPoll(MemberDataPoll poll) { m_poll = std::move(poll); }
  // Whether the leader lets in the player behind a join request (its presence as the server
  // stamped it); without a judge only a member just lost comes back.
  using JoinRequestJudge = std::function<bool(const Presence&)>;
  void SetJoinRequestJudge(JoinRequestJudge judge) { m_judge = std::move(judge); }
  // How long a lost member may come back without being asked about.
  static constexpr float kLostMemberWelcome = 120.0f;
  // Raised as the leader answers a join request: the asking back-end user, and whether let in.
  Platform::Event<const std::string&, bool>& JoinRequestAnswered() { return m_joinRequestAnswered; }

  // --- operations (results arrive as party events) ---
  bool CreateParty();
  bool JoinParty(std::string partyId, EJoinPartyReason joinReason);
  bool AcceptInvite(std::string partyId, EJoinPartyReason reason);
  bool LeaveParty(ELeavePartyReason reason) override;
  bool KickPartyMember(const std::string& userId);
  bool KickPartyMemberByCanonicalId(const std::string& accountId) override;
  bool AcceptJoinRequest(const Presence& presence);
  bool DeclineJoinRequest(const Presence& presence);
  bool DisbandParty();
  bool PromoteMemberToLeader(const Presence& memberPresence);

  // The connection was lost (or the app paused) while in a party: rejoin it once back.
  void SetReconnectAndRejoin();

  // IAuthenticationSystemListener
  void OnStateChanged(Quillarc::Framework::Systems::Authentication::AuthenticationState state,
                      std::shared_ptr<const Quillarc::Framework::Systems::Authentication::AccountView> account) override;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationPause(bool pause) override;
  void OnApplicationFocus(bool hasFocus) override;
  // Back from a pause with the socket still up: nothing was lost, so nothing is to be rejoined.
  void OnBackWithoutLoss();

 private:
  struct Intake;
  using PresenceEvent = Platform::Backend::PartyPresenceEvent;

  void SetState(EPartyState state);
  void OnStateChangedTo(EPartyState state);
  void OnSocketChanged(const SocketPtr& previous, const SocketPtr& current);
  void Attach(const SocketPtr& socket);
  void Detach();
  bool SocketConnected() const;
  void ProcessPresenceQueue();
  void RunQueuedActions();

  // Steps of the event intake.
  void OnSocketConnected();
  void OnPartyReceived(const Platform::Backend::Party& record);
  void OnPartyClosed(const std::string& partyId);
  void OnLeaderChanged(const Platform::Backend::PartyLeader& leader);
  void OnPartyData(const Platform::Backend::PartyData& data);
  void OnOtherMemberJoined(const Presence& presence);
  void OnSelfJoined(EJoinPartyReason reason);
  void OnOtherMemberLeft(const Presence& presence);
  void OnLeftParty(ELeavePartyReason reason);
  void OnJoinPartyFailed();
  void OnJoinRequest(const Platform::Backend::PartyJoinRequest& request);
  void CheckJoinTimeout();
  // The leader makes a new voice chat key once the party lost someone, so that a member gone
  // keeps nothing that opens the party's voice chat.
  void RenewVoiceKeyIfLeader();
  void ForgetFormerMembers();
  void ClearPartyState();
  SKV::Party MakeParty(const Platform::Backend::Party& record) const;
  std::string ActiveBackendUserId() const;

  // The asynchronous operations; each checks that this system still lives after its waits.
  Platform::Tasks::Task<void> RunCreatePartyAsync();
  Platform::Tasks::Task<void> RunJoinPartyAsync(std::string partyId, EJoinPartyReason reason, bool skipLeave);
  Platform::Tasks::Task<void> RunAcceptInviteAsync(std::string partyId, EJoinPartyReason reason);
  Platform::Tasks::Task<void> RunLeavePartyAsync(ELeavePartyReason reason);
  Platform::Tasks::Task<void> RunRemovePartyMemberAsync(Presence presence);
  Platform::Tasks::Task<void> RunAcceptPartyMemberAsync(Presence presence);
  Platform::Tasks::Task<void> RunPromoteAsync(Presence presence);
  Platform::Tasks::Task<void> RunDisbandPartyAsync();
  Platform::Tasks::Task<void> RunAnswerWaitingRequestsAsync();
  Platform::Tasks::Task<void> RunWithdrawJoinRequestAsync(std::string partyId);
  void Notify(std::string_view name, std::function<void(IPartySystemListener&)> call);

  Quillarc::Framework::Observable<EPartyState> _partyState;  // NotInParty, its zero
  Quillarc::Framework::ListenerHandler<IPartySystemListener> _listeners;
  PartySystemConfig _config;
  std::optional<SKV::Party> m_party;
  std::vector<Presence> m_presences;  // the party record's, in its order
  std::string m_selfSession;  // the socket session this device is in the party with
  std::shared_ptr<Intake> m_intake;
  int joinPartyRetries = 0;
  bool partyError = false;
  std::optional<std::string> TargetPartyId;
  EJoinPartyReason _eJoinPartyReason = EJoinPartyReason::JoinCreated;
  bool triggerReconnect = false;
  float partyReconnectTimer = kPartyReconnectTime;
  bool _readyToParty = false;
  std::shared_ptr<Quillarc::Framework::Systems::Authentication::IAuthenticationSystem> _authSys;
  MemberDataPoll m_poll;
  JoinRequestJudge m_judge;
  Platform::Event<const std::string&, bool> m_joinRequestAnswered;
  std::map<std::string, float> m_lostMembers;  // back-end user id -> when the party lost them
  std::set<std::string> m_removedMembers;  // removed by this player: not lost, not let back
  bool m_voiceKeyStale = false;
  std::optional<float> m_joinSentAt;  // a join went to the back end and waits for its party
  SocketPtr m_socket;
  std::vector<Platform::EventHandle> m_socketHandles;
  Platform::EventHandle m_socketChangedHandle;
  Platform::EventHandle m_connectionHandle;
  Platform::EventHandle m_stateHandle;
  bool m_isInstance = false;
  std::shared_ptr<int> m_alive = std::make_shared<int>(0);

  static Platform::EngineLocal<PartySystem*> s_instance;
};

}  // namespace Tessarine::Party
