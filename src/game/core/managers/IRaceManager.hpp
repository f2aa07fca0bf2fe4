#pragma once
// What the networked race and the race states ask of the race manager.

#include <cstdint>

#include <nlohmann/json.hpp>

#include "game/core/managers/IRaceRules.hpp"
#include "game/core/managers/TimeoutReason.hpp"
#include "platform/engine/core/Event.hpp"
#include "game/core/root/EManagers.hpp"

namespace SKV {
class LevelPath;
class Ship;
}  // namespace SKV

namespace SKV::Managers {

class IRaceManager {
 public:
  static constexpr EManagers kManagerSlot = EManagers::RaceManager;
  virtual ~IRaceManager() = default;
  // Leaves the race involuntarily; the hub shows why.
  virtual void Timeout(TimeoutReason reason) {}
  // Why the last race was left involuntarily, until the hub has shown it.
  virtual TimeoutReason PendingTimeoutReason() const { return TimeoutReason::None; }
  // Leaves the race on purpose, behind the transition when asked.
  virtual void LeaveGame(bool doTransition) {}
  // The rules configuration the track's rules were given, or null before a track reported in.
  virtual const nlohmann::json* TrackRulesConfig() const { return nullptr; }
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
  // Switches the track's directional light back on (the set-up switches it off).
  virtual void EnableTrackDirectionalLight() {}
  // The ready-up event itself, for the lobby to listen to; null without a race.
  virtual Platform::Event<float>* PlayerReadyUpEvent() { return nullptr; }

  // --- what the race asks ---
  // The track's rules, null until the track's rules object has reported in.
  virtual IRaceRules* RaceRules() const { return nullptr; }
  // The path the racers' placements run along; null before the track has set it.
  virtual LevelPath* RacePositionPath() const { return nullptr; }
  // The field's race distances this frame: the leader's, the mean, and the rubber-band
  // distance scale that the catch-up divides by.
  virtual float LeaderPlaceDistance() const { return 0.0f; }
  virtual float AveragePlaceDistance() const { return 0.0f; }
  virtual float GetDistanceScalar() const { return 0.0f; }
  virtual std::int32_t RacePlacementCount() const { return 0; }
  // The mean of the race distances around a place; 0 without distances.
  virtual float GetDistanceAhead(std::int32_t placement) const { return 0.0f; }
  // A bot's target distance by its rubber-band type.
  virtual float BotGetRaceDistance(std::int32_t distanceType) const { return 0.0f; }
  // Refused (false) during the lock-out after the last pause or resume.
  virtual bool PauseGame(Ship& player, bool changeState) { return false; }
};

}  // namespace SKV::Managers
