#pragma once
// The race session on this device: whether the player is in a race, the race distances that
// the bots and the catch-up assists steer by, the placements in race order, the end-of-race
// countdown that the session boss runs and every other device copies, the pause debounce,
// and leaving the race (normally or for a recorded time-out reason).

#include <cstdint>
#include <vector>

#include "game/core/root/ManagerRef.hpp"
#include "game/core/root/GameSystem.hpp"
#include "game/core/states/IStateManagerListener.hpp"
#include "game/core/root/ManagerConfigs.hpp"
#include "game/track/paths/RacePlacement.hpp"
#include "game/core/managers/IRaceManager.hpp"
#include "game/track/paths/LevelPath.hpp"
#include "game/core/managers/TimeoutReason.hpp"
#include "platform/engine/core/Event.hpp"
#include "platform/engine/core/Ref.hpp"

namespace SKV {
class GameRules;
class Ship;
}  // namespace SKV

namespace SKV::Managers {

class IShipManager;

class StateManager;
class INetworkManager;
class ITransitionManager;
class ILevelManager;

class IRaceManagerListener {
 public:
  virtual ~IRaceManagerListener() = default;
};

class RaceManager : public GameSystem<IRaceManagerListener>,
                    public IStateManagerListener,
                    public IRaceManager {
 public:
  using RacePlacement = SKV::RacePlacement;

  AERORIG_NESTED_ENUM(ERaceState, std::int32_t, (None, 0), (InRace, 1), (LeavingRace, 2));

  static constexpr float UNPAUSE_DELAY_TIME = 0.25f;
  static constexpr float REPAUSE_DELAY_TIME = 0.4f;
  static constexpr float EndGameDuration = 30.0f;

  void Initialise(const GameManagerConfig& config) override;
  void LoadConfig(const RaceManagerConfig& config);
  // The end countdown, then the race distances.
  void Update() override;
  void Shutdown() override;
  void OnStateChanged(EnumValue oldState, EnumValue newState) override;

  void ResetRubberbanding();
  void BeginGameEndCountdown() override;
  void SyncGameTimeUpdate();
  void FinishEndGameTimer();

  // The counted racers in race order, the leader first; null without a race position path.
  std::vector<RacePlacement*>* GetRacePlacements();
  // The same, with finished racers of one race time sharing the better place.
  std::vector<RacePlacement*>* GetFinalPlacement();

  void DistanceComparisonsUpdate();
  // The mean of the ascending race distances at indices placement - 2 and placement, each
  // held to the list; 0 without distances.
  float GetDistanceAhead(std::int32_t placement) const override;
  // A bot's target distance by its rubber-band type (ShipFollowPath::RubberbandType).
  float BotGetRaceDistance(std::int32_t distanceType) const override;

  // Called by the track's rules once the level has loaded.
  void SetLevelReferences(GameRules* references);
  void SetPositionPath(LevelPath* newPath) { m_racePositionPath = newPath; }

  // Refused (false) during the lock-out after the last pause or resume.
  bool PauseGame(Ship& player, bool changeState) override;
  void AwaitPause(bool isPaused);

  // Ignored in the hub and the garage.
  void LeaveGame(bool doTransition) override;
  void Timeout(Managers::TimeoutReason reason) override;
  Managers::TimeoutReason PendingTimeoutReason() const override { return TimeoutReason; }
  void PlayerReadyUp(float secondsLeft) override { OnPlayerReadyUp.Invoke(secondsLeft); }
  void SetRaceState(ERaceState newState) { _raceState = newState; }
  bool IsLeavingRace() const override { return _raceState == ERaceState::LeavingRace; }
  bool GetHasPlayedGame() const override { return HasPlayedGame; }
  void SetHasPlayedGame(bool value) override { HasPlayedGame = value; }
  void SetDoingFinalCountdown(bool value) override { DoingFinalCountdown = value; }
  Platform::Event<float>* PlayerReadyUpEvent() override { return &OnPlayerReadyUp; }
  void UpdateTutorialEndPosition();

  GameRules* Rules() const { return m_trackReferences.Get(); }
  IRaceRules* RaceRules() const override;
  const nlohmann::json* TrackRulesConfig() const override { return m_trackReferences ? &m_trackRulesConfig : nullptr; }
  void EnableTrackDirectionalLight() override;
  LevelPath* RacePositionPath() const override { return m_racePositionPath.Get(); }
  float GetDistanceScalar() const noexcept override { return DistanceScalar; }
  float LeaderPlaceDistance() const override { return FirstPlaceDistance; }
  float AveragePlaceDistance() const override { return AvgPlaceDistance; }
  std::int32_t RacePlacementCount() const override {
    return static_cast<std::int32_t>(RacePlacements.size());
  }
  float FirstPlayerDist() const noexcept { return _firstPlayerDistance; }
  float LastPlayerDist() const noexcept { return _lastPlayerDistance; }
  float AvgPlayerDist() const noexcept { return _averagePlayerDistance; }
  ERaceState RaceState() const noexcept { return _raceState; }
  float EndGameTimer() const noexcept { return _endGameTimer; }
  void SetEndGameTimer(float seconds) noexcept { _endGameTimer = seconds; }
  bool CanPause() const noexcept { return _canPause; }
  bool FinishedEndGameTimer() const noexcept override { return _finishedEndGameTimer; }
  // Ascending, this frame's.
  const std::vector<float>& PlayerDistances() const noexcept { return _playerDistances; }

  bool EndingGame = false;
  bool HasPlayedGame = false;
  bool DoingFinalCountdown = false;
  std::vector<RacePlacement*> RacePlacements;
  // Seconds left until the start, when the start countdown is announced.
  Platform::Event<float> OnPlayerReadyUp;
  // Why the last race was left involuntarily; the hub shows it and puts it back to None.
  Managers::TimeoutReason TimeoutReason = Managers::TimeoutReason::None;

  // The rubber-band distance scale; the configuration's once loaded.
  float DistanceScalar = 25.0f;
  float FirstPlaceDistance = 0.0f;
  float LastPlaceDistance = 0.0f;
  float AvgPlaceDistance = 0.0f;

  Platform::Ref<GameRules> m_trackReferences;
  nlohmann::json m_trackRulesConfig;  // what the track's rules were given
  Platform::Ref<LevelPath> m_racePositionPath;

 private:
  bool IsNetworked() const;
  bool InAnyState(std::initializer_list<EnumValue> states) const;
  void CountPlacement(RacePlacement& placement, const RacePlacement::Standing& standing);

  RaceManagerConfig _config;
  ManagerRef<IShipManager> _shipManager;
  ManagerRef<INetworkManager> _networkManager;
  // Beside RacePlacements while they are counted, in the same order.
  std::vector<RacePlacement::Standing> _standings;
  ManagerRef<StateManager> _stateManager;
  ManagerRef<ITransitionManager> _transitionManager;
  ManagerRef<ILevelManager> _levelManager;

  bool _finishedEndGameTimer = false;
  bool _raceOver = false;
  bool _canPause = true;
  float _pauseLockTimer = 0.0f;
  std::vector<float> _playerDistances;
  float _firstPlayerDistance = 0.0f;
  float _lastPlayerDistance = 0.0f;
  float _averagePlayerDistance = 0.0f;
  float _endGameTimer = 0.0f;
  ERaceState _raceState = ERaceState::None;
};

}  // namespace SKV::Managers
