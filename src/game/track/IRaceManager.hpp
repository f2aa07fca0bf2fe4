#pragma once
// What the networked race and the race states ask of the race manager.

#include "game/track/TimeoutReason.hpp"
#include "platform/engine/Event.hpp"

namespace SKV::Managers {

class IRaceManager {
 public:
  virtual ~IRaceManager() = default;
  // Leaves the race involuntarily; the hub shows why.
  virtual void Timeout(TimeoutReason reason) {}

  // --- what the race states ask ---
  virtual void BeginGameEndCountdown() {}
  virtual void LeaveGame(bool doTransition) {}
  // The race is being left: its states stop their own countdowns.
  virtual bool IsLeavingRace() const { return false; }
  virtual bool GetHasPlayedGame() const { return false; }
  virtual void SetHasPlayedGame(bool value) {}
  virtual void SetDoingFinalCountdown(bool value) {}
  // Seconds left until the start, when the start countdown is announced; null without a race.
  virtual Platform::Event<float>* PlayerReadyUp() { return nullptr; }
};

}  // namespace SKV::Managers
