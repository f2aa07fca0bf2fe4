#pragma once
// NetworkRunner: one device's life in the real-time cloud, as a component of the device's
// engine. A runner is started once, either into a custom lobby (it then reports the lobby's
// session list) or into a session in shared mode (every device holds the state authority of
// what it spawns and the cloud relays), and ends with one shutdown: its own Shutdown call, a
// refused start, or the cloud ending or losing the connection. A new life needs a new
// runner.
//
// Each frame of its engine the runner takes in what arrived (FramePhase::FrameStart: session
// lists, players joining and leaving, spawns and despawns, authority changes, remote calls,
// state), and after the behaviours' LateUpdate (FramePhase::LateUpdate) calls Render on every
// spawned network behaviour and sends one packet: queued messages and the changed words of
// the objects this device holds.
//
// Time: the tick rate is the cloud's; SimulationTime is the session's clock as this device
// estimates it (what the cloud sent, plus half a round trip), so all devices agree on it to
// within their latency's jitter, and it never goes back. LatestServerTick is the newest tick
// of the cloud heard of; it stands still while the cloud is not heard.
//
// The runner finds its network through the engine's RealtimeTransport service; without one,
// starts fail with ShutdownReason::Error.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Engine.hpp"
#include "platform/engine/math/Quaternion.hpp"
#include "platform/engine/scenes/Template.hpp"
#include "platform/engine/math/Vector3.hpp"
#include "platform/realtime/objects/NetworkId.hpp"
#include "platform/realtime/runner/NetworkRunnerEvents.hpp"
#include "platform/realtime/runner/Packet.hpp"
#include "platform/realtime/runner/PlayerRef.hpp"
#include "platform/realtime/runner/SessionInfo.hpp"
#include "platform/realtime/runner/StartGameArgs.hpp"
#include "platform/realtime/runner/Wire.hpp"
#include "platform/tasks/CancellationToken.hpp"
#include "platform/tasks/Task.hpp"
#include "platform/tasks/TaskCompletionSource.hpp"

namespace Platform::Realtime {

class ClientConnection;
namespace Protocol {
struct SpawnRecord;
}
class NetworkBehaviour;
class NetworkObject;
class RealtimeTransport;
struct RpcDescriptor;

class NetworkRunner final : public Behaviour {
 public:
  using OnBeforeSpawned = std::function<void(NetworkRunner&, NetworkObject&)>;

  NetworkRunner();
  ~NetworkRunner() override;

  // --- starting and stopping -----------------------------------------------------------
  // Joins the custom lobby `lobbyName` of the settings' region (the best region when none is
  // fixed). The task completes when the lobby is joined (ok) or the runner could not get
  // there (its reason; the runner is then shut down). Cancelling the token before that
  // cancels the task and shuts the runner down with OperationCanceled.
  Quillarc::Framework::Task<StartGameResult> JoinSessionLobby(
      std::string lobbyName, ConnectionSettings settings = {},
      Quillarc::Framework::CancellationToken token = Quillarc::Framework::CancellationToken::None());
  // Joins the session named in `args`, or creates it. A full session, no name or no capacity
  // fail the start, and the runner shuts down with the reason. Every mode runs the same
  // relayed session and only keeps its role (Mode); a single-player start makes a session of
  // one, named for its connection when no name is given.
  Quillarc::Framework::Task<StartGameResult> StartGame(StartGameArgs args);

  // Leaves the lobby or the session (the cloud is told), despawns every network object here,
  // raises Shutdown with `reason`, and destroys the runner's game object when asked. A
  // runner the cloud ended shuts down the same way, destroying its object.
  void Shutdown(bool destroyGameObject = true, ShutdownReason reason = ShutdownReason::Ok);

  // Started and not yet shut down.
  bool IsRunning() const noexcept { return m_state != State::Idle && m_state != State::ShutDown; }
  bool IsShutdown() const noexcept { return m_state == State::ShutDown; }
  bool IsInLobby() const noexcept { return m_state == State::InLobby; }
  bool IsInSession() const noexcept { return m_state == State::InSession; }
  // The mode it was started in (Shared before a start).
  GameMode Mode() const noexcept { return m_mode; }
  // Shared mode never simulates a past tick again.
  bool IsResimulation() const noexcept { return false; }

  // --- the session -----------------------------------------------------------------------
  // The joined session (not valid outside one), kept up to date from the cloud.
  const Realtime::SessionInfo& SessionInfo() const noexcept { return m_session; }
  // Sets the given custom properties of the joined session (other keys keep their values);
  // the lobby's lists and every member see them. False outside a session.
  bool UpdateSessionProperties(const SessionProperties& changes);
  PlayerRef LocalPlayer() const noexcept { return m_localPlayer; }
  // In join order.
  const std::vector<PlayerRef>& ActivePlayers() const noexcept { return m_players; }
  // The player who joined first among those still there.
  PlayerRef MasterClient() const noexcept { return m_master; }
  bool IsSharedModeMasterClient() const noexcept { return IsInSession() && m_master == m_localPlayer; }

