#pragma once
// What the race and the track read of a racer and ask of it; the networked racer implements
// it, so neither needs anything of the networked race's own classes.
//
// The racer is a network behaviour on the racer's object, so the race reaches its object,
// transform and routines as it does any component's. The fields the ship's frame and the
// look-ahead touch every step sit here as plain data (no call per field); what the networked
// race keeps in its replicated state or its placement is asked through a virtual.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/core/player/CosmeticItems.hpp"
#include "game/core/states/race/INetworkedShip.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/math/Vector3.hpp"
#include "platform/realtime/objects/NetworkBehaviour.hpp"

namespace SKV {

class BoostAbility_PlayerAssist;
class IBotDriver;
class IParticleSystem;
class IPathNode;
class IPlayerNametag;
class IShipTrail;
class IShipVisuals;
class PredictiveInterpolation;
class RacePlacement;
class Ship;
class ShipSlipstream;

class IRacer : public Platform::Realtime::NetworkBehaviour, public INetworkedShip {
 public:
  // The look-ahead's predicted points per set.
  static constexpr int kSimulatedSlots = 10;

  ~IRacer() override = default;

  // The bot driver on the racer's object, null without one. A player's ship has one too: it
  // drives once the player has finished.
  virtual IBotDriver* RacerBotDriver() const = 0;

  // --- the network object ---
  // Spawned: the object is valid and this device holds its state authority. Not spawned:
  // how the racer was set to stand (valid and held: the offline racer).
  virtual bool IsNetworkObjectValid() const noexcept = 0;
  virtual bool HasStateAuthority() const noexcept = 0;
  // The session's shared clock.
  virtual float SimulationTime() const noexcept = 0;
  // The racer's owner has gone quiet for a while.
  virtual bool IsLagging() const noexcept = 0;
  virtual void ShowLagIcon() = 0;
  virtual bool HasPhotonSpawned() const noexcept = 0;

  // --- replicated (fail before the spawn) ---
  virtual bool IsBoostActive() const = 0;
  virtual void SetIsBoostActive(bool v) = 0;
  virtual float OvertakeCharge() const = 0;
  virtual void SetOvertakeCharge(float v) = 0;
  virtual bool NET_DNF() const = 0;
  virtual bool NET_Finished() const = 0;
  virtual void SetNET_LapNode(int v) = 0;
  virtual void SetBotPersonality(int v) = 0;
  virtual void SetBotPath(int v) = 0;
  // Sent by the owner when its ship hits an instant-boost pad.
  virtual void Rpc_InstantBoost() = 0;

  // --- the predicted points of the set last handed to the interpolation ---
  virtual const std::array<Platform::Vector3, kSimulatedSlots>& SimulatedPoints() const noexcept = 0;
  virtual const std::array<std::int32_t, kSimulatedSlots>& SimulatedRotations() const noexcept = 0;
  virtual const std::array<float, kSimulatedSlots>& SimulatedTimestamps() const noexcept = 0;
  // Its count (held to the arrays) and, per point, the id of the ship it hits (-1 for none).
  virtual int SimulatedCount() const noexcept = 0;
  virtual std::int32_t SimulatedHit(int index) const noexcept = 0;

  // --- the racer's placement on the race position path ---
  // Its node as the race reads it; null without one.
  virtual const IPathNode* PlacementNode() const noexcept = 0;
  // Reversals over the start line since the last jump forward.
  virtual std::int32_t PlacementBackwards() const noexcept = 0;
  virtual void PlacementCrossedFinishLine() = 0;
  virtual void PlacementFindNearestNode(Platform::Vector3 position, bool forceNearest) = 0;
  // The ship simulation reset its values for a race.
  virtual void InitPlacement() = 0;
  // The track's record of that progress, for the track's own rules (the race reads it
  // through the members above).
  virtual RacePlacement& Placement() noexcept = 0;
  virtual const RacePlacement& Placement() const noexcept = 0;

  // --- what the ship asks of its racer ---
  // Clears every cosmetic trail.
  virtual void ResetTrails() = 0;
  // Removes the racer's object: despawned through the runner when spawned here, else
  // destroyed.
  virtual void Despawn() = 0;
  // Hands the ship to its bot driver without marking it a bot.
  virtual void AIControl() = 0;

  // --- fields the race reads and writes, with their start values ---
  std::string MyName;
  int raceRank = 6;
  bool Boss = false;
  float GameTime = 0.0f;
  bool LevelStarted = false;
  bool LevelIsFinished = false;
  // The race's end countdown as the session boss shares it.
  float EndGameCountdown = 10.0f;
  bool EndingGame = false;
  bool localInSpectatorMode = false;
  bool IsBoostActive_Offline = false;
  bool InSlowZone = false;
  bool InChargeZone = false;
  bool InCutoutZone = false;
  std::int32_t networkID = 0;
  // The racer's velocity as every device sees it, per 1/60 s step.
  Platform::Vector3 movementVelocity;
  // Read and written by the look-ahead.
  Platform::Vector3 VelocityForPrediction;
  bool IsBot = false;
  int localBotPersonality = 0;
  int localBotPath = 0;

  // --- parts of the racer's object ---
  Platform::Ref<Ship> shipControl;
  Platform::Ref<IPlayerNametag> playerNametag;
  Platform::Ref<BoostAbility_PlayerAssist> BoostAbility;
  Platform::Ref<ShipSlipstream> slipstreamAbility;
  Platform::Ref<PredictiveInterpolation> clientPrediction;
  Platform::Ref<IShipVisuals> chosenVisual;
  // Played when the ship enters a timed cut-out hazard.
  Platform::Ref<IParticleSystem> timedCutoutParticles;
  // The ship model's catalogue record.
  std::shared_ptr<const ShipItem> ShipModelDetails;
  // One cosmetic trail per booster.
  std::vector<Platform::Ref<IShipTrail>> trailList;
};

}  // namespace SKV
