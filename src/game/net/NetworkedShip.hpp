#pragma once
// NetworkedShip: the networked racer, one network behaviour on each racer's object (one
// per player or bot), present on every device of the session. The device holding its state
// authority (the owner) simulates the ship and publishes the racer's replicated state once
// per rendered frame from plain mirror fields; every other device holds a remote copy that
// reads the state back, at spawn and through one table of change callbacks keyed by the
// property's name, and follows the ship along its predicted points.
//
// The replicated properties (NetworkedShipState, 342 words) have an accessor each under
// their name, and a Set... accessor; the arrays give a handle whose elements are read and
// written one by one. They read and write the block directly and fail with an
// InvalidOperationException before the spawn and after the despawn. Everything else (the
// mirrors, the plain properties, the events) works at all times.
//
// Offline (no session) the racer is never spawned: its network object counts as valid and
// held here, and its mirrors are all there is.
//
// The racer's work is split into parts it owns, each with its own state (game/net/ship):
// the replicated state and its changes (RacerReplication), the predicted points
// (RacerPredictedPoints), the remote calls (RacerRemoteCalls), the boss's duties
// (RacerBossDuties), bot hand-over (RacerBotHandover), the visuals link (RacerVisualsLink)
// and the events fed from the object's parts (RacerEventFeed). The racer keeps every call
// under its name and forwards it to its part. It holds the parts by pointer, so this header
// includes none of them: a file that works with a part's own state includes that part's
// header and reaches the part through its accessor (PredictedPoints(), Visuals(), ...).
//
// Main thread only; the networking engine calls the spawn, despawn and render callbacks
// between frames.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/states/GameFlowStates.hpp"
#include "game/core/root/ManagerRef.hpp"
#include "game/core/player/CosmeticItems.hpp"
#include "game/core/states/race/INetworkedShip.hpp"
#include "game/net/NetworkedShipState.hpp"
#include "game/net/RacerChangeCallbacks.hpp"
#include "game/race/ship/IRacer.hpp"
#include "game/track/paths/RacePlacement.hpp"
#include "game/core/managers/TimeoutReason.hpp"
#include "platform/engine/core/Event.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/core/Routine.hpp"
#include "platform/engine/math/Vector3.hpp"
#include "platform/realtime/objects/ChangeDetector.hpp"
#include "platform/realtime/objects/NetworkBehaviour.hpp"
#include "platform/realtime/objects/RpcTable.hpp"

namespace Platform {
class Behaviour;
class Gradient;
class CharacterController;
class GameObject;
class Sprite;
class Transform;
}  // namespace Platform

namespace SKV {

namespace Managers {
class ICosmeticManager;
class ILevelManager;
class INetworkManager;
class RaceManager;
class ShipManager;
class StateManager;
}  // namespace Managers

class BoostAbility_PlayerAssist;
class IBotEmoteLogic;
class IChangeShipMaterial;
class IParticleSystem;
class IPlayerNametag;
class IShipCharacterLogic;
class IShipTrail;
class IShipVisuals;
class PredictiveInterpolation;
class RacerBossDuties;
class RacerBotHandover;
class RacerEventFeed;
class RacerPredictedPoints;
class RacerRemoteCalls;
class RacerReplication;
class RacerVisualsLink;
class Ship;
class ShipFollowPath;
class ShipInput;
class ShipSlipstream;
class ShipZoneCollision;
class Thrusters;

class NetworkedShip : public IRacer {
 public:
  using RacePlacement = SKV::RacePlacement;
  using ShipCollideEvent = Platform::Event<NetworkedShip*>;
  template <typename T>
  using NetworkArray = Platform::Realtime::NetworkArray<T>;

  // --- constants --------------------------------------------------------------------------
  static constexpr int SimulatedPointsCount = NetworkedShipState::kSimulatedSlots;
  static constexpr int kSimulatedSlots = SimulatedPointsCount;
  static_assert(kSimulatedSlots == IRacer::kSimulatedSlots);
  static constexpr float SimulatedPointsMaxAbsoluteValue = 400.0f;
  static constexpr int SimulatedPointsDecimalPrecision = 2;
  static constexpr int SimulatedRotationsMaxValue = 360;
  // Seconds without a send (or a restart of the send clock) after which a frame only
  // restarts the clock.
  static constexpr float MaxSimulationTimePass = 0.8f;
  // Seconds the owner predicts ahead; a remote copy whose owner's last timestamp is older
  // than this stops following its points.
  static constexpr float SimulationTimeAhead = 1.0f;
  static constexpr float changeSessionTimeout = 5.0f;
  // The look-ahead's packed forms: points within +-400 to hundredths (17 bits a component,
  // 64 bytes), yaws in whole degrees up to 360 (9 bits each, 12 bytes).
  static constexpr float kPointRange = SimulatedPointsMaxAbsoluteValue;
  static constexpr int kPointDecimals = SimulatedPointsDecimalPrecision;
  static constexpr int kYawRange = SimulatedRotationsMaxValue;
  static constexpr std::size_t kPackedPointBytes = NetworkedShipState::kPackedPointBytes;
  static constexpr std::size_t kPackedRotationBytes = NetworkedShipState::kPackedRotationBytes;
  // checkNetworkDelayTimer at or above this: the owner is lagging.
  static constexpr float kLaggingSeconds = 0.75f;
  static inline float ChangeBossDelay = 1.5f;
  static inline float waitForLevelDelay = 2.0f;
  // The publishing cycle: a racer sends its points when the games logic's frame counter
  // equals its simulation slot modulo this.
  static constexpr int NetworkedGamesLogicFrames = 7;
  // Bot personalities, KORRO to ZENNO.
  static constexpr int kPersonalities = 6;

