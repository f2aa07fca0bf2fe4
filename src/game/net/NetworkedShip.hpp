#pragma once
// The networked racer as the race simulation sees it so far: the racer's parts (its ship,
// bot driver, boost, slipstream and look-ahead components), its race placement, the
// velocities every device keeps of it, the zone and boost flags it publishes, its predicted
// points, and the network object's state (valid, held by this device, the session clock).
// The networked race builds the rest of it on this class; offline the network object
// counts as valid and held here.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/core/GameFlowStates.hpp"
#include "game/menus/CosmeticItems.hpp"
#include "game/net/INetworkedShip.hpp"
#include "game/track/RacePlacement.hpp"
#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Event.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/engine/Vector3.hpp"

namespace SKV {

class BoostAbility_PlayerAssist;
class IParticleSystem;
class IShipTrail;
class IShipVisuals;
class LevelPath;
class PathPoint;
class PredictiveInterpolation;
class Ship;
class ShipFollowPath;
class ShipSlipstream;

class NetworkedShip : public Platform::Behaviour, public INetworkedShip {
 public:
  static constexpr int kSimulatedSlots = 10;
  // The look-ahead's packed forms: points within +-400 to hundredths (17 bits a component,
  // 64 bytes), yaws in whole degrees up to 360 (9 bits each, 12 bytes).
  static constexpr float kPointRange = 400.0f;
  static constexpr int kPointDecimals = 2;
  static constexpr int kYawRange = 360;
  static constexpr std::size_t kPackedPointBytes = 64;
  static constexpr std::size_t kPackedRotationBytes = 12;

  using ShipCollideEvent = Platform::Event<NetworkedShip*>;

  // A racer's progress along the race position path.
  using RacePlacement = SKV::RacePlacement;

  // --- INetworkedShip ---
  std::int32_t Place() const override { return placement.m_place; }
  bool DNF() const override { return m_dnf; }
  void SetDNF(bool value) { m_dnf = value; }
  CharacterItem::CHARACTER ChosenCharacter() const override { return chosenCharacter; }
  ShipItem::SHIP ChosenShip() const override { return chosenModel; }
  TrailItem::TRAIL ChosenTrail() const override { return chosenTrail; }

  // --- the network object ---
  bool IsNetworkObjectValid() const noexcept { return m_networkObjectValid; }
  bool HasStateAuthority() const noexcept { return m_hasStateAuthority; }
  void SetNetworkState(bool objectValid, bool hasStateAuthority) {
    m_networkObjectValid = objectValid;
    m_hasStateAuthority = hasStateAuthority;
  }
  // The session's shared simulation time, seconds.
  float SimulationTime() const noexcept { return m_simulationTime; }
  void SetSimulationTime(float seconds) noexcept { m_simulationTime = seconds; }
  // The length of one network tick, seconds.
  float SimulationTickLength() const noexcept { return m_tickLength; }
  void SetSimulationTickLength(float seconds) noexcept { m_tickLength = seconds; }
  // Removes the racer's networked object from the session (here: destroys its object).
  void Despawn();

  // --- what the race calls ---
  // Hands the ship to its bot driver without marking it a bot.
  void AIControl();
  // Sent by the owner when its ship hits an instant-boost pad, so the other devices play the
  // pad effect; counted here until the networked race carries it.
  void Rpc_InstantBoost() { ++instantBoostCallsSent; }
  int instantBoostCallsSent = 0;
  // Sets the placement up on the race position path; nothing without a path.
  void InitPlacement();
  // Clears every cosmetic trail.
  void ResetTrails();
  // The answer to the ship's contact event: both velocities from the shared contact
  // response, the other's only where this device may change it.
  void CollidedWithShip(NetworkedShip* hit);

  // --- the look-ahead ---
  // Owner: writes slot totalSimulations (the point, its yaw truncated to whole degrees, its
  // time on the shared clock, the hit ship's id) and repacks all ten slots; counts it when
  // `increase`. Ignored once 9 points are held. A point beyond the packed range is held at
  // its edge, since the wire cannot carry it.
  void AddSimulatedPoint(Platform::Vector3 point, float rotation, float timestamp, std::int32_t shipCol, bool increase);
  // Owner: a new set of points, from a 1 s look-ahead of the ship.
  void CreateAndSendSimulations();
  // Other devices, when replication changes the arrays: times and points are copied and
  // unpacked, and once both have come the set is checked and followed from point 0.
  void OnSimulatedTimestampsChanged();
  void OnSimulatedRotationsChanged();
  void OnSimulatedPointsChanged();
  void ReceivedClientInterpolationData();
  // totalSimulations held to the arrays: it comes from another device.
  int SimulatedCount() const noexcept;
  // Shows that the racer's owner has gone quiet; nothing to show yet.
  void ShowLagIcon() {}

