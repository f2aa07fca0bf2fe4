#pragma once
// What the networked race asks of the race manager.

#include "game/track/TimeoutReason.hpp"

namespace SKV::Managers {

class IRaceManager {
 public:
  virtual ~IRaceManager() = default;
  // Leaves the race involuntarily; the hub shows why.
  virtual void Timeout(TimeoutReason reason) {}
  // Leaves the race on purpose, behind the transition when asked.
  virtual void LeaveGame(bool doTransition) {}
  // The race's end countdown, and its seconds left.
  virtual void BeginGameEndCountdown() {}
  virtual void SetEndGameTimer(float seconds) {}
  // The start countdown reached this device with `secondsLeft` to go: the ready-up event.
  virtual void PlayerReadyUp(float secondsLeft) {}
};

}  // namespace SKV::Managers