  NetworkedShip();
  ~NetworkedShip() override;
  // The networked racer a racer of the race is; every racer of the field is one.
  static NetworkedShip* Of(IRacer* racer) { return dynamic_cast<NetworkedShip*>(racer); }
  static const NetworkedShip* Of(const IRacer* racer) { return dynamic_cast<const NetworkedShip*>(racer); }

  // --- the racer's parts (game/net/ship; include a part's header to use it) -----------------
  RacerReplication& Replication() noexcept { return *m_replication; }
  RacerPredictedPoints& PredictedPoints() noexcept { return *m_points; }
  const RacerPredictedPoints& PredictedPoints() const noexcept { return *m_points; }
  RacerRemoteCalls& RemoteCalls() noexcept { return *m_calls; }
  RacerBossDuties& BossDuties() noexcept { return *m_boss; }
  const RacerBossDuties& BossDuties() const noexcept { return *m_boss; }
  RacerBotHandover& BotHandover() noexcept { return *m_bots; }
  const RacerBotHandover& BotHandover() const noexcept { return *m_bots; }
  RacerVisualsLink& Visuals() noexcept { return *m_visuals; }
  const RacerVisualsLink& Visuals() const noexcept { return *m_visuals; }
  RacerEventFeed& EventFeed() noexcept { return *m_events; }

  // --- the networking engine ----------------------------------------------------------------
  const Platform::Realtime::NetworkStateLayout* StateLayout() const override;
  const Platform::Realtime::RpcTable* Rpcs() const override;

