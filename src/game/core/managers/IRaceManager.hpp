#pragma once
// What the networked race and the race states ask of the race manager.

#include "game/core/managers/TimeoutReason.hpp"
#include "platform/engine/core/Event.hpp"
#include "game/core/root/EManagers.hpp"

namespace SKV::Managers {

class IRaceManager {
 public:
  static constexpr EManagers kManagerSlot = EManagers::RaceManager;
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

  // --- what the race states ask ---
  // The race is being left: its states stop their own countdowns.
  virtual bool IsLeavingRace() const { return false; }
  // The race's end countdown ran out.
  virtual bool FinishedEndGameTimer() const { return false; }
  virtual bool GetHasPlayedGame() const { return false; }
  virtual void SetHasPlayedGame(bool value) {}
  virtual void SetDoingFinalCountdown(bool value) {}
  // The ready-up event itself, for the lobby to listen to; null without a race.
  virtual Platform::Event<float>* PlayerReadyUpEvent() { return nullptr; }
};

}  // namespace SKV::Managers
