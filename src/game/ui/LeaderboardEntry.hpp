#pragma once
// One racer's row of the race result table. The ship manager keeps the rows of racers who
// left mid-race, shared with the leaderboard's own list, so they still show in the results.

#include <cstdint>
#include <string>

#include "game/menus/CosmeticItems.hpp"
#include "platform/engine/core/Ref.hpp"

namespace SKV {

class NetworkedShip;

struct LeaderboardEntry {
  // Empty once the racer's ship has gone.
  Platform::Ref<NetworkedShip> ShipReference;
  float RaceTime = 0.0f;
  float RaceDistance = 0.0f;
  bool StartedRace = false;
  bool FinishedRace = false;
  bool DNF = false;
  // The racer left the session; the row no longer follows its ship.
  bool HasLeftGame = false;
  bool IsBot = false;
  bool IsSpectated = false;
  bool CanSpectate = false;
  std::string TessarineID;
  std::string BackendID;
  std::string Name;
  std::string AvatarId;
  ShipItem::SHIP Model = ShipItem::SHIP::AERORIG;
  CharacterItem::CHARACTER Character = CharacterItem::CHARACTER::PELLOW;

  // 1 = first. Assigning moves the old value into RacePlacementPrevious.
  std::int32_t RacePlacement() const noexcept { return m_racePlacement; }
  std::int32_t RacePlacementPrevious() const noexcept { return m_racePlacementPrevious; }
  void SetRacePlacement(std::int32_t place) noexcept {
    m_racePlacementPrevious = m_racePlacement;
    m_racePlacement = place;
  }

 private:
  std::int32_t m_racePlacement = 0;
  std::int32_t m_racePlacementPrevious = 0;
};

}  // namespace SKV