  // --- replicated properties (fail before the spawn) -----------------------------------------
  float RotVelocity() const { return Read(S().RotVelocity); }
  void SetRotVelocity(float v) { Write(S().RotVelocity, v); }
  Platform::Vector3 NET_Rotation() const { return Read(S().NET_Rotation); }
  void SetNET_Rotation(const Platform::Vector3& v) { Write(S().NET_Rotation, v); }
  bool IgnoreCollisions() const { return Read(S().IgnoreCollisions); }
  void SetIgnoreCollisions(bool v) { Write(S().IgnoreCollisions, v); }
  const std::string& NET_PlayerName() const { return Read(S().NET_PlayerName); }
  void SetNET_PlayerName(std::string_view v) { Write(S().NET_PlayerName, v); }
  int NetRank() const { return Read(S().NetRank); }
  void SetNetRank(int v) { Write(S().NetRank, v); }
  int Stat_GamesPlayed() const { return Read(S().Stat_GamesPlayed); }
  void SetStat_GamesPlayed(int v) { Write(S().Stat_GamesPlayed, v); }
  int Stat_TotalPlacement() const { return Read(S().Stat_TotalPlacement); }
  void SetStat_TotalPlacement(int v) { Write(S().Stat_TotalPlacement, v); }
  int ModelChoice() const { return Read(S().ModelChoice); }
  void SetModelChoice(int v) { Write(S().ModelChoice, v); }
  int TrailChoice() const { return Read(S().TrailChoice); }
  void SetTrailChoice(int v) { Write(S().TrailChoice, v); }
  int CharChoice() const { return Read(S().CharChoice); }
  void SetCharChoice(int v) { Write(S().CharChoice, v); }
  float NET_LastUpdateTimestamp() const { return Read(S().NET_LastUpdateTimestamp); }
  void SetNET_LastUpdateTimestamp(float v) { Write(S().NET_LastUpdateTimestamp, v); }
  bool ConnectionCheck() const { return Read(S().ConnectionCheck); }
  void SetConnectionCheck(bool v) { Write(S().ConnectionCheck, v); }
  int NetworkedState() const { return Read(S().NetworkedState); }
  void SetNetworkedState(int v) { Write(S().NetworkedState, v); }
  bool NET_Boss() const { return Read(S().NET_Boss); }
  void SetNET_Boss(bool v) { Write(S().NET_Boss, v); }
  int NET_PlayerSessionCode() const { return Read(S().NET_PlayerSessionCode); }
  void SetNET_PlayerSessionCode(int v) { Write(S().NET_PlayerSessionCode, v); }
  bool NET_DoingFinalCountdown() const { return Read(S().NET_DoingFinalCountdown); }
  void SetNET_DoingFinalCountdown(bool v) { Write(S().NET_DoingFinalCountdown, v); }
  float Net_WaitCountdown() const { return Read(S().Net_WaitCountdown); }
  void SetNet_WaitCountdown(float v) { Write(S().Net_WaitCountdown, v); }
  float NET_EndGameCountdown() const { return Read(S().NET_EndGameCountdown); }
  void SetNET_EndGameCountdown(float v) { Write(S().NET_EndGameCountdown, v); }
  bool NET_EndingGame() const { return Read(S().NET_EndingGame); }
  void SetNET_EndingGame(bool v) { Write(S().NET_EndingGame, v); }
  bool NET_WillLeave() const { return Read(S().NET_WillLeave); }
  void SetNET_WillLeave(bool v) { Write(S().NET_WillLeave, v); }
  float NetGameTime() const { return Read(S().NetGameTime); }
  void SetNetGameTime(float v) { Write(S().NetGameTime, v); }
  float NetStartTime() const { return Read(S().NetStartTime); }
  void SetNetStartTime(float v) { Write(S().NetStartTime, v); }
  bool NET_Started() const { return Read(S().NET_Started); }
  void SetNET_Started(bool v) { Write(S().NET_Started, v); }
  int NET_LapNumber() const { return Read(S().NET_LapNumber); }
  void SetNET_LapNumber(int v) { Write(S().NET_LapNumber, v); }
  int NET_Backwards() const { return Read(S().NET_Backwards); }
  void SetNET_Backwards(int v) { Write(S().NET_Backwards, v); }
  int NET_LapNode() const { return Read(S().NET_LapNode); }
  void SetNET_LapNode(int v) override { Write(S().NET_LapNode, v); }
  int NET_Place() const { return Read(S().NET_Place); }
  void SetNET_Place(int v) { Write(S().NET_Place, v); }
  bool NET_Finished() const override { return Read(S().NET_Finished); }
  void SetNET_Finished(bool v) { Write(S().NET_Finished, v); }
  bool NET_DNF() const override { return Read(S().NET_DNF); }
  void SetNET_DNF(bool v) { Write(S().NET_DNF, v); }
  int NetSpawnID() const { return Read(S().NetSpawnID); }
  void SetNetSpawnID(int v) { Write(S().NetSpawnID, v); }
  bool HasLoaded() const { return Read(S().HasLoaded); }
  void SetHasLoaded(bool v) { Write(S().HasLoaded, v); }
  bool InSpectatorMode() const { return Read(S().InSpectatorMode); }
  void SetInSpectatorMode(bool v) { Write(S().InSpectatorMode, v); }
  int NET_SpectatingId() const { return Read(S().NET_SpectatingId); }
  void SetNET_SpectatingId(int v) { Write(S().NET_SpectatingId, v); }
  bool NET_SpectatorDidntRace() const { return Read(S().NET_SpectatorDidntRace); }
  void SetNET_SpectatorDidntRace(bool v) { Write(S().NET_SpectatorDidntRace, v); }
  int BotPersonality() const { return Read(S().BotPersonality); }
  void SetBotPersonality(int v) override { Write(S().BotPersonality, v); }
  int BotPath() const { return Read(S().BotPath); }
  void SetBotPath(int v) override { Write(S().BotPath, v); }
  bool HasBotName() const { return Read(S().HasBotName); }
  void SetHasBotName(bool v) { Write(S().HasBotName, v); }
  bool BotBeingClaimed() const { return Read(S().BotBeingClaimed); }
  void SetBotBeingClaimed(bool v) { Write(S().BotBeingClaimed, v); }
  int NetworkedBot() const { return Read(S().NetworkedBot); }
  void SetNetworkedBot(int v) { Write(S().NetworkedBot, v); }
  bool HasBoosted() const { return Read(S().HasBoosted); }
  void SetHasBoosted(bool v) { Write(S().HasBoosted, v); }
  bool IsBoostActive() const override { return Read(S().IsBoostActive); }
  void SetIsBoostActive(bool v) override { Write(S().IsBoostActive, v); }
  float OvertakeCharge() const override { return Read(S().OvertakeCharge); }
  void SetOvertakeCharge(float v) override { Write(S().OvertakeCharge, v); }
  bool SlipstreamActive() const { return Read(S().SlipstreamActive); }
  void SetSlipstreamActive(bool v) { Write(S().SlipstreamActive, v); }
  int SlipstreamedShip() const { return Read(S().SlipstreamedShip); }
  void SetSlipstreamedShip(int v) { Write(S().SlipstreamedShip, v); }
  bool IsInSlowzone() const { return Read(S().IsInSlowzone); }
  void SetIsInSlowzone(bool v) { Write(S().IsInSlowzone, v); }
  bool IsInChargeZone() const { return Read(S().IsInChargeZone); }
  void SetIsInChargeZone(bool v) { Write(S().IsInChargeZone, v); }
  bool IsInCutoutZone() const { return Read(S().IsInCutoutZone); }
  void SetIsInCutoutZone(bool v) { Write(S().IsInCutoutZone, v); }
  bool IsInTimedCutout() const { return Read(S().IsInTimedCutout); }
  void SetIsInTimedCutout(bool v) { Write(S().IsInTimedCutout, v); }
  const std::string& NET_QlarcUsername() const { return Read(S().NET_QlarcUsername); }
  void SetNET_QlarcUsername(std::string_view v) { Write(S().NET_QlarcUsername, v); }
  const std::string& NET_QlarcAvatarID() const { return Read(S().NET_QlarcAvatarID); }
  void SetNET_QlarcAvatarID(std::string_view v) { Write(S().NET_QlarcAvatarID, v); }
  std::string NakamaUserID() const { return Read(S().NakamaUserID); }
  void SetNakamaUserID(std::string_view v) { Write(S().NakamaUserID, v); }
  std::string TessarineID() const { return Read(S().TessarineID); }
  void SetTessarineID(std::string_view v) { Write(S().TessarineID, v); }
  bool IsInParty() const { return Read(S().IsInParty); }
  void SetIsInParty(bool v) { Write(S().IsInParty, v); }
  NetworkArray<Platform::Vector3> FlameObjectScales() { return Array(S().FlameObjectScales); }
  int NetworkedBestThruster() const { return Read(S().NetworkedBestThruster); }
  void SetNetworkedBestThruster(int v) { Write(S().NetworkedBestThruster, v); }
  Platform::Vector3 VisualPosition() const { return Read(S().VisualPosition); }
  void SetVisualPosition(const Platform::Vector3& v) { Write(S().VisualPosition, v); }
  bool VisualActive() const { return Read(S().VisualActive); }
  void SetVisualActive(bool v) { Write(S().VisualActive, v); }
  NetworkArray<std::uint8_t> NET_SimulatedPoints() { return Array(S().NET_SimulatedPoints); }
  NetworkArray<std::uint8_t> NET_SimulatedRotations() { return Array(S().NET_SimulatedRotations); }
  NetworkArray<float> NET_SimulatedTimestamps() { return Array(S().NET_SimulatedTimestamps); }
  NetworkArray<int> SimulatedCol() { return Array(S().SimulatedCol); }
  int totalSimulations() const { return Read(S().totalSimulations); }
  void SettotalSimulations(int v) { Write(S().totalSimulations, v); }
  // Nothing in the game calls it.
  void SetLastUpdateTimestamp(float timestamp) { SetNET_LastUpdateTimestamp(timestamp); }

