#pragma once
// What the race asks of the race leaderboard (the leaderboard manager's slot).

#include <memory>

#include "game/track/race/LeaderboardEntry.hpp"
#include "game/core/root/EManagers.hpp"

namespace SKV::Managers {

class IRaceLeaderboard {
 public:
  static constexpr EManagers kManagerSlot = EManagers::LeaderboardManager;
  virtual ~IRaceLeaderboard() = default;
  // A new row filled from the racer; the leaderboard's own list is not touched.
  virtual std::shared_ptr<LeaderboardEntry> CreateEntry(NetworkedShip& ship) = 0;
};

}  // namespace SKV::Managers