  // --- fields ---
  std::int32_t networkID = 0;
  bool IsBot = false;
  std::string MyName;
  CharacterItem::CHARACTER chosenCharacter = CharacterItem::CHARACTER::PELLOW;
  ShipItem::SHIP chosenModel = ShipItem::SHIP::AERORIG;
  TrailItem::TRAIL chosenTrail = TrailItem::TRAIL::YELLOW;
  RacePlacement placement;
  // Replicated: the owner publishes the id of its placement's node.
  std::int32_t NET_LapNode = 0;
  Platform::Ref<Ship> shipControl;
  Platform::Ref<ShipFollowPath> followPath;
  Platform::Ref<BoostAbility_PlayerAssist> BoostAbility;
  Platform::Ref<ShipSlipstream> slipstreamAbility;
  Platform::Ref<PredictiveInterpolation> clientPrediction;
  // The ship model's catalogue record.
  std::shared_ptr<const ShipItem> ShipModelDetails;
  // One cosmetic trail per booster.
  std::vector<Platform::Ref<IShipTrail>> trailList;
  Platform::Ref<IShipVisuals> chosenVisual;
  // Played when the ship enters a timed cut-out hazard.
  Platform::Ref<IParticleSystem> timedCutoutParticles;
  // The racer's velocity as every device sees it, per 1/60 s step.
  Platform::Vector3 movementVelocity;
  // Read and written by the look-ahead.
  Platform::Vector3 VelocityForPrediction;
  bool IsBoostActive_Offline = false;
  // Replicated: the owner publishes its boost ability's flag and charge, the other devices
  // read them.
  bool IsBoostActive = false;
  float OvertakeCharge = 0.0f;
  bool InChargeZone = false;
  bool InCutoutZone = false;
  bool InSlowZone = false;
  bool IgnoreCollisions = false;
  std::int32_t MySimulationIndex = 0;
  std::array<Platform::Vector3, kSimulatedSlots> m_simulatedPoints{};
  std::array<std::int32_t, kSimulatedSlots> m_simulatedRotations{};
  std::array<float, kSimulatedSlots> m_simulatedTimestamps{};
  std::int32_t totalSimulations = 0;
  // Replicated: the owner writes them, every other device reads them.
  std::array<std::uint8_t, kPackedPointBytes> NET_SimulatedPoints{};
  std::array<std::uint8_t, kPackedRotationBytes> NET_SimulatedRotations{};
  std::array<float, kSimulatedSlots> NET_SimulatedTimestamps{};
  std::array<std::int32_t, kSimulatedSlots> SimulatedCol{};
  // Nothing has come from the racer's owner for a while (set by the networked race).
  bool IsLagging = false;

  // --- the race flow's view of the racer (published by the networked race) ---
  // The racer's own game-play state.
  EGameplayState state = EGameplayState::None;
  bool localInSpectatorMode = false;
  // Watched the race without racing in it.
  bool SpectatorDidntRace = false;
  // Given its starting slot by the session boss.
  bool HasSpawned = false;
  // The slot on the grid; -1 before one is given.
  std::int32_t spawnID = -1;
  // The session boss's player racer.
  bool Boss = false;
  bool m_hasPhotonSpawned = false;
  bool NET_Finished = false;
  bool NET_DoingFinalCountdown = false;
  float EndGameCountdown = 0.0f;
  bool EndingGame = false;
  std::int32_t raceRank = 0;
  bool WillLeave = false;
  bool WonLastRace = false;
  // Set when the racer should be removed; its owner destroys it.
  bool destroyThisShip = false;
  // The ship has started, and has finished, the level.
  bool LevelStarted() const;
  bool LevelIsFinished() const;

  // Each ship-to-ship contact of its ship, re-raised for other listeners.
  ShipCollideEvent OnShipCollided;
  // Each wall contact of its ship, re-raised.
  Platform::Event<> OnWallCollided;

 protected:
  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void FindParts();
  void Subscribe();
  void PackSimulatedSlots();

  Platform::EventHandle m_collideHandle;
  Platform::EventHandle m_wallHandle;
  Platform::Ref<Ship> m_subscribedShip;
  float m_simulationTime = 0.0f;
  float m_tickLength = 1.0f / 60.0f;
  bool m_timesReceived = false;
  bool m_pointsReceived = false;
  bool m_pointsUsable = true;
  bool m_networkObjectValid = true;
  bool m_hasStateAuthority = true;
  bool m_dnf = false;
};

}  // namespace SKV