  // --- plain properties ------------------------------------------------------------------------
  int Rank() const noexcept { return raceRank; }
  void SetRank(int value) noexcept { raceRank = value; }
  ShipItem::SHIP ChosenModel() const noexcept { return chosenModel; }
  TrailItem::TRAIL ChosenTrail() const override { return chosenTrail; }
  void SetChosenTrail(TrailItem::TRAIL value) noexcept { chosenTrail = value; }
  CharacterItem::CHARACTER ChosenCharacter() const override { return chosenCharacter; }
  void SetChosenCharacter(CharacterItem::CHARACTER value) noexcept { chosenCharacter = value; }
  int SpawnID() const noexcept { return spawnID; }
  void SetSpawnID(int value) noexcept { spawnID = value; }
  bool HasNetworkedLevel() const noexcept { return loadedTheLevel; }
  // At or above 0.75 s since the owner's last heartbeat.
  bool IsLagging() const noexcept override { return checkNetworkDelayTimer >= kLaggingSeconds; }
  EGameplayState State() const noexcept override { return state; }
  // A change on the owner goes to every device as Rpc_SetState; networked, the owner also
  // publishes it as NetworkedState.
  void SetState(EGameplayState value);
  Ship* MyShip() const noexcept;
  Thrusters* ShipThrusters() const noexcept;
  Platform::Behaviour* PlacementIndicator() const noexcept;
  void SetPlacementIndicator(Platform::Behaviour* indicator);
  IParticleSystem* TimedCutoutParticles() const noexcept;
  int NetID() const noexcept { return networkID; }
  Platform::Vector3 Velocity() const noexcept { return movementVelocity; }
  void SetVelocity(Platform::Vector3 value) noexcept { movementVelocity = value; }
  bool IsApplicationFocused() const noexcept { return m_isApplicationFocused; }
  // The built visuals' ship mesh, or null.
  Platform::Transform* ShipMesh() const noexcept;
  // The pilot the pilot logic created, or null.
  Platform::Transform* CharacterMesh() const noexcept;
  // Multi-lap tracks: the laps are all done; any other rules: NET_Finished.
  bool CompletedAllLaps();
  bool HasPhotonSpawned() const noexcept override { return m_hasPhotonSpawned; }
  static const RacerChangeCallbacks& CheckChangeDetectorCallbacks() { return RacerChangeCallbacks::Get(); }
  static void InitCheckChangeDetectorCallbacks() { RacerChangeCallbacks::Get(); }
  const std::array<Platform::Vector3, kSimulatedSlots>& SimulatedPoints() const noexcept override;
  const std::array<std::int32_t, kSimulatedSlots>& SimulatedRotations() const noexcept override;
  const std::array<float, kSimulatedSlots>& SimulatedTimestamps() const noexcept override;
  // The set last handed to the interpolation: its count (held to the arrays, since it
  // comes from another device) and, per point, the id of the ship it hits (-1 for none,
  // and for a slot past the arrays).
  int SimulatedCount() const noexcept override;
  std::int32_t SimulatedHit(int index) const noexcept override;

  // --- INetworkedShip ---
  std::int32_t Place() const override;
  bool DNF() const override { return m_dnf; }
  void SetDNF(bool value) override { m_dnf = value; }

