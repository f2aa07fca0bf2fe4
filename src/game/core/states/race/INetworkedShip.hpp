#pragma once
// What the game core reads of a racer of the networked race, and what the race states do to
// it. The answers given here are those of a racer that is not in a race.

#include <cstdint>
#include <string>

#include "game/core/states/GameFlowStates.hpp"
#include "game/core/player/CosmeticItems.hpp"

namespace SKV {

class INetworkedShip {
 public:
  virtual ~INetworkedShip() = default;
  // The racer's place in the race, 1 for the leader.
  virtual std::int32_t Place() const = 0;
  // Did not finish.
  virtual bool DNF() const = 0;
  virtual CharacterItem::CHARACTER ChosenCharacter() const = 0;
  virtual ShipItem::SHIP ChosenShip() const = 0;
  virtual TrailItem::TRAIL ChosenTrail() const = 0;

  // --- what the race states read and set ---
  virtual void SetDNF(bool value) {}
  // The game-flow state the racer is in on its own device.
  virtual EGameplayState State() const { return EGameplayState::None; }
  virtual std::string RacerName() const { return {}; }
  virtual std::int32_t RacerNetID() const { return 0; }
  // The lap the racer is on, as its placement counts it.
  virtual std::int32_t RacerLap() const { return 0; }
  virtual float RacerDistance() const { return 0.0f; }
  // The racer's finishing flag for the race states: set once when it finishes.
  virtual bool LevelFinishedFlag() const { return false; }
  virtual void SetLevelFinishedFlag(bool value) {}
  virtual bool RaceStarted() const { return false; }
  virtual bool IsBossRacer() const { return false; }
  virtual bool IsBotRacer() const { return false; }
  virtual bool SpawnedIn() const { return true; }
  virtual bool OwnsRacerState() const { return true; }
  virtual bool NetworkObjectIsValid() const { return false; }
  virtual bool CanBeSpectated() const { return false; }
  virtual bool SpectatorWhoDidntRace() const { return false; }
  virtual void SetSpectatorWhoDidntRace(bool value) {}
  // The countdown that the boss shares with the session (lobby wait, results).
  virtual float SharedWaitCountdown() const { return 0.0f; }
  virtual void SetSharedWaitCountdown(float seconds) {}
  virtual void SetMapVoteChoice(std::int32_t level) {}
  virtual void ActivateRacerObject() {}
  // The racer's name tag faces the camera that draws now.
  virtual void RefreshNametagCamera() {}

  // The ship body the racer drives.
  virtual void StartShipRace() {}
  virtual void ClearShipFinished() {}
  virtual bool ShipDrivenByBot() const { return false; }
  // The player drives again: the bot logic lets go.
  virtual void HandShipBackToPlayer() {}
  virtual void ReInitShipInput() {}
  // To its spawn point (its own position without one), with its heading.
  virtual void MoveToSpawnPoint() {}
  // Where it stands, with its heading, told to every device (which shows it there).
  virtual void MoveToOwnPlace() {}
  // A private session's boss waits for its bots before it shows itself.
  virtual bool WaitingForBotsToSpawn() const { return false; }
  virtual void SetWaitingForBotsToSpawn(bool value) {}

  // --- members of the networked race's remote calls and racer duties ---
  virtual float GetAveragePing() const { return 0.0f; }
  virtual void Spectate(bool spectate, bool hide) {}
  virtual void BeginStartCountdown(float countdown) {}
  virtual void Rpc_GameStarted() {}
  virtual void Rpc_GameRestart(bool isNewTrack, std::int32_t trackID) {}
  virtual void JoiningFromSpectate() {}
  virtual bool JoinedFullLobbyFlag() const { return false; }
  virtual void SetJoinedFullLobbyFlag(bool value) {}
  virtual bool ChangingSessionFlag() const { return false; }
  virtual void SetChangingSessionFlag(bool value) {}
  // The racer's account on the back-end; empty for a bot.
  virtual std::string BackendUserId() const { return {}; }
  // The racer is about to leave the session, or its object is being torn down.
  virtual bool AboutToLeave() const { return false; }
  // Tells the racer's device to follow its party leader to another session.
  virtual void Rpc_JoinPartyLeader() {}
  virtual bool LeaveAfterLevelCompleteFlag() const { return false; }
  virtual void SetLeaveAfterLevelCompleteFlag(bool value) {}
};

}  // namespace SKV
