#pragma once
// Stands in for the race leaderboard until the interface framework lands: makes each entry
// from the racer as the leaderboard does and keeps every entry it made. Register it under
// the leaderboard manager's class name to have the game root create it.

#include <memory>
#include <vector>

#include "game/core/root/GameSystem.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/ui/IRaceLeaderboard.hpp"

namespace SKV::Managers {

class IRecordingLeaderboardListener {
 public:
  virtual ~IRecordingLeaderboardListener() = default;
};

class RecordingLeaderboard final : public GameSystem<IRecordingLeaderboardListener>, public IRaceLeaderboard {
 public:
  static constexpr const char* kClassName = "LeaderboardManager";

  std::shared_ptr<LeaderboardEntry> CreateEntry(NetworkedShip& ship) override {
    auto entry = std::make_shared<LeaderboardEntry>();
    entry->ShipReference = &ship;
    entry->FinishedRace = ship.LevelIsFinished;
    entry->StartedRace = ship.LevelStarted;
    entry->RaceTime = ship.GameTime;
    entry->RaceDistance = ship.placement.RaceDistance();
    entry->DNF = ship.DNF();
    entry->SetRacePlacement(ship.placement.Place());
    entry->Character = ship.chosenCharacter;
    entry->Model = ship.chosenModel;
    entry->Name = ship.MyName;
    entry->AvatarId = ship.QlarcAvatarID;
    entry->IsBot = ship.IsBot;
    entry->TessarineID = ship.UserID;
    entry->BackendID = ship.BackendID;
    made.push_back(entry);
    return entry;
  }

  std::vector<std::shared_ptr<LeaderboardEntry>> made;
};

}  // namespace SKV::Managers