  // --- what the race states do to the racer (NetworkedShipRaceStates.cpp) ---
  std::string RacerName() const override { return MyName; }
  std::int32_t RacerNetID() const override { return networkID; }
  std::int32_t RacerLap() const override;
  float RacerDistance() const override;
  bool LevelFinishedFlag() const override { return LevelIsFinished; }
  void SetLevelFinishedFlag(bool value) override { LevelIsFinished = value; }
  bool RaceStarted() const override { return LevelStarted; }
  bool IsBossRacer() const override { return Boss; }
  bool IsBotRacer() const override { return IsBot; }
  bool SpawnedIn() const override { return HasSpawned; }
  bool OwnsRacerState() const override { return HasStateAuthority(); }
  bool NetworkObjectIsValid() const override { return IsNetworkObjectValid(); }
  bool SpectatorWhoDidntRace() const override { return SpectatorDidntRace; }
  void SetSpectatorWhoDidntRace(bool value) override { SpectatorDidntRace = value; }
  float SharedWaitCountdown() const override { return WaitCountdown; }
  void SetSharedWaitCountdown(float seconds) override { WaitCountdown = seconds; }
  void SetMapVoteChoice(std::int32_t level) override { MapVote = level; }
  void ActivateRacerObject() override;
  void RefreshNametagCamera() override;
  void StartShipRace() override;
  void ClearShipFinished() override;
  bool ShipDrivenByBot() const override;
  void HandShipBackToPlayer() override;
  void ReInitShipInput() override;
  void MoveToSpawnPoint() override;
  bool WaitingForBotsToSpawn() const override { return isWaitingForBotsToSpawn; }
  void SetWaitingForBotsToSpawn(bool value) override { isWaitingForBotsToSpawn = value; }
  void MoveToOwnPlace() override;
  bool JoinedFullLobbyFlag() const override { return JoinedFullLobby; }
  void SetJoinedFullLobbyFlag(bool value) override { JoinedFullLobby = value; }
  bool ChangingSessionFlag() const override { return ChangingSession; }
  void SetChangingSessionFlag(bool value) override { ChangingSession = value; }
  bool LeaveAfterLevelCompleteFlag() const override { return LeaveAfterLevelComplete; }
  void SetLeaveAfterLevelCompleteFlag(bool value) override { LeaveAfterLevelComplete = value; }
  ShipItem::SHIP ChosenShip() const override { return chosenModel; }

  // --- what the race reads (NetworkedShipRacer.cpp) ---
  IBotDriver* RacerBotDriver() const override;
  const IPathNode* PlacementNode() const noexcept override;
  std::int32_t PlacementBackwards() const noexcept override { return placement.backwards; }
  void PlacementCrossedFinishLine() override { placement.CrossedFinishLine(); }
  void PlacementFindNearestNode(Platform::Vector3 position, bool forceNearest) override {
    placement.FindNearestNode(position, forceNearest);
  }
  RacePlacement& Placement() noexcept override { return placement; }
  const RacePlacement& Placement() const noexcept override { return placement; }

  // --- what the results ask of the racer's player (NetworkedShipParty.cpp) ---
  std::string BackendUserId() const override;
  bool AboutToLeave() const override;

  // --- the network object ---------------------------------------------------------------------
  // Spawned: the object is valid and this device holds its state authority. Not spawned:
  // what SetNetworkState last said (valid and held at first: the offline racer).
  bool IsNetworkObjectValid() const noexcept override;
  bool HasStateAuthority() const noexcept override;
  // How an unspawned racer stands; the spawn replaces it with the real network object.
  void SetNetworkState(bool objectValid, bool hasStateAuthority) noexcept;
  // The session's shared clock and step (the runner's once spawned; set by hand before).
  float SimulationTime() const noexcept override;
  void SetSimulationTime(float seconds) noexcept { m_simulationTime = seconds; }
  float SimulationTickLength() const noexcept;
  void SetSimulationTickLength(float seconds) noexcept { m_tickLength = seconds; }
  // Removes the racer's object: despawned through the runner when spawned here, else
  // destroyed.
  void Despawn() override;

  // --- creation, spawn and the frame ---------------------------------------------------------
  // Stores the avatar id and fetches its picture from the services root.
  void UpdateAvatarID(const std::string& id);
  // The ship simulation reset its values for a race.
  void InitPlacement() override;
  bool CanBeSpectated() const noexcept override { return LevelStarted && !SpectatorDidntRace; }
  bool InNotStartedState() const noexcept;
  bool InPlayState() const noexcept;
  bool InSpectateState() const noexcept;
  // Runs the callback of every property changed since the last check, in the detector's
  // order; nothing before the spawn.
  void CheckChangeDetector();

  // --- publishing and predicted points -------------------------------------------------------
  void ResubmitPropertiesUpdate();
  void NetworkedValuesUpdate();
  void CreateAndSendSimulationsUpdate();
  // A new set of points from a 1 s look-ahead of the ship.
  void CreateAndSendSimulations();
  // Owner: slot totalSimulations gets the point, its yaw in whole degrees, its time on the
  // shared clock and the hit ship's id, and all ten slots are repacked; the point counts
  // when `increase`. Ignored once 9 points are held. A point beyond the packed range is
  // held at its edge and a yaw outside 0..360 wrapped into it, since the wire cannot carry
  // either.
  void AddSimulatedPoint(Platform::Vector3 point, float rotation, float timestamp, std::int32_t shipCol,
                         bool increase);
  void SetSimulatedPoint(int index, Platform::Vector3 point);
  void SetSimulatedRotation(int index, float rotation);
  void SetSimulatedTimestamp(int index, float timestamp);
  // Once both the times and the points of a new set have come, hands it to the
  // interpolation.
  void ReceivedClientInterpolationData();
  void InterpolateClientSimulationUpdate();
  void AddLocalCollisionSimulatedPoint(Platform::Vector3 point, float rotation, float timestamp, bool collides);
  // Change callbacks 6, 7 and 8: the predicted points came.
  void OnSimulatedTimestampsChanged();
  void OnSimulatedRotationsChanged();
  void OnSimulatedPointsChanged();
  // What those callbacks do with the arrays' values once read from the block.
  void ReceiveSimulatedTimestamps(std::span<const float, kSimulatedSlots> times);
  void ReceiveSimulatedRotations(std::span<const std::uint8_t, kPackedRotationBytes> packed);
  void ReceiveSimulatedPoints(std::span<const std::uint8_t, kPackedPointBytes> packed);
  // Shows that the racer's owner has gone quiet; nothing shows it.
  void ShowLagIcon() override {}

