#pragma once
// The presence sub-status publisher: tells friends where the local player is in the game.
// The profile manager owns one, made by the factory the party part of the game installs.

#include "game/core/managers/EFriendGameState.hpp"
#include "quillarc/social/UserPresenceStatus.hpp"

namespace SKV::Managers {

class ISubStatusHandler {
 public:
  virtual ~ISubStatusHandler() = default;

  virtual void Initialize() = 0;
  // Derives the game state from the current game-flow state.
  virtual void UpdateSubState() = 0;
  virtual void UpdateSubState(EFriendGameState state) = 0;
  // Publishes a marked change, every refresh period.
  virtual void CheckForSubStatusUpdate() = 0;
  virtual void OnApplicationPause(bool pause) = 0;
  virtual EFriendGameState CurrentGameState() const = 0;
  virtual bool PushSubStatus(Quillarc::Framework::Services::UserPresence::UserPresenceStatus status) = 0;
};

}  // namespace SKV::Managers