  // --- time ------------------------------------------------------------------------------
  int TickRate() const noexcept { return m_tickRate; }
  // Seconds per tick.
  float SimulationStep() const noexcept { return 1.0f / static_cast<float>(TickRate()); }
  float SimulationTime() const noexcept { return static_cast<float>(m_simulationTime); }
  int Tick() const noexcept { return m_tick; }
  int LatestServerTick() const noexcept;
  // The player's round-trip time to the cloud in seconds, as last measured: the local one's
  // here, the others' as the cloud relays them. 0 when not known.
  double GetPlayerRtt(PlayerRef player) const;
  // The user id the player started its session with, as the cloud relays it; empty for a
  // player who gave none or is not in the session.
  const std::string& GetPlayerUserId(PlayerRef player) const;

  // --- network objects ---------------------------------------------------------------------
  // Builds the object from a registered template here (this device holds its state
  // authority), fills its block from the behaviours' defaults, runs `onBeforeSpawned`, then
  // Spawned; the other devices build it at their next frames. Null, with an error logged,
  // outside a session, for an unregistered template or one without a NetworkObject root.
  NetworkObject* Spawn(const Template& original, const Vector3& position, const Quaternion& rotation,
                       PlayerRef inputAuthority = PlayerRef::None(), const OnBeforeSpawned& onBeforeSpawned = {});
  // Only the state authority despawns; anywhere else it is refused with an error.
  void Despawn(NetworkObject& object);
  NetworkObject* FindObject(NetworkId id) const;
  // Every object of the session this device holds (its own and the others'), in the order
  // they appeared here.
  std::vector<NetworkObject*> Objects() const;

  NetworkRunnerEvents& Events() noexcept { return m_events; }

  // The runners of the current engine (this device's), shut down or not.
  static std::vector<NetworkRunner*> Instances();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  friend class NetworkBehaviour;
  friend class NetworkObject;

  enum class State { Idle, Joining, InLobby, InSession, ShutDown };
  enum class Purpose { None, Lobby, Game };

  // Shared by both starts: connects, or shuts down with the reason.
  bool Connect(const ConnectionSettings& settings, Purpose purpose);
  void Fail(ShutdownReason reason, std::string message);
  void ShutdownWith(ShutdownReason reason, bool destroyGameObject, bool tellCloud);
  void Complete(StartGameResult result);

  void Receive();
  void RenderAndSend();
  bool Handle(WireReader& message);
  void HandleRecords(const PacketHeader& header, WireReader& records);
  void HandleJoined(WireReader& reader);
  // Builds an object the cloud announced (a spawn, or one already there on joining).
  void Materialise(const Protocol::SpawnRecord& record, std::span<const std::uint32_t> words);
  void HandleDespawned(NetworkId id);
  void HandleAuthorityChanged(WireReader& reader);
  void HandleRpc(WireReader& reader);
  void HandlePlayerLeft(PlayerRef player, PlayerRef master);
  void PacketAcknowledged(std::uint32_t seq);

  NetworkObject* Instantiate(const Template& original, const Vector3& position, const Quaternion& rotation);
  void Register(NetworkObject& object);
  // Takes the object out of the runner; `hasState`: Despawned may still read the block.
  void Unregister(NetworkObject& object, bool hasState, bool callDespawned);
  void ObjectDestroyed(NetworkObject& object);
  void RequestAuthority(NetworkObject& object);
  void SendObjectFlags(NetworkObject& object);
  bool SendRpc(NetworkBehaviour& behaviour, const RpcDescriptor& rpc, PlayerRef target,
               std::span<const std::byte> arguments);
  void Reject(const RpcDescriptor& rpc, int kind, std::size_t bytes);
  void Queue();  // queues m_message as a reliable message
  void CancelStart(const Quillarc::Framework::CancellationToken& token);
  double Now() const noexcept;
  // After every change of m_state or m_localPlayer: the objects read it for their authority.
  void SyncLocalInSession() noexcept {
    m_localInSession = m_state == State::InSession ? m_localPlayer : PlayerRef::None();
  }
  void Bind(NetworkObject& object, bool bound) noexcept;

  NetworkRunnerEvents m_events;
  Engine* m_engine = nullptr;
  FrameHookHandle m_receiveHook;
  FrameHookHandle m_sendHook;
  State m_state = State::Idle;
  Purpose m_purpose = Purpose::None;
  GameMode m_mode = GameMode::Shared;
  bool m_shuttingDown = false;
  std::unique_ptr<ClientConnection> m_connection;
  std::unique_ptr<ClientConnection> m_retired;  // shut down while its packets were being read
  bool m_polling = false;
  int m_tickRate = 60;
  double m_serverTimeout = 10.0;
  std::unique_ptr<Quillarc::Framework::TaskCompletionSource<StartGameResult>> m_start;
  Quillarc::Framework::CancellationTokenRegistration m_cancel;

  Realtime::SessionInfo m_session;
  PlayerRef m_localPlayer;
  PlayerRef m_localInSession;  // m_localPlayer while in a session, none otherwise (SyncLocalInSession)
  PlayerRef m_master;
  std::vector<PlayerRef> m_players;
  std::map<int, double> m_rtts;  // other players', as the cloud relays them
  std::map<int, std::string> m_userIds;  // every player's, as the cloud relays them
  double m_simulationTime = 0.0;
  int m_tick = 0;
  std::uint32_t m_nextObject = 0;

  std::map<NetworkId, NetworkObject*> m_objects;
  std::vector<NetworkObject*> m_spawnOrder;
  std::vector<NetworkBehaviour*> m_renderList;  // reused every frame
  std::vector<std::uint32_t> m_words;           // a received block
  Bytes m_message;
};

}  // namespace Platform::Realtime
