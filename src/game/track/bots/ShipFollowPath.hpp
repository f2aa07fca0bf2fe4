#pragma once
// The bot driver of a racer. It never moves the ship: every frame it picks a heading along
// one of the track's AI paths, bends it for swerving, other racers, random actions and
// walls, and turns it into the same booster presses a touch gives through the ship's
// input. It also decides when to press boost, holds the personality it drives with, and
// the rubber-band values the ship's catch-up assists read for bots.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "game/core/root/ManagerRef.hpp"
#include "game/race/ship/IBotDriver.hpp"
#include "game/track/bots/ShipPersonality.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/EnumNames.hpp"
#include "platform/engine/physics/LayerMask.hpp"
#include "platform/engine/physics/RaycastHit.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/math/Vector3.hpp"

namespace SKV {

class LevelPath;
class IRacer;
class PathPoint;
class Ship;
class ShipInput;

namespace Managers {
class IShipManager;
class OnboardingManager;
class RaceManager;
}  // namespace Managers

class ShipFollowPath : public Platform::Behaviour, public IBotDriver {
 public:
  using Personality = ShipPersonality::Personality;
  using RubberbandType = ShipPersonality::RubberbandType;
  static constexpr int kPersonalityCount = 6;

  // --- personalities ---
  // The personality that suits a human of this race rank.
  static Personality GetCompatibleBot(int rank);
  // The bot driver on a racer's object, as the track drives it; null without one.
  static const ShipFollowPath* Of(const IRacer& racer);
  // Some bot of the ship manager drives with this personality already.
  static bool HasBot(Personality type);
  // The personality for a new or kept bot; matches the field to the humans' skill on the
  // session boss.
  Personality ChooseRandomPersonality() const;
  // Starts from the defaults, applies the configured record and hands the value on.
  void ChoosePersonality(std::int32_t personality) override;
  void SetPersonalityValues(const ShipPersonality& personalityObj);
  void ResetValues();

  // --- control ---
  static void EnableAI(ShipFollowPath* shipFollowPath, bool useOvertake, bool isBot);
  static void DisableAI(ShipFollowPath* shipFollowPath);
  // Takes the ship over without marking it a bot (a player's ship after the finish).
  void EnableAI() { EnableAI(this, false, false); }
  bool AIEnabled() const noexcept { return isAI; }
  void ResetPathFind();
  // Clamped to the track's AI paths; nothing without them.
  void SetPath(std::int32_t index) override;
  void GetRandomPath();
  void RandomiseInitialDelayTimers();

  // --- steering ---
  float GetAngleTo(Platform::Vector3 target) const;
  // The same from a position the caller has read.
  static float AngleFrom(Platform::Vector3 position, Platform::Vector3 target);
  float NavigatePath();
  float SwerveOnStraights(float currentangle);
  float SteerIntoShips(float currentangle);
  float RandomActions(float currentangle);
  float SteerAwayFromWalls(float currentangle);
  void SteerShip();
  void SetTargetDirection(float angle);
  void SetThrusterAmountsToRotate(float angle, float percent);
  void UpdateBoosters();
  // The boost decision; at most one press a frame.
  void SmartBoosting();

  // The signed turn from a to b in degrees, -180..180.
  static float DeltaAngle(float a, float b);

  PathPoint* CurrentPoint() const noexcept { return currentPoint.Get(); }
  PathPoint* NextNeighbour() const noexcept { return _nextNeighbour.Get(); }
  bool IgnoresSpawnPoints() const noexcept { return m_ignoresSpawnPoints; }

  // --- links ---
  Platform::Ref<ShipInput> shipInput;
  Platform::Ref<IRacer> networkShip;
  Platform::Ref<Ship> _ship;
  ManagerRef<Managers::OnboardingManager> _onboardingManager;
  ManagerRef<Managers::IShipManager> _shipManager;
  ManagerRef<Managers::RaceManager> _raceManager;

  // --- path ---
  // Handles: the path and its nodes go with the track's scene, and a kept bot drives on into
  // the next race on another track.
  Platform::Ref<LevelPath> path;
  std::int32_t chosenPath = -1;
  Platform::Ref<PathPoint> currentPoint;
  Platform::Ref<PathPoint> _nextNeighbour;
  Platform::LayerMask avoidMask;
  bool testingPaths = false;

  // --- flags ---
  bool isAI = false;
  bool m_ignoresSpawnPoints = false;
  bool showGizmos = false;
  bool BoostByDefault = false;
  Personality myPersonality = Personality::KORRO;
  bool HasInitialized = false;