  // ==== update loop, remote calls and the session boss's duties ==============================
  // (NetworkedShipUpdate.cpp, ship/RacerRemoteCalls, ship/RacerBossDuties)

  // The thirty remote calls (RacerRemoteCalls holds their numbers, rules and effects). Each
  // applies its rules first (a device that may not make it only logs the refusal); where it
  // runs, it does its effect.
  void Rpc_MapVote(int trackID);
  void Rpc_ConfirmVote(int trackID);
  void Rpc_MapVoteFinished(int trackID);
  // Sent by the owner when its ship hits an instant-boost pad; every device plays the pad's
  // effect on the ship.
  void Rpc_InstantBoost() override;
  void Rpc_CollidedWith(int shipID, Platform::Vector3 myPos, Platform::Vector3 hitPos, Platform::Vector3 myvel,
                        Platform::Vector3 hitvel, int type);
  void Rpc_ConfirmHit(int shipID);
  void Rpc_StartCountdown(float endtime);
  void Rpc_GameStarted();
  void Rpc_ForceGameStatus();
  void Rpc_SpectatorShip();
  void Rpc_LeaveSpectator();
  void Rpc_UpdatePlacement();
  void Rpc_GameRestart(bool isNewTrack, int trackID);
  void Rpc_RequestSpawnPoint();
  void Rpc_SetSpawnPoint(int point);
  void Rpc_TooManyPlayers();
  void Rpc_ForceSpectate();
  void Rpc_RequestLevel();
  void Rpc_CurrentLevel(int levelID);
  void Rpc_MoveShip(Platform::Vector3 pos, float rot);
  void Rpc_UseBoostButton();
  void Rpc_NotUsedBoostButton();
  // Every device: the racer's state becomes `state` (an unknown value is ignored).
  void Rpc_SetState(int state);
  void Rpc_Stun(Platform::Vector3 linearVelocity, float angularVelocity, float duration);
  void Rpc_SetGameCountdown(float countdown);
  void Rpc_LeaveWithParty(std::string partyId);
  void Rpc_ClaimingBot(int botID);
  void Rpc_JoinPartyLeader();
  void Rpc_SpectateEmote(int emote);
  void Rpc_GameEmote(int emote);

  // What some calls do where they run; they come with the collisions, the visuals and the
  // emotes.
  void Stunned(Platform::Vector3 linearVelocity, float angularVelocity, float duration);
  void EmoteFeed(int emote, NetworkedShip* player);
  void MoveShip(Platform::Vector3 pos, float rot);
  void SpectatorShip();
  void LeaveSpectator();
  void UpdatePlacement();
  void LeaveWithParty(const std::string& partyId);
  void ShowGameEmote(int emote);
  void ShowSpectateEmote(int emote);
  // Every frame: the zone particles follow the zone flags.
  void UpdateZoneParticles();

  // The boss's duties (RacerBossDuties).
  // The first free slot: the lowest below the last that no loaded racer holds, else the
  // last.
  int GetFreeSpawnID() const;
  // Records the slot; in the lobby with the level loaded, puts the ship on its spawn point
  // (and tells every device).
  void SetSpawnPoint(int point);
  // The pre-race countdown of `countdown` seconds (local player ship).
  void BeginStartCountdown(float countdown);
  // How often this racer has asked the boss for the level since the last answer.
  int LevelRequestCount() const noexcept;

  // The loop's averages: 0 before the first sample.
  float GetAveragePing() const noexcept;
  float GetAverageFramerate() const noexcept;
  // One sample each: the new ping is the mean of the old one and the round trip in
  // milliseconds, to the nearest whole number (halves to even); a frame of no time gives no
  // frame rate.
  void AddPingSample(double roundTripSeconds);
  void AddFramerateSample(float frameTime);
  int PingSampleCount() const noexcept { return m_pingCount; }
  int FramerateSampleCount() const noexcept { return m_framerateCount; }
  // Adds the opponent engine audio to the ship once.
  void AddOpponentAudio();
  void OfflineRaceUpdate();
  void SpectatingIdUpdate();
  void TimeoutUpdate();

  static constexpr int kPingWindow = 60;
  static constexpr int kFramerateWindow = 10;
  float ping = 0.0f;
  float totalPing = 0.0f;
  float pastFrameratesTotal = 0.0f;
  float timeoutTimer = 0.0f;
  bool gotFirstTick = false;
  float m_changeSessionCheckTimeout = 0.0f;
  bool m_addedAudio = false;
  // The player joined a session that is full or already counting down.
  bool JoinedFullLobby = false;
  // The player leaves after this race.
  bool LeaveAfterLevelComplete = false;
  // The player is moving to another session with the party.
  bool ChangingSession = false;
  // The bot won the race it last finished.
  bool WonLastRace = false;

  // ==== end of the update loop, remote calls and boss block ===================================

