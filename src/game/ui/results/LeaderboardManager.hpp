#pragma once
// The result table of the race that runs or has just ended: one entry per racer who took part,
// ranked finished (by time), still racing (by distance), never started, then did not finish
// (by distance), with places that tied racers share (1, 1, 3). Racers who left mid-race keep
// the entry made when they left.
//
// GetEntries is a view of the live list: holders see later rebuilds, refreshes and re-orders.
// Callers follow CreateEntries or UpdateEntries with SortEntries before they read it.

#include <memory>
#include <span>
#include <vector>

#include "game/core/root/GameSystem.hpp"
#include "game/core/root/ManagerConfigs.hpp"
#include "game/ui/IRaceLeaderboard.hpp"
#include "game/ui/LeaderboardEntry.hpp"

namespace SKV::Managers {

class ILeaderboardManager {
 public:
  virtual ~ILeaderboardManager() = default;
};

class LeaderboardManager final : public GameSystem<ILeaderboardManager>, public IRaceLeaderboard {
 public:
  static constexpr const char* kClassName = "SKV.Managers.LeaderboardManager";
  using Entries = std::vector<std::shared_ptr<LeaderboardEntry>>;

  void Initialise(const GameManagerConfig& config) override;

  void CreateEntries();
  std::shared_ptr<LeaderboardEntry> CreateEntry(NetworkedShip& ship) override;
  void UpdateEntries();
  void SortEntries();
  const Entries& GetEntries() const noexcept { return m_entries; }

  // Whether two neighbouring entries share a place.
  static bool EntriesAreEqual(const LeaderboardEntry& a, const LeaderboardEntry& b);
  // Negative when `a` ranks above `b`, positive below, 0 when neither (a null `b` ranks below).
  static int CompareTo(const LeaderboardEntry& a, const LeaderboardEntry* b);
  // Refreshes the entry from its racer; a racer gone (or who left) turns DNF unless finished.
  static void UpdateData(LeaderboardEntry& entry);
  // Orders the entries and numbers their places.
  static void Sort(Entries& entries);

 private:
  LeaderboardManagerConfig m_config;
  Entries m_entries;
};

}  // namespace SKV::Managers