  // --- booster output (0 to 1: how much the driver wants each side cut) ---
  bool _bothBoostersActive = false;
  bool _boostingBoth = false;
  float LeftBoosterAmount = 0.0f;
  float RightBoosterAmount = 0.0f;
  bool _leftBoosterActive = false;
  bool _rightBoosterActive = false;
  bool _enginesOff = false;
  float _fullAccDiff = 90.0f;
  float _fullAccRatio = 0.0f;
  float _turnDampening = 45.0f;
  float _maxSpeed = 1.0f;

  // --- steering around racers ---
  float _aggressiveRange = 2.0f;
  int _aggressiveChance = 3;
  float _aggressiveLogicTimer = 1.0f;
  bool _isDefending = false;
  bool _shipIsBehind = false;
  float _avoidShipAngle = 0.7f;
  float _smartTurningIntensity = 1.0f;
  float _boostIntoIntensity = 0.6f;
  bool _canShutoffEngines = false;
  float _shutOffDistance = 2.0f;
  int _shutoffChance = 10;
  float _shutoffTimer = 1.0f;
  bool _willShutoff = false;

  // --- swerving and start delays ---
  float _swervePointDistance = 12.0f;
  bool _swerving = false;
  float _swerveInitialDelayTime = 0.0f;
  float _swerveInitialDelayMin = 3.0f, _swerveInitialDelayMax = 10.0f;
  float _steerInitialDelayTime = 1.0f;
  float _steerInitialDelayMin = 0.1f, _steerInitialDelayMax = 1.0f;
  float _boostInitialDelayTime = 0.0f;
  float _boostInitialDelayMin = 4.0f, _boostInitialDelayMax = 10.0f;

  // --- random actions ---
  float _randomActionTimer = 1.0f;
  float _randomActionAngle = 0.0f;

  // --- boost decision state ---
  float _smartBoostDefendDist = 3.0f;
  bool _attemptOvertakes = false;
  float _attemptOvertakeDistance = 2.0f;
  int _attemptOvertakeChance = 2;
  float _attemptOvertakeLogicTimer = 1.0f;
  bool _defensiveBoost = false;
  float _smartBoostTimer = 0.0f;
  float _minBoostTimer = 0.0f;
  float boostForgetfulTimer = 0.0f;

  // --- rubber banding and rank ---
  float RubberbandScale = 1.0f;
  float RubberbandDistanceScale = 2.0f;
  // A RubberbandType value.
  std::int32_t RubberbandingType = 0;
  std::int32_t Rank = 3;

  // --- what the race reads ---
  std::int32_t RubberbandTarget() const override { return RubberbandingType; }
  float RubberbandSpan() const override { return RubberbandDistanceScale; }
  float RubberbandStrength() const override { return RubberbandScale; }
  float LeftBoosterCut() const override { return LeftBoosterAmount; }
  float RightBoosterCut() const override { return RightBoosterAmount; }

  // --- the personality's values ---
  // What ChoosePersonality applied. A driver that never chose one (a player's ship driven
  // after its finish) defends against every racer behind it.
  ShipPersonality personalityValues = [] {
    ShipPersonality values;
    values.aggressivelyDefend = true;
    return values;
  }();

  // One frame of driving (what the engine's Update runs): follow the path, steer, boost.
  void DriveUpdate();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override { DriveUpdate(); }

 private:
  void FindLinks();
  bool IsNetworked() const;
  bool InTutorialRace() const;
  bool IsBoostImmune() const;
  static bool IsBoostImmune(const IRacer& racer);
  Platform::Vector3 Position() const;
  Platform::Vector3 Forward() const;
  Platform::Vector3 Right() const;
  // The loaded racers as the ship manager has them now, in slot order (a racer that has gone
  // is null): one manager call for the frame instead of one a racer.
  std::span<IRacer* const> LoadedField();
  // The frame's steps on the field DriveUpdate read once for all of them.
  void SteerShip(std::span<IRacer* const> field);
  float SteerIntoShips(float currentangle, std::span<IRacer* const> field);
  void SmartBoosting(std::span<IRacer* const> field);

  // Refilled by LoadedField; kept so that the frame allocates nothing once warmed up.
  std::vector<IRacer*> m_field;
  // The wall feelers' hits, refilled by each cast: kept rather than made (and cleared) a cast.
  static constexpr std::size_t kMaxWallHits = 16;
  std::array<Platform::RaycastHit, kMaxWallHits> m_wallHits;
};

}  // namespace SKV