  // --- what the race calls ---------------------------------------------------------------------
  // Hands the ship to its bot driver without marking it a bot.
  void AIControl() override;
  // Clears every cosmetic trail.
  void ResetTrails() override;
  // The answer to the ship's contact event: both velocities from the shared contact
  // response, the other's only where this device may change it.
  void CollidedWithShip(NetworkedShip* hit);
  // The new session boss takes over the ships whose claims wait (the bots in the session).
  void ProcessShipClaims();

  // --- events ------------------------------------------------------------------------------------
  // A racer despawned or was destroyed by its owner: its network id. One list per device.
  static Platform::Event<int>& onPlayerDespawned();
  Platform::Event<> OnWallCollided;
  ShipCollideEvent OnShipCollided;
  // In a ship contact, after OnShipCollided: this racer shoved a racer ahead of it while
  // immune from its boost.
  Platform::Event<> OnBoostAbilityShove;
  Platform::Event<> OnChargeZoneEntered;
  Platform::Event<> OnInstantBoostZoneEntered;
  Platform::Event<float> OnGrindPerformed;
  Platform::Event<> OnSlipstreamBoostPerformed;
  // The local player fired the boost (the player's racer only).
  Platform::Event<> OnBoostAbilityUsed;
  Platform::Event<NetworkedShip*, int> OnVoted;
  Platform::Event<int> OnClosedVoting;
  // Nothing raises it.
  Platform::Event<int, int> OnPlacementChanged;

  // --- mirrors and local fields, with their start values ------------------------------------
  std::array<int, 2> Stats{};  // games played, total placement
  ShipItem::SHIP chosenModel = ShipItem::SHIP::AERORIG;
  TrailItem::TRAIL chosenTrail = TrailItem::TRAIL::BLUE_LT;
  CharacterItem::CHARACTER chosenCharacter = CharacterItem::CHARACTER::PELLOW;
  float m_lastUpdateTimestamp = 0.0f;
  float checkNetworkDelayTimer = 0.0f;
  EGameplayState state = EGameplayState::None;
  int SessionCode = 0;
  bool m_doingFinalCountdown = false;
  float WaitCountdown = 10.0f;
  bool WillLeave = false;
  float raceStartTime = 0.0f;
  int Laps = -1;
  int spawnID = -1;
  bool HasSpawned = false;
  // A private session's boss stays out of sight until its bots are in; the lobby then shows it.
  bool isWaitingForBotsToSpawn = false;
  bool loadedTheLevel = false;
  bool SpectatorDidntRace = false;
  int SpectatingId = 0;
  int MapVote = -1;
  bool IsSlipstreamActive = false;
  Platform::Ref<NetworkedShip> SlipstreamShip;
  bool InTimedCutoutZone = false;
  std::string QlarcUsername;
  std::string QlarcAvatarID;
  std::shared_ptr<const Platform::Sprite> QlarcAvatar;
  std::string BackendID;
  std::string UserID;
  bool VisualIsActive = false;
  Platform::Vector3 m_rotation;
  // The racer's player is in the local player's party.
  bool IsInMyParty = false;
  // The racer's player has left the session.
  bool HasPlayerLeftGame = false;
  bool m_isApplicationFocused = true;
  RacePlacement placement;
  bool m_hasPhotonSpawned = false;
  int playerAuthorityID = 0;
  int lastTick = 0;
  bool visualsEnabled = false;

  // --- parts of the racer's object ------------------------------------------------------------
  Platform::Ref<Thrusters> thrusters;
  Platform::Ref<ShipInput> input;
  // Disabled on remote copies.
  Platform::Ref<Platform::Behaviour> setBarrierPosition;
  Platform::Ref<ShipFollowPath> followPath;
  Platform::Ref<IShipCharacterLogic> characterLogic;
  // The visuals object, hidden until the owner shows it.
  Platform::Ref<Platform::GameObject> shipVisuals;
  Platform::Ref<Platform::GameObject> lagSprite;
  // Pooled zone effects shown on the racer; they go back to their pool at the despawn.
  Platform::Ref<Platform::GameObject> chargeZoneEffect;
  Platform::Ref<Platform::GameObject> slowZoneEffect;

  // === ship contact, boosts and visuals across devices (NetworkedShipContact.cpp,
  // NetworkedShipVisuals.cpp, ship/RacerVisualsLink) ================================
  // --- contact ---
  // Reports a hit on a ship of another device, networked only: the hit ship follows
  // points predicted here until its owner confirms the hit. Nothing in the race calls it.
  void HitShip(NetworkedShip* hitShip, Platform::Vector3 hitVel, int type);
  void PredictLocalCollision();
  void UpdateLocalVelocity(Platform::Vector3 newvel) {}

  // --- visuals ---
  // Builds the model (once per model: the same model again changes nothing), then its
  // trails and pilot; networked, the owner publishes the choice.
  void UpdateModel(ShipItem::SHIP model);
  void UpdateTrails(TrailItem::TRAIL trail);
  void UpdateCharacter(CharacterItem::CHARACTER character);
  void AttachFlameMaterial(IChangeShipMaterial* material);
  // Nothing in the game calls it.
  void UpdateTrailColours(const Platform::Gradient& gradient);
  // The game speed changed; the trails need nothing.
  void UpdateTrailTimes() {}
  // Offline only: a fresh id from the ship manager and a place on the race path.
  void SetupForOffline();
  // Enters or leaves spectator mode; hidden visuals are hidden on every device.
  void Spectate(bool spectate, bool hideVisuals);
  // === end of ship contact, boosts and visuals ======================================

