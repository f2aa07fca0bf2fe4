#pragma once
// The race manager as the race simulation sees it so far: the race's distances (the scale
// every catch-up rule spreads its effect over, the leader's and the average race distance),
// the racers' placements, the bots' reference distances, the track's rules and the pause.
// The race flow builds the rest of it on this class.

#include <cstdint>
#include <memory>
#include <vector>

#include "game/core/GameSystem.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/track/IRaceManager.hpp"
#include "platform/engine/Ref.hpp"

namespace SKV {
class GameRules;
class LevelPath;
class Ship;
}  // namespace SKV

namespace SKV::Managers {

class IRaceManagerListener {
 public:
  virtual ~IRaceManagerListener() = default;
};

class RaceManager : public GameSystem<IRaceManagerListener>, public IRaceManager {
 public:
  using RacePlacement = NetworkedShip::RacePlacement;

  void Initialise(const GameManagerConfig& config) override;
  // Keeps the leader's, the average and the last place's distances up to date from the
  // placements (left as they are while there are none).
  void Update() override;

  // Track units over which every catch-up rule spreads its effect.
  float DistanceScalar = 25.0f;
  float AvgPlaceDistance = 0.0f;
  float FirstPlaceDistance = 0.0f;
  float LastPlaceDistance = 0.0f;

  // The racers' placements in place order (the leader first); the count is the number of
  // racers. Not owned.
  std::vector<RacePlacement*> RacePlacements;

  // A bot's reference distance by its rubber-banding type: 1 is first + (average - first)
  // x 0.5; 2 the average; 3 last + (average - last) x 0.75; 4 the last place; any other
  // the leader's.
  float BotGetRaceDistance(std::int32_t distanceType) const;
  // The mean of the race distances of the places just ahead of and just behind the place
  // (list indices place - 2 and place, clamped to the list); 0 without placements.
  float GetDistanceAhead(std::int32_t placement) const;

  // The level's race position path, or null.
  std::shared_ptr<const LevelPath> RacePositionPath;

  // The track's rules object, or null.
  GameRules* Rules() const { return m_trackReferences.Get(); }
  Platform::Ref<GameRules> m_trackReferences;

  // While pausing is allowed: resumes a paused ship, or pauses one that has not finished;
  // returns whether pausing is allowed. (Going back to the race state on a resume is the
  // race flow's.)
  bool PauseGame(Ship& ship, bool changeState);
  bool PausingAllowed = true;

  // Written by the Ready state while the start countdown runs; the player's racer
  // publishes it.
  bool DoingFinalCountdown = false;
  // Starts the end-of-race countdown. Counted here until the end countdown lands.
  void BeginGameEndCountdown() { ++endCountdownRequests; }
  int endCountdownRequests = 0;

 private:
  void RefreshDistances();
};

}  // namespace SKV::Managers
