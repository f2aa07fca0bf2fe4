#pragma once
// The results of a race: an 11-second countdown (the session boss's, copied by the other
// devices) that runs while every racer is on the results, in the lobby or watching; then the
// next race in the session, or, offline, the race set-up again. A race still running when the
// results come is watched after 2 s.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/core/states/race/GameplaySubState.hpp"
#include "platform/engine/core/Event.hpp"
#include "quillarc/seasonpass/ISeasonPassSystemV2.hpp"

namespace SKV {
class INetworkedShip;
}

namespace SKV::States {

class LevelCompleteState : public GameplaySubState<ENone>,
                           public Quillarc::Framework::Systems::SeasonPass::ISeasonPassSystemListener {
 public:
  static constexpr float _countdownMaxTime = 11.0f;
  static constexpr float _endVoteMaxTime = 2.0f;
  static constexpr float _minTimeToReturnToMenu = 3.0f;
  static constexpr float _spectatorMaxWaitTime = 2.0f;
  static constexpr float GainSeasonPassXpDelay = 1.0f;
  // The layer the racers' ships are drawn on, out of the main camera's view on the podium.
  static constexpr const char* kPlayerLayer = "Player";

  static constexpr const char* EarnXPGameEvents[] = {"race_complete_1st", "race_complete_2nd", "race_complete_3rd",
                                                     "race_complete_4th", "race_complete_5th", "race_complete_6th"};
  static constexpr const char* DNFGameEvent = "dnf";
  static constexpr const char* FirstRaceCompleteEvent = "first_race_complete";

  // The season-pass game event a race earns: "dnf" without a finish; the first completed race
  // of a player with no season-pass level earns its own; otherwise the place's event, none
  // for a place outside 1 to 6. `seasonPassLevel` is 0 without a pass.
  static std::optional<std::string> SeasonPassGameEvent(bool didNotFinish, std::int32_t completedRaces,
                                                        std::int32_t seasonPassLevel, std::int32_t place);

  // Listens to the season pass of the services root when there is one.
  explicit LevelCompleteState(StateMachine<EGameplayState>& parentStateMachine);
  ~LevelCompleteState() override;

  void Initialise(GameplayState& state, const GameplayConfig& config) override {
    GameplaySubState::Initialise(state, config);
    _config = config.LevelCompleteConfig;
  }

  void Enter(EnumValue previousState) override;
  void Update() override;
  void Exit(EnumValue nextState) override;

  // A season-pass level gained while the results show may make the player leave for the
  // menus to claim its reward.
  void OnLevelUnlocked(bool success,
                       const Quillarc::Framework::Systems::SeasonPass::SeasonPassLevelUnlockedResponse& response) override;

  // A track vote is still open.
  bool CanVote() const noexcept { return _countdownTime > _endVoteMaxTime; }
  float CountdownTime() const noexcept { return _countdownTime; }
  // The player pressed keep-racing on the results.
  void KeepRacing() noexcept { _userChoseKeepRacing = true; }
  // The track the results' vote chose (a level id): the session restarts on it instead of on
  // the next track that fits. Forgotten on every entry.
  void SetVotedLevel(std::int32_t levelId) noexcept { _votedLevelId = levelId; }

  // The whole seconds left, every frame.
  Platform::Event<int> OnCountdownTimeChanged;
  // The player is now to leave for the menus after the results; the results screen says so.
  Platform::Event<> OnLeaveAfterResultsSet;

 protected:
  LevelCompleteConfig _config;
  bool _isChangingState = false;
  bool _userChoseKeepRacing = false;
  float _countdownTime = _countdownMaxTime;
  float _spectatorCountdown = 0.0f;
  bool _switchToSpectatorState = false;
  // The results came from watching that gave up on racers owned elsewhere (their owners'
  // grace ran out): such a racer that still says it races brings nobody back to watching and
  // holds no countdown.
  bool _ownersGraceSpent = false;
  std::int32_t _votedLevelId = -1;
  // The report waiting out its delay, in real seconds.
  std::optional<std::string> _pendingXpEvent;
  float _xpDelayLeft = 0.0f;
  std::weak_ptr<Quillarc::Framework::Systems::SeasonPass::ISeasonPassSystemV2> _seasonPassSystem;

 private:
  bool SpectatingCheck();
  // A racer still races that this device waits for: any, or after the owners' grace only
  // this device's own.
  bool RacerToWaitFor() const;
  bool OnlyOverdueRacersHoldOut() const;
  void CountdownUpdate();
  void RestartGame();
  void ReportToSeasonPass();
  // The party cannot fit into this session for the next race: the members to take along.
  bool CanStartNewRaceGameIsFull(std::vector<INetworkedShip*>& partyShips) const;
  bool CanLeaveRaceJoinLeader() const;
  void SendPendingXp();
  bool ShouldLeaveAfterLevelCompleteDueToRewards(bool requireNetworkConnection) const;
  void RequestBotTags() const;
  void SetUpPodium();
  void TakeDownPodium();
};

}  // namespace SKV::States