 protected:
  // --- engine callbacks ---
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  // The racer's per-frame work (NetworkedShipUpdate.cpp).
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;
  // --- networking engine callbacks ---
  void Spawned() override;
  void Despawned(Platform::Realtime::NetworkRunner& runner, bool hasState) override;
  void Render() override;
  void CopyDefaultsToState() override;
  void CopyStateToDefaults() override;

 private:
  friend class RacerChangeCallbacks;

  static const NetworkedShipState& S() { return NetworkedShipState::Get(); }

  void FindParts();
  void FetchSystems();
  void SpawnedAsOwner(NetworkedShip* player);
  void SpawnedAsRemote(NetworkedShip* player);
  void RenderAsOwner();
  void RenderAsRemote();
  bool IsNetworked() const;
  bool IsPlayerShip() const;
  // spawnID and HasSpawned from a published slot (slot + 1, 0 for none).
  void TakeSpawnSlot(int netSpawnID);

  // Values from the racer's owner that index something here: one outside 0 .. count - 1
  // is logged and replaced by the fallback.
  int PeerIndex(const char* property, int value, int count, int fallback);
  template <typename E>
  E PeerEnum(const char* property, int value, E count, E fallback) {
    return static_cast<E>(PeerIndex(property, value, static_cast<int>(count), static_cast<int>(fallback)));
  }
  EGameplayState PeerGameplayState(int value, EGameplayState fallback);
  // A lap number from the racer's owner: -1 (before the first crossing) .. kMostLaps, else
  // the fallback. Screens add to it and rank by it, so a word of any size would overflow.
  static constexpr int kMostLaps = 1000;
  int PeerLapNumber(int value, int fallback);

  // --- steps of the racer that the render callback and the spawn run in their order and
  // that are built with the update loop, the remote calls, the boss's duties, the bots and
  // the visuals.
  void GetPing();
  void GetFramerate();
  void NameUpdate();
  void InPartyUpdate();
  // A choice the racer's owner published (the visuals link checks it).
  void UpdateModel(int model);
  void UpdateTrails(int trail);
  void UpdateCharacter(int character);

  // --- update loop (private part) ---
  void Leave(Managers::TimeoutReason reason);
  std::array<float, kPingWindow> m_pastPings{};
  int m_pingCount = 0;
  int m_pingHead = 0;  // the oldest sample once the window is full
  std::array<float, kFramerateWindow> m_pastFramerates{};
  int m_framerateCount = 0;
  int m_framerateHead = 0;
  bool m_changeSessionTimedOut = false;
  bool m_networkTimedOut = false;
  // What the debug name was built from.
  bool m_nameBuilt = false;
  bool m_nameBoss = false;
  bool m_nameOwned = false;
  std::string m_nameSource;


  // The network and level managers of the racer's own device.
  Managers::INetworkManager* Network() const;
  Managers::ILevelManager* Levels() const;

  ManagerRef<Managers::ShipManager> m_shipManager;
  ManagerRef<Managers::RaceManager> m_raceManager;
  ManagerRef<Managers::StateManager> m_stateManager;
  ManagerRef<Managers::ICosmeticManager> m_cosmeticManager;
  Platform::Ref<Platform::Behaviour> m_placementIndicator;

  // How an unspawned racer stands, and its clock (see SetNetworkState).
  float m_simulationTime = 0.0f;
  float m_tickLength = 1.0f / 60.0f;
  bool m_networkObjectValid = true;
  bool m_hasStateAuthorityOffline = true;
  bool m_dnf = false;

  // The racer's parts, each with its own state.
  friend class RacerBossDuties;
  friend class RacerBotHandover;
  friend class RacerEventFeed;
  friend class RacerPredictedPoints;
  friend class RacerRemoteCalls;
  friend class RacerReplication;
  friend class RacerVisualsLink;
  // Held by pointer so that a file including this header pulls in no part; a file that
  // works with a part includes its header and reaches it through the accessor below.
  std::unique_ptr<RacerBossDuties> m_boss;
  std::unique_ptr<RacerBotHandover> m_bots;
  std::unique_ptr<RacerEventFeed> m_events;
  std::unique_ptr<RacerPredictedPoints> m_points;
  std::unique_ptr<RacerRemoteCalls> m_calls;
  std::unique_ptr<RacerReplication> m_replication;
  std::unique_ptr<RacerVisualsLink> m_visuals;

  // --- bots in the session and ship hand-over (RacerBotHandover) ---------------------------
 public:
  // The boss, right after it spawned this bot: a hidden, paused bot of the lobby.
  void SpawnedBot();
  // A name no other bot of the field carries: a fetched gamer tag or a configured name.
  void UpdateToBotName();
  // Career figures for a bot: games played and a total placement around its rank.
  void GenerateBotStats();
  // The ship of a player who left becomes a bot of this device.
  void SetLeftPlayerShipToAI(NetworkedShip* ship);
  // A player who only watched the last race takes part in the next one.
  void JoiningFromSpectate() override;

 protected:
  void StateAuthorityChanged() override;

 private:
  // The ship manager drives the set-up steps of a racer it spawns, keeps or restarts.
  friend class Managers::ShipManager;
};

}  // namespace SKV
