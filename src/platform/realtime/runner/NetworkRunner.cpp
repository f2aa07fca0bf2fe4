/*
 * Runs one device's side of a session: it starts or joins, mirrors the session's players and
 * network objects, and shuts down again. At the start of a frame Receive feeds the cloud's
 * reliable messages to Handle and the unreliable state records to HandleRecords; late in the frame
 * RenderAndSend renders the behaviours and sends one packet with the changes of the objects this
 * device has authority over. Requests are written into the shared m_message and queued as reliable
 * messages. Game callbacks may shut the runner down while a message is being handled, so code
 * after them checks the state again.
 */
#include "platform/realtime/runner/NetworkRunner.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/ObjectLifecycle.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/realtime/runner/ClientConnection.hpp"
#include "platform/realtime/objects/NetworkBehaviour.hpp"
#include "platform/realtime/objects/NetworkObject.hpp"
#include "platform/realtime/objects/NetworkTemplates.hpp"
#include "platform/realtime/runner/Protocol.hpp"
#include "platform/realtime/runner/RealtimeTransport.hpp"
#include "platform/realtime/runner/SpawnValues.hpp"
#include "platform/realtime/objects/StateDelta.hpp"

namespace Platform::Realtime {

using Protocol::Message;
using Quillarc::Framework::CancellationToken;
using Quillarc::Framework::Task;
using Quillarc::Framework::TaskCompletionSource;
using Quillarc::Framework::TaskCreationOptions;

namespace {

void Kind(WireWriter& writer, Message kind) { writer.U8(static_cast<std::uint8_t>(kind)); }

// A leave may be lost like any packet; a few copies make it likely the cloud hears it at
// once instead of after its time-out.
constexpr int kLeaveCopies = 3;

const char* kTopic = "[NetworkRunner] ";

std::uint8_t ObjectFlags(const NetworkObject& object) {
  return object.AllowStateAuthorityOverride() ? Protocol::kAllowStateAuthorityOverride : 0;
}

}  // namespace

// Constructor and destructor are defined here, where ClientConnection is a complete type, because
// deleting it through the std::unique_ptr members needs that.
NetworkRunner::NetworkRunner() = default;

NetworkRunner::~NetworkRunner() = default;

void NetworkRunner::Awake() {
  m_engine = Engine::Current();
  if (!m_engine) return;
  m_receiveHook = m_engine->AddFrameHook(FramePhase::FrameStart, [this] { Receive(); });
  // After every other late work of the frame, so what the game wrote this frame goes out.
  m_sendHook = m_engine->AddFrameHook(FramePhase::LateUpdate, [this] { RenderAndSend(); }, 1000);
}

void NetworkRunner::OnDestroy() {
  // The game object is already on its way out, so it is not destroyed again here. The hooks
  // capture `this` and must be removed before the runner is gone.
  ShutdownWith(ShutdownReason::Ok, false, true);
  if (m_engine) {
    m_engine->RemoveFrameHook(m_receiveHook);
    m_engine->RemoveFrameHook(m_sendHook);
  }
}

double NetworkRunner::Now() const noexcept { return m_engine ? m_engine->clock().unscaledTime : 0.0; }

std::vector<NetworkRunner*> NetworkRunner::Instances() { return Object::FindObjectsOfType<NetworkRunner>(true); }

// --- starting and stopping -----------------------------------------------------------------

Task<StartGameResult> NetworkRunner::JoinSessionLobby(std::string lobbyName, ConnectionSettings settings,
                                                      CancellationToken token) {
  // Only an idle runner may start. ShutdownWith leaves the state at ShutDown, so a runner that has
  // stopped is refused here as well.
  if (m_state != State::Idle)
    return Task<StartGameResult>::FromResult(
        StartGameResult::Failure(ShutdownReason::AlreadyRunning, "the runner was started before"));
  m_start = std::make_unique<TaskCompletionSource<StartGameResult>>(TaskCreationOptions::RunContinuationsAsynchronously);
  // The task is taken before Connect, because a failure in there completes and releases m_start;
  // the caller then gets a task that already holds the failure.
  Task<StartGameResult> task = m_start->Task();
  if (!Connect(settings, Purpose::Lobby)) return task;

  // m_message is one buffer shared by the sending methods: clear, write, Queue. The channel copies
  // the bytes when they are queued, so the next message may overwrite it at once.
  m_message.clear();
  WireWriter writer(m_message);
  Kind(writer, Message::JoinLobby);
  writer.Str(settings.appId);
  writer.Str(settings.appVersion);
  writer.Str(lobbyName);
  Queue();

  if (token.CanBeCanceled() && m_engine) {
    // The token may be cancelled on any thread: the runner hears of it on its own.
    MainThreadQueue* queue = &m_engine->mainThreadQueue();
    // The posted work finds the runner through a Ref, so it does nothing if the runner was
    // destroyed before the queue got to it.
    Ref<NetworkRunner> self(this);
    m_cancel = token.Register([queue, self, token] {
      queue->Post([self, token] {
        if (NetworkRunner* runner = self.Get()) runner->CancelStart(token);
      });
    });
  }
  return task;
}

namespace {
bool IsKnownMode(GameMode mode) {
  switch (mode) {
    case GameMode::Single:
    case GameMode::Shared:
    case GameMode::Server:
    case GameMode::Host:
    case GameMode::Client:
    case GameMode::AutoHostOrClient:
      return true;
  }
  return false;
}
}  // namespace

Task<StartGameResult> NetworkRunner::StartGame(StartGameArgs args) {
  if (m_state != State::Idle)
    return Task<StartGameResult>::FromResult(
        StartGameResult::Failure(ShutdownReason::AlreadyRunning, "the runner was started before"));
  m_start = std::make_unique<TaskCompletionSource<StartGameResult>>(TaskCreationOptions::RunContinuationsAsynchronously);
  Task<StartGameResult> task = m_start->Task();
  if (!IsKnownMode(args.gameMode)) {
    Fail(ShutdownReason::IncompatibleConfiguration,
         "no game mode " + std::to_string(static_cast<int>(args.gameMode)) + " runs here");
    return task;
  }
  // Single: a session of this runner alone, which needs no name to be found by.
  const bool single = args.gameMode == GameMode::Single;
  if (single) args.playerCount = 1;
  if ((args.sessionName.empty() && !single) || args.playerCount <= 0) {
    Fail(ShutdownReason::InvalidArguments, "a session needs a name and a player count above 0");
    return task;
  }
  if (!Connect(args.connection, Purpose::Game)) return task;
  m_mode = args.gameMode;
  // The name needs the connection's id, so it can be made only after Connect: connection 7 gives
  // "Single 7".
  if (args.sessionName.empty()) args.sessionName = "Single " + std::to_string(m_connection->Id());

  m_message.clear();
  WireWriter writer(m_message);
  Kind(writer, Message::StartGame);
  writer.Str(args.connection.appId);
  writer.Str(args.connection.appVersion);
  writer.Str(args.sessionName);
  writer.Str(args.customLobbyName);
  writer.I32(args.playerCount);
  Protocol::WriteProperties(writer, args.sessionProperties);
  writer.Str(args.authValues.sessionToken);
  Queue();
  return task;
}

// When this returns false, Fail has already completed the start and shut the runner down, so
// callers just return their task. The state becomes Joining only after transport and region are
// found, and the first message must be queued after that, since Queue drops messages while there
// is no connection.
bool NetworkRunner::Connect(const ConnectionSettings& settings, Purpose purpose) {
  m_purpose = purpose;
  auto* transport = m_engine ? m_engine->GetService<RealtimeTransport>() : nullptr;
  if (!transport) {
    Fail(ShutdownReason::Error, "this device has no network");
    return false;
  }
  const std::string region = settings.fixedRegion.empty() ? transport->BestRegion() : settings.fixedRegion;
  std::optional<ConnectionId> id = transport->Connect(region);
  if (!id) {
    Fail(ShutdownReason::InvalidRegion, "there is no region \"" + region + "\"");
    return false;
  }
  m_tickRate = std::max(1, transport->TickRate());
  m_serverTimeout = transport->ServerTimeout();
  m_connection = std::make_unique<ClientConnection>(*transport, *id, Now());
  m_session = Realtime::SessionInfo{};
  m_session.region = region;
  m_state = State::Joining;
  SyncLocalInSession();
  return true;
}

// m_start is moved out before it is completed, so one start gets one result: a later call, such as
// the one in ShutdownWith after Fail, finds nothing to complete. Disposing of the token
// registration comes first, as the start no longer waits for a cancellation.
void NetworkRunner::Complete(StartGameResult result) {
  m_cancel.Dispose();
  if (!m_start) return;
  auto start = std::move(m_start);
  start->TrySetResult(std::move(result));
}

void NetworkRunner::Fail(ShutdownReason reason, std::string message) {
  Console::LogWarning(kTopic + std::string("start failed (") + EnumName(reason) + "): " + message, this);
  // Completing comes before the shutdown, which would otherwise complete the start with its own
  // general text and lose this message.
  Complete(StartGameResult::Failure(reason, std::move(message)));
  ShutdownWith(reason, true, true);
}

void NetworkRunner::CancelStart(const CancellationToken& token) {
  // A cancellation that was posted but arrives after the start was answered has nothing left to
  // cancel.
  if (!m_start || m_state != State::Joining) return;
  m_cancel.Dispose();
  auto start = std::move(m_start);
  // The source was taken out of m_start, so the Complete in ShutdownWith cannot turn the cancelled
  // task into a failed one.
  start->TrySetCanceled(token);
  ShutdownWith(ShutdownReason::OperationCanceled, true, true);
}

void NetworkRunner::Shutdown(bool destroyGameObject, ShutdownReason reason) {
  ShutdownWith(reason, destroyGameObject, true);
}

// Ends the session in a fixed order: leave and connection first, then the pending start, the
// objects, the players and last the Shutdown event. A second call returns at once and its
// `destroyGameObject` has no effect, also when it comes from a Despawned or Shutdown callback
// during the first. `tellCloud` is false when the cloud has ended the connection or gone silent.
void NetworkRunner::ShutdownWith(ShutdownReason reason, bool destroyGameObject, bool tellCloud) {
  if (m_state == State::ShutDown || m_shuttingDown) return;
  m_shuttingDown = true;
  if (m_connection) {
    if (tellCloud) {
      m_message.clear();
      WireWriter writer(m_message);
      Kind(writer, Message::Leave);
      Queue();
      // No later frame will send for this connection, so the packet is built and sent here. The
      // copies share one packet number and one message number, so an end that counts as Channel
      // does delivers the Leave once.
      m_connection->BeginPacket(Now());
      for (int i = 0; i < kLeaveCopies; ++i) m_connection->Send();
    }
    // Its packets may be being read right now: it goes once they are.
    if (m_polling)
      m_retired = std::move(m_connection);
    else
      m_connection.reset();
  }
  m_state = State::ShutDown;
  SyncLocalInSession();
  Complete(StartGameResult::Failure(reason, "the runner shut down"));

  // A copy, because Unregister removes each object from m_spawnOrder while the loop runs.
  const std::vector<NetworkObject*> objects = m_spawnOrder;
  for (NetworkObject* object : objects) {
    Unregister(*object, false, true);
    Object::Destroy(&object->gameObject());
  }
  m_players.clear();
  m_rtts.clear();
  m_localPlayer = PlayerRef::None();
  SyncLocalInSession();
  m_master = PlayerRef::None();
  m_session = Realtime::SessionInfo{};

  ObjectLifecycle::Guard(this, [&] { m_events.Shutdown.Invoke(*this, reason); });
  m_shuttingDown = false;
  if (destroyGameObject) Object::Destroy(&gameObject());
}

// --- the session ---------------------------------------------------------------------------

bool NetworkRunner::UpdateSessionProperties(const SessionProperties& changes) {
  if (!IsInSession()) return false;
  // The local copy changes at once; keys not among the changes keep their values. The next
  // SessionUpdated message replaces the whole of m_session with the cloud's view.
  for (const auto& [key, value] : changes) m_session.properties[key] = value;
  m_message.clear();
  WireWriter writer(m_message);
  Kind(writer, Message::UpdateProperties);
  Protocol::WriteProperties(writer, changes);
  Queue();
  return true;
}

int NetworkRunner::LatestServerTick() const noexcept {
  return m_connection ? m_connection->LatestServerTick() : 0;
}

const std::string& NetworkRunner::GetPlayerUserId(PlayerRef player) const {
  // Static, so that the reference returned for an unknown player stays valid after the call.
  static const std::string kNone;
  auto it = m_userIds.find(player.PlayerId());
  return it == m_userIds.end() ? kNone : it->second;
}

double NetworkRunner::GetPlayerRtt(PlayerRef player) const {
  if (player == m_localPlayer && player.IsRealPlayer()) return m_connection ? m_connection->Rtt() : 0.0;
  auto it = m_rtts.find(player.PlayerId());
  return it == m_rtts.end() ? 0.0 : it->second;
}

void NetworkRunner::Queue() {
  if (m_connection) m_connection->Queue(m_message);
}

// --- receiving ------------------------------------------------------------------------------

void NetworkRunner::Receive() {
  if (!m_connection) return;
  const double now = Now();
  // While this is set, a handler that shuts the runner down moves the connection to m_retired
  // instead of deleting it, because Poll is still running in it. The reset below then destroys it,
  // which closes it on the transport.
  m_polling = true;
  m_connection->Poll(
      now, [this](std::uint32_t seq) { PacketAcknowledged(seq); }, [this](WireReader& m) { return Handle(m); },
      [this](const PacketHeader& header, WireReader& records) { HandleRecords(header, records); });
  m_polling = false;
  m_retired.reset();
  if (!m_connection) return;

  // Objects spawned here replicate once the cloud has them.
  const std::uint32_t reliableAcked = m_connection->channel().ReliableAckedByPeer();
  for (NetworkObject* object : m_spawnOrder) {
    NetworkObject::Outgoing& out = object->m_outgoing;
    // State goes out only once the cloud has confirmed the Spawn message. Say that was reliable
    // message 12: an acknowledgement up to 11 changes nothing; at 12, with packet 340 next,
    // sinceSeq becomes 340, so a late acknowledgement of packet 339, which held no state of this
    // object, cannot move its baseline.
    if (object->HasStateAuthority() && !out.replicated && out.introducedBy <= reliableAcked) {
      out.replicated = true;
      out.sinceSeq = m_connection->NextPacketSeq();
    }
  }

  // LastHeard begins at the time of connecting, so a cloud that has not answered at all runs into
  // this time-out too.
  if (now - m_connection->LastHeard() > m_serverTimeout) {
    Console::LogWarning(kTopic + std::string("the cloud has been silent too long: disconnected"), this);
    ShutdownWith(ShutdownReason::CloudTimeout, true, false);
    return;
  }
  if (IsInSession() && m_connection->HasHeard()) {
    // The smoothed clock estimate may step back a little; the maximum keeps the simulation time,
    // and with it the tick, from running backwards. At 60 ticks a second, 12.34 s is tick 740.
    m_simulationTime = std::max(m_simulationTime, m_connection->ServerTime(now));
    m_tick = static_cast<int>(std::floor(m_simulationTime * m_tickRate));
  }
}

// Handles one reliable message. The result goes back to Poll: false means the connection is gone
// or going, so the remaining messages and records of the packet are not handled.
bool NetworkRunner::Handle(WireReader& reader) {
  const auto kind = static_cast<Message>(reader.U8());
  switch (kind) {
    case Message::LobbyJoined:
      if (m_state == State::Joining && m_purpose == Purpose::Lobby) {
        m_state = State::InLobby;
        SyncLocalInSession();
        Complete(StartGameResult::Success());
      }
      break;
    case Message::SessionList: {
      std::vector<Realtime::SessionInfo> sessions(reader.U16());
      for (Realtime::SessionInfo& session : sessions) session = Protocol::ReadSessionInfo(reader);
      if (!reader.Ok()) break;
      ObjectLifecycle::Guard(this, [&] { m_events.SessionListUpdated.Invoke(*this, sessions); });
      break;
    }
    case Message::Joined:
      if (m_state == State::Joining && m_purpose == Purpose::Game) HandleJoined(reader);
      break;
    case Message::StartFailed: {
      const auto reason = static_cast<ShutdownReason>(reader.U8());
      std::string text(reader.Str());
      Fail(EnumIsDefined(reason) ? reason : ShutdownReason::Error, std::move(text));
      return false;
    }
    case Message::PlayerJoined: {
      const PlayerRef player = PlayerRef::FromId(reader.I32());
      std::string userId(reader.Str());
      if (!reader.Ok() || !player.IsRealPlayer() || !IsInSession()) break;
      if (std::find(m_players.begin(), m_players.end(), player) == m_players.end()) m_players.push_back(player);
      m_userIds[player.PlayerId()] = std::move(userId);
      m_session.playerCount = static_cast<int>(m_players.size());
      ObjectLifecycle::Guard(this, [&] { m_events.PlayerJoined.Invoke(*this, player); });
      break;
    }
    case Message::PlayerLeft: {
      const PlayerRef player = PlayerRef::FromId(reader.I32());
      const PlayerRef master = PlayerRef::FromId(reader.I32());
      if (reader.Ok() && IsInSession()) HandlePlayerLeft(player, master);
      break;
    }
    case Message::Spawned: {
      Protocol::SpawnRecord record = Protocol::ReadSpawnHead(reader);
      m_words.assign(reader.Ok() ? record.wordCount : 0, 0);
      reader.Words(m_words);
      if (reader.Ok() && IsInSession()) Materialise(record, m_words);
      break;
    }
    case Message::Despawned: {
      const NetworkId id{reader.U32()};
      if (reader.Ok()) HandleDespawned(id);
      break;
    }
    case Message::AuthorityChanged:
      HandleAuthorityChanged(reader);
      break;
    case Message::RpcCall:
      HandleRpc(reader);
      break;
    case Message::FlagsChanged: {
      const NetworkId id{reader.U32()};
      const std::uint8_t flags = reader.U8();
      if (NetworkObject* object = reader.Ok() ? FindObject(id) : nullptr)
        object->m_allowOverride = (flags & Protocol::kAllowStateAuthorityOverride) != 0;
      break;
    }
    case Message::SessionUpdated: {
      Realtime::SessionInfo info = Protocol::ReadSessionInfo(reader);
      if (reader.Ok() && IsInSession()) m_session = std::move(info);
      break;
    }
    case Message::Disconnect: {
      const auto reason = static_cast<ShutdownReason>(reader.U8());
      Console::LogWarning(kTopic + std::string("the cloud ended the connection: ") + EnumName(reason), this);
      ShutdownWith(EnumIsDefined(reason) ? reason : ShutdownReason::Error, true, false);
      return false;
    }
    default:
      Console::LogWarning(kTopic + std::string("a message of unknown kind ") +
                              std::to_string(static_cast<int>(kind)) + " was ignored",
                          this);
      break;
  }
  if (!reader.Ok()) Console::LogError(kTopic + std::string("a malformed message from the cloud was ignored"), this);
  return m_connection != nullptr;
}

// Reads the whole answer into locals first and changes the runner only if all of it was well
// formed, so a broken answer leaves no half-joined session. Then the order counts: fields and
// state, the start's result, the connected event, the objects already there, and last a
// PlayerJoined for each listed player.
void NetworkRunner::HandleJoined(WireReader& reader) {
  Realtime::SessionInfo info = Protocol::ReadSessionInfo(reader);
  const PlayerRef local = PlayerRef::FromId(reader.I32());
  std::vector<PlayerRef> players(reader.U16());
  std::map<int, std::string> userIds;
  for (PlayerRef& player : players) {
    player = PlayerRef::FromId(reader.I32());
    userIds[player.PlayerId()] = std::string(reader.Str());
  }
  const PlayerRef master = PlayerRef::FromId(reader.I32());
  struct Announced {
    Protocol::SpawnRecord record;
    std::string templateName;
    std::vector<std::uint32_t> words;
  };
  std::vector<Announced> objects(reader.U16());
  for (Announced& object : objects) {
    object.record = Protocol::ReadSpawnHead(reader);
    object.templateName = std::string(object.record.templateName);
    object.words.assign(reader.Ok() ? object.record.wordCount : 0, 0);
    reader.Words(object.words);
  }
  if (!reader.Ok() || !local.IsRealPlayer()) {
    Console::LogError(kTopic + std::string("the cloud's answer to the start was malformed"), this);
    return;
  }

  m_session = std::move(info);
  m_localPlayer = local;
  m_players = std::move(players);
  m_userIds = std::move(userIds);
  m_master = master;
  m_nextObject = 0;
  m_state = State::InSession;
  SyncLocalInSession();
  Complete(StartGameResult::Success());
  ObjectLifecycle::Guard(this, [&] { m_events.ConnectedToServer.Invoke(*this); });
  for (Announced& object : objects) {
    // The callbacks of the step before may have ended the session; the remaining objects would
    // then be built with no session to belong to.
    if (!IsInSession()) return;
    object.record.templateName = object.templateName;
    Materialise(object.record, object.words);
  }
  // A copy, since a handler that shuts the runner down clears m_players during the loop.
  const std::vector<PlayerRef> joined = m_players;
  for (PlayerRef player : joined) {
    if (!IsInSession()) return;
    ObjectLifecycle::Guard(this, [&] { m_events.PlayerJoined.Invoke(*this, player); });
  }
}

void NetworkRunner::HandlePlayerLeft(PlayerRef player, PlayerRef master) {
  // The lists and authorities are updated before the events, so handlers see the session without
  // the player. Input authority falls to nobody; state authority is left alone, as it changes
  // through AuthorityChanged messages.
  std::erase(m_players, player);
  m_rtts.erase(player.PlayerId());
  m_userIds.erase(player.PlayerId());
  m_session.playerCount = static_cast<int>(m_players.size());
  for (NetworkObject* object : m_spawnOrder)
    if (object->m_inputAuthority == player) object->m_inputAuthority = PlayerRef::None();
  const PlayerRef oldMaster = m_master;
  m_master = master;
  ObjectLifecycle::Guard(this, [&] { m_events.PlayerLeft.Invoke(*this, player); });
  if (m_master != oldMaster && IsInSession())
    ObjectLifecycle::Guard(this, [&] { m_events.MasterClientChanged.Invoke(*this, m_master); });
}

void NetworkRunner::HandleRecords(const PacketHeader& header, WireReader& reader) {
  // Records carry no length of their own, so each must be read or skipped exactly for the next to
  // be found; at an unknown kind the rest of the packet is left unread.
  while (reader.Ok() && !reader.AtEnd()) {
    const auto kind = static_cast<Message>(reader.U8());
    if (kind == Message::ObjectState) {
      const NetworkId id{reader.U32()};
      NetworkObject* object = FindObject(id);
      // Unreliable packets may overtake each other: after a state of tick 105, one of tick 103 is
      // skipped. An object this device has authority over is not overwritten by what the cloud
      // sends back.
      if (!object || object->HasStateAuthority() || header.tick <= object->m_lastStateTick) {
        StateVersions::SkipDelta(reader);  // unknown, ours, or older than what we have
      } else if (StateVersions::ReadDelta(reader, object->m_block)) {
        object->m_lastStateTick = header.tick;
      }
    } else if (kind == Message::Rtts) {
      const std::uint16_t count = reader.U16();
      for (std::uint16_t i = 0; i < count && reader.Ok(); ++i) {
        const int player = reader.I32();
        const float rtt = reader.F32();
        if (reader.Ok() && player != m_localPlayer.PlayerId()) m_rtts[player] = rtt;
      }
    } else {
      break;
    }
  }
}

void NetworkRunner::PacketAcknowledged(std::uint32_t seq) {
  // An acknowledged packet shows what the cloud holds of each object, so deltas can start from
  // there. Packets before sinceSeq do not count for the object, and the baseline only moves
  // forward.
  for (NetworkObject* object : m_spawnOrder) {
    NetworkObject::Outgoing& out = object->m_outgoing;
    if (out.replicated && out.sinceSeq <= seq && seq > out.baseline) out.baseline = seq;
  }
}

// --- network objects ------------------------------------------------------------------------

void NetworkRunner::Bind(NetworkObject& object, bool bound) noexcept {
  // The object reads m_localInSession through this pointer into the runner, so it has to be
  // unbound before the runner goes.
  object.m_runner = bound ? this : nullptr;
  object.m_localInSession = bound ? &m_localInSession : nullptr;
}

NetworkObject* NetworkRunner::FindObject(NetworkId id) const {
  auto it = m_objects.find(id);
  return it == m_objects.end() ? nullptr : it->second;
}

std::vector<NetworkObject*> NetworkRunner::Objects() const { return m_spawnOrder; }

NetworkObject* NetworkRunner::Instantiate(const Template& original, const Vector3& position,
                                          const Quaternion& rotation) {
  GameObject* root = Object::Instantiate(original, position, rotation);
  if (!root) return nullptr;
  auto* object = root->GetComponent<NetworkObject>();
  if (!object) {
    Console::LogError(kTopic + std::string("the template \"") + original.name() + "\" has no NetworkObject at its root",
                      this);
    Object::Destroy(root);
    return nullptr;
  }
  // A scene change would otherwise destroy the object here while the session still has it.
  Object::DontDestroyOnLoad(root);
  Bind(*object, true);
  object->m_templateName = original.name();
  return object;
}

void NetworkRunner::Register(NetworkObject& object) {
  m_objects[object.m_id] = &object;
  m_spawnOrder.push_back(&object);
}

// Takes the object out of the lists before any callback, so a lookup no longer finds it. With
// `hasState` the Despawned callbacks can still read the networked state, which is then copied back
// to the defaults before it is detached; without it the state goes first and is not copied.
// Unbinding comes last, because the callbacks may still use the runner.
void NetworkRunner::Unregister(NetworkObject& object, bool hasState, bool callDespawned) {
  object.m_despawning = true;
  m_objects.erase(object.m_id);
  std::erase(m_spawnOrder, &object);
  if (!hasState) object.DetachState();
  if (callDespawned)
    for (NetworkBehaviour* behaviour : object.m_behaviours)
      ObjectLifecycle::Guard(behaviour, [&] { behaviour->Despawned(*this, hasState); });
  if (hasState) {
    for (NetworkBehaviour* behaviour : object.m_behaviours)
      ObjectLifecycle::Guard(behaviour, [&] { behaviour->CopyStateToDefaults(); });
    object.DetachState();
  }
  Bind(object, false);
}

NetworkObject* NetworkRunner::Spawn(const Template& original, const Vector3& position, const Quaternion& rotation,
                                    PlayerRef inputAuthority, const OnBeforeSpawned& onBeforeSpawned) {
  // The object is built locally and its callbacks run before the Spawn message is queued, so one
  // that is despawned in its own callbacks is not announced by a Spawn. Null is returned both when
  // nothing could be spawned and when the object is already gone again.
  if (!IsInSession() || !m_connection) {
    Console::LogError(kTopic + std::string("cannot spawn \"") + original.name() + "\" outside a session", this);
    return nullptr;
  }
  if (!NetworkTemplates::Find(original.name())) {
    Console::LogError(kTopic + std::string("cannot spawn \"") + original.name() +
                          "\": it is not a registered network template, so no other device could build it",
                      this);
    return nullptr;
  }
  if (m_nextObject >= 0xFFFF) {
    Console::LogError(kTopic + std::string("this device has spawned all the objects a session allows"), this);
    return nullptr;
  }
  NetworkObject* object = Instantiate(original, position, rotation);
  if (!object) return nullptr;
  if (!object->AttachState(object->LayoutWords())) {
    Console::LogError(kTopic + std::string("\"") + original.name() + "\" has too many network behaviours", this);
    Bind(*object, false);
    Object::Destroy(&object->gameObject());
    return nullptr;
  }
  // The player's number in the high half keeps ids of different devices apart without asking the
  // cloud: the fifth object of player 3 is 3 * 65536 + 5 = 196613. The check above keeps the
  // counter within the low 16 bits.
  object->m_id = NetworkId{(static_cast<std::uint32_t>(m_localPlayer.PlayerId()) << 16) | ++m_nextObject};
  object->m_stateAuthority = m_localPlayer;
  object->m_inputAuthority = inputAuthority;
  Register(*object);

  // Defaults go into the state first, so what onBeforeSpawned writes stands and Spawned sees the
  // result.
  for (NetworkBehaviour* behaviour : object->m_behaviours)
    ObjectLifecycle::Guard(behaviour, [&] { behaviour->CopyDefaultsToState(); });
  if (onBeforeSpawned) ObjectLifecycle::Guard(this, [&] { onBeforeSpawned(*this, *object); });
  const Ref<NetworkObject> alive(object);
  for (NetworkBehaviour* behaviour : object->m_behaviours) {
    if (!object->IsValid()) break;
    ObjectLifecycle::Guard(behaviour, [&] { behaviour->Spawned(); });
  }
  if (!alive || !object->IsValid() || !m_connection) return nullptr;  // despawned in its own callbacks

  // The cloud gets the state as the callbacks left it; later changes go as deltas.
  NetworkObject::Outgoing& out = object->m_outgoing;
  // The shadow equals the block the Spawn message carries, and with zero versions no word counts
  // as changed. If packet 50 is next, the baseline is 49: a change first seen in packet 50 is
  // above it and is sent once the object replicates.
  out.shadow = object->m_block;
  out.versions.assign(object->m_block.size(), 0);
  out.windows.assign(StateVersions::WindowCount(object->m_block.size()), 0);
  out.baseline = m_connection->NextPacketSeq() - 1;
  out.replicated = false;
  m_message.clear();
  WireWriter writer(m_message);
  Kind(writer, Message::Spawn);
  Protocol::WriteSpawn(writer, {object->m_id, object->m_templateName, position, rotation, object->m_stateAuthority,
                                object->m_inputAuthority, object->m_block, 0, ObjectFlags(*object)});
  Queue();
  // Read right after Queue, so it is the number of the Spawn message itself; Receive waits for it
  // to be acknowledged.
  out.introducedBy = m_connection->channel().LastReliableQueued();
  object->m_announced = true;
  return object;
}

// Builds an object from the record of a spawn. An id that is already here is ignored, so a
// repeated announcement builds nothing twice. When the template, place, turn or state size does
// not fit this device, that object is left out and the session goes on.
void NetworkRunner::Materialise(const Protocol::SpawnRecord& record, std::span<const std::uint32_t> words) {
  if (!record.id.IsValid() || FindObject(record.id)) return;
  const Template* original = NetworkTemplates::Find(record.templateName);
  if (!original) {
    Console::LogError(kTopic + std::string("no network template \"") + std::string(record.templateName) +
                          "\" on this device: the object is left out",
                      this);
    return;
  }
  const std::optional<Vector3> position = SpawnValues::Place(record.position);
  const std::optional<Quaternion> rotation = SpawnValues::Turn(record.rotation);
  if (!position || !rotation) {
    Console::LogWarning(kTopic + std::string("a spawn of \"") + original->name() + "\" by " +
                            record.stateAuthority.ToString() + " at a place or turn that is no number was left out",
                        this);
    return;
  }
  NetworkObject* object = Instantiate(*original, *position, *rotation);
  if (!object) return;
  if (!object->AttachState(words.size())) {
    Console::LogError(kTopic + std::string("\"") + original->name() +
                          "\" holds another amount of networked state than the spawning device's: left out",
                      this);
    Bind(*object, false);
    Object::Destroy(&object->gameObject());
    return;
  }
  // The received words take the place of the defaults that Spawn copies, and must be in before
  // Spawned runs.
  std::copy(words.begin(), words.end(), object->m_block.begin());
  object->m_id = record.id;
  object->m_stateAuthority = record.stateAuthority;
  object->m_inputAuthority = record.inputAuthority;
  object->m_allowOverride = (record.flags & Protocol::kAllowStateAuthorityOverride) != 0;
  object->m_announced = true;
  Register(*object);
  for (NetworkBehaviour* behaviour : object->m_behaviours) {
    if (!object->IsValid()) break;
    ObjectLifecycle::Guard(behaviour, [&] { behaviour->Spawned(); });
  }
}

void NetworkRunner::Despawn(NetworkObject& object) {
  if (object.m_runner != this || !object.IsValid()) return;
  if (!object.HasStateAuthority()) {
    Console::LogError(kTopic + std::string("only the device holding the state authority despawns ") +
                          object.gameObject().GetName(),
                      this);
    return;
  }
  m_message.clear();
  WireWriter writer(m_message);
  Kind(writer, Message::Despawn);
  writer.U32(object.m_id.raw);
  Queue();
  Unregister(object, true, true);
  Object::Destroy(&object.gameObject());
}

void NetworkRunner::HandleDespawned(NetworkId id) {
  NetworkObject* object = FindObject(id);
  if (!object) return;
  Unregister(*object, true, true);
  Object::Destroy(&object->gameObject());
}

void NetworkRunner::ObjectDestroyed(NetworkObject& object) {
  Console::LogWarning(kTopic + object.gameObject().GetName() + " was destroyed without being despawned", this);
  // Only the holder of the authority tells the cloud; on another device just the local copy is
  // gone. The object is already being destroyed, so unlike Despawn this does not destroy it.
  if (object.HasStateAuthority() && m_connection) {
    m_message.clear();
    WireWriter writer(m_message);
    Kind(writer, Message::Despawn);
    writer.U32(object.m_id.raw);
    Queue();
  }
  // Its behaviours are being torn down: no callbacks any more.
  Unregister(object, false, false);
}

// Only asks. The authority stays where it is until an AuthorityChanged message arrives.
void NetworkRunner::RequestAuthority(NetworkObject& object) {
  if (!m_connection) return;
  m_message.clear();
  WireWriter writer(m_message);
  Kind(writer, Message::RequestAuthority);
  writer.U32(object.m_id.raw);
  Queue();
}

void NetworkRunner::SendObjectFlags(NetworkObject& object) {
  if (!m_connection) return;
  m_message.clear();
  WireWriter writer(m_message);
  Kind(writer, Message::SetObjectFlags);
  writer.U32(object.m_id.raw);
  writer.U8(ObjectFlags(object));
  Queue();
}

void NetworkRunner::HandleAuthorityChanged(WireReader& reader) {
  const NetworkId id{reader.U32()};
  const PlayerRef player = PlayerRef::FromId(reader.I32());
  const bool withState = reader.U8() != 0;
  if (withState) {
    m_words.assign(std::min<std::uint32_t>(reader.U32(), 0xFFFF), 0);
    reader.Words(m_words);
  }
  if (!reader.Ok()) return;
  NetworkObject* object = FindObject(id);
  if (!object) return;
  const bool had = object->HasStateAuthority();
  object->m_stateAuthority = player;
  const bool has = object->HasStateAuthority();
  // Only a device that now holds the authority takes the state along, and only if the size matches
  // its own block; otherwise it goes on from what it last received.
  if (has && withState && m_words.size() == object->m_block.size())
    std::copy(m_words.begin(), m_words.end(), object->m_block.begin());
  if (has && !had) {
    // From now on this device writes: the cloud holds the block as it is now.
    NetworkObject::Outgoing& out = object->m_outgoing;
    // The cloud already knows the object, so there is no Spawn to wait for and replication starts
    // at once. With versions and baseline at 0 no word counts as changed; the first change gets a
    // packet number of at least 1 and is sent.
    out.shadow = object->m_block;
    out.versions.assign(object->m_block.size(), 0);
    out.windows.assign(StateVersions::WindowCount(object->m_block.size()), 0);
    out.baseline = 0;
    out.replicated = true;
    out.sinceSeq = m_connection ? m_connection->NextPacketSeq() : 0;
  }
  const Ref<NetworkObject> alive(object);
  for (NetworkBehaviour* behaviour : object->m_behaviours) {
    if (!alive || !object->IsValid()) return;
    ObjectLifecycle::Guard(behaviour, [&] { behaviour->StateAuthorityChanged(); });
  }
  if (alive && object->IsValid())
    ObjectLifecycle::Guard(this, [&] { m_events.StateAuthorityChanged.Invoke(*this, *object); });
}

// --- remote calls ----------------------------------------------------------------------------

bool NetworkRunner::SendRpc(NetworkBehaviour& behaviour, const RpcDescriptor& rpc, PlayerRef target,
                            std::span<const std::byte> arguments) {
  // The result says whether the call also runs on this device. All: sent and true. StateAuthority:
  // true without sending if it is held here, otherwise sent and false. Player: the same, depending
  // on whether the target is the local player. A rejected call is false and raises RpcRejected.
  NetworkObject* object = behaviour.Object();
  const std::size_t bytes = kRpcHeaderBytes + arguments.size();
  const bool allowed = rpc.source == RpcSources::All ||
                       (rpc.source == RpcSources::StateAuthority && object->HasStateAuthority()) ||
                       (rpc.source == RpcSources::InputAuthority && object->HasInputAuthority());
  if (!allowed) {
    Reject(rpc, static_cast<int>(RpcRejectionKind::NotAllowed), bytes);
    return false;
  }
  if (bytes > kMaxRpcBytes) {
    Reject(rpc, static_cast<int>(RpcRejectionKind::PayloadTooLarge), bytes);
    return false;
  }
  const bool connected = IsInSession() && m_connection != nullptr;
  auto send = [&](PlayerRef targetPlayer) {
    // Without a session nothing is sent, but the result below is unchanged, so a call meant for
    // this device still runs.
    if (!connected) return;
    m_message.clear();
    WireWriter writer(m_message);
    Kind(writer, Message::Rpc);
    Protocol::WriteRpc(writer, {object->m_id, behaviour.BehaviourIndex(), rpc.number,
                                static_cast<std::uint8_t>(rpc.target), targetPlayer, m_localPlayer, arguments});
    Queue();
  };
  switch (rpc.target) {
    case RpcTargets::All:
      send(PlayerRef::None());
      return true;
    case RpcTargets::StateAuthority:
      if (object->HasStateAuthority()) return true;
      send(PlayerRef::None());
      return false;
    case RpcTargets::Player:
      if (target == m_localPlayer) return true;
      if (target.IsRealPlayer()) send(target);
      return false;
  }
  return false;
}

void NetworkRunner::Reject(const RpcDescriptor& rpc, int kind, std::size_t bytes) {
  RpcRejection rejection{static_cast<RpcRejectionKind>(kind), rpc.signature, bytes};
  std::string why = rejection.kind == RpcRejectionKind::NotAllowed
                        ? "this device may not make this call (source: " + EnumName(rpc.source) + ")"
                        : "the call takes " + std::to_string(bytes) + " bytes, more than the " +
                              std::to_string(kMaxRpcBytes) + " allowed: it was neither sent nor run";
  Console::LogError(kTopic + std::string(rpc.signature) + ": " + why, this);
  ObjectLifecycle::Guard(this, [&] { m_events.RpcRejected.Invoke(*this, rejection); });
}

void NetworkRunner::HandleRpc(WireReader& reader) {
  Protocol::RpcRecord record = Protocol::ReadRpc(reader);
  if (!reader.Ok()) return;
  NetworkObject* object = FindObject(record.object);
  if (!object || record.behaviour >= object->m_behaviours.size()) return;  // gone meanwhile
  NetworkBehaviour* behaviour = object->m_behaviours[record.behaviour];
  const RpcTable* table = behaviour->Rpcs();
  const RpcTable::Entry* entry = table ? table->Find(record.number) : nullptr;
  if (!entry) {
    Console::LogError(kTopic + std::string("remote call number ") + std::to_string(record.number) +
                          " is not one of " + behaviour->GetName() + "'s: ignored",
                      this);
    return;
  }
  const RpcDescriptor& rpc = entry->descriptor;
  // The cloud vouches for the sender; whether it may make the call is checked here, where the
  // call's rules are known.
  const bool allowed =
      rpc.source == RpcSources::All ||
      (rpc.source == RpcSources::StateAuthority && record.source.IsRealPlayer() &&
       record.source == object->StateAuthority()) ||
      (rpc.source == RpcSources::InputAuthority && record.source.IsRealPlayer() &&
       record.source == object->InputAuthority());
  if (!allowed) {
    Console::LogWarning(kTopic + std::string(rpc.signature) + " from " + record.source.ToString() +
                            " refused: that player may not make it",
                        this);
    return;
  }
  // The authority may have moved while the call was under way; a device that no longer holds it
  // drops the call.
  if (rpc.target == RpcTargets::StateAuthority && !object->HasStateAuthority()) return;
  if (rpc.target == RpcTargets::Player && record.targetPlayer != m_localPlayer) return;

  WireReader arguments(record.arguments);
  bool decoded = true;
  // Set for the length of the handler, so the behaviour can tell that it is running a received
  // call and from whom; -1 and no player mean none is running.
  behaviour->m_dispatching = rpc.number;
  behaviour->m_rpcSource = record.source;
  ObjectLifecycle::Guard(behaviour, [&] { decoded = entry->handler(*behaviour, arguments, m_localPlayer); });
  const Ref<NetworkBehaviour> alive(behaviour);
  if (alive) {
    behaviour->m_dispatching = -1;
    behaviour->m_rpcSource = PlayerRef::None();
  }
  if (!decoded)
    Console::LogError(kTopic + std::string(rpc.signature) + " from " + record.source.ToString() +
                          " had malformed arguments: ignored",
                      this);
}

// --- rendering and sending -------------------------------------------------------------------

void NetworkRunner::RenderAndSend() {
  if (IsInSession()) {
    // The list is gathered first, because Render may spawn or despawn objects and so change
    // m_spawnOrder. Rendering precedes sending, so state it writes goes out in this frame's
    // packet.
    m_renderList.clear();
    for (NetworkObject* object : m_spawnOrder)
      m_renderList.insert(m_renderList.end(), object->m_behaviours.begin(), object->m_behaviours.end());
    for (NetworkBehaviour* behaviour : m_renderList) {
      if (!Ref<NetworkBehaviour>(behaviour) || !behaviour->IsSpawned()) continue;  // despawned this frame
      ObjectLifecycle::Guard(behaviour, [&] { behaviour->Render(); });
    }
  }
  if (!m_connection) return;

  // Read before BeginPacket, which moves the counter on; changes found below are marked with the
  // number of the packet that carries them.
  const std::uint32_t seq = m_connection->NextPacketSeq();
  Bytes& body = m_connection->BeginPacket(Now());
  WireWriter writer(body);
  for (NetworkObject* object : m_spawnOrder) {
    if (!object->HasStateAuthority()) continue;
    NetworkObject::Outgoing& out = object->m_outgoing;
    // Changes are tracked even while the object does not replicate yet, so none is missed later. A
    // change found for packet 124 with baseline 120 sets newest to 124 and is written into 124,
    // 125 and so on, until an acknowledgement of 124 or later lifts the baseline and the object
    // falls silent.
    if (StateVersions::Track(object->m_block, out.shadow, out.versions, seq, out.windows)) out.newest = seq;
    if (!out.replicated || out.newest <= out.baseline) continue;
    Kind(writer, Message::State);
    writer.U32(object->m_id.raw);
    StateVersions::WriteDelta(writer, out.shadow, out.versions, out.baseline, out.windows);
  }
  // Sent each frame while connected, even without state records: the packet also carries
  // acknowledgements, times and the reliable messages that are due.
  m_connection->Send();
}

}  // namespace Platform::Realtime
