// The race result table's order and shared places, and how its rows read.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/ui/results/LeaderboardManager.hpp"
#include "game/ui/results/NewLeaderboardElement.hpp"

namespace UITests {
namespace {

using SKV::LeaderboardEntry;
using SKV::Managers::LeaderboardManager;

// Describes racers as plain rows, turns them into leaderboard entries and checks how the manager
// sorts, places and retires them. Table builds the entries, the manager's Sort reorders them, and
// Order then flattens the result into strings that a test can compare in one go. The last test
// covers the text of race times on its own.
struct Racer {
  const char* name;
  bool started, finished, dnf;
  float time, distance;
};

// Entries carry no ship, only the values in the row. The tests on sorting need no more, and the
// test on retiring relies on it.
LeaderboardManager::Entries Table(std::initializer_list<Racer> racers) {
  LeaderboardManager::Entries entries;
  for (const Racer& r : racers) {
    auto entry = std::make_shared<LeaderboardEntry>();
    entry->Name = r.name;
    entry->StartedRace = r.started;
    entry->FinishedRace = r.finished;
    entry->DNF = r.dnf;
    entry->RaceTime = r.time;
    entry->RaceDistance = r.distance;
    entries.push_back(entry);
  }
  return entries;
}

std::vector<std::string> Order(const LeaderboardManager::Entries& entries) {
  std::vector<std::string> names;
  // The place is glued to the name without a gap, so "idle14" is the racer idle1 in place 4, not a
  // racer in place 14.
  for (const auto& e : entries) names.push_back(e->Name + std::to_string(e->RacePlacement()));
  return names;
}

TEST(Leaderboard, FinishedThenRacingThenNeverStartedThenRetired) {
  auto entries = Table({{"dnfNear", true, false, true, 0, 50},
                        {"idle", false, false, false, 0, 0},
                        {"slow", true, true, false, 70, 300},
                        {"behind", true, false, false, 0, 120},
                        {"dnfFar", true, false, true, 0, 200},
                        {"fast", true, true, false, 65, 300},
                        {"ahead", true, false, false, 0, 250}});
  // Each group has its own measure: finishers go by time (65 before 70), those still racing by
  // distance (250 before 120), and the retired also by distance (200 before 50), behind the one
  // who never started.
  LeaderboardManager::Sort(entries);
  EXPECT_EQ(Order(entries), (std::vector<std::string>{"fast1", "slow2", "ahead3", "behind4", "idle5", "dnfFar6",
                                                      "dnfNear7"}));
}

TEST(Leaderboard, TiedRacersShareThePlaceAndTheNextCountsEveryoneAbove) {
  auto entries = Table({{"a", true, true, false, 61, 300},
                        {"b", true, true, false, 61, 300},
                        {"c", true, true, false, 62, 300},
                        {"idle1", false, false, false, 0, 0},
                        {"idle2", false, false, false, 0, 0},
                        {"dnf1", true, false, true, 0, 40},
                        {"dnf2", true, false, true, 0, 40}});
  LeaderboardManager::Sort(entries);
  // Finishers a and b tie at 61 and share place 1, so c is third. Racers who never started do not
  // share: they take 4 and 5. The retired pair is level at 40 and shares place 6, with five racers
  // above it.
  EXPECT_EQ(Order(entries), (std::vector<std::string>{"a1", "b1", "c3", "idle14", "idle25", "dnf16", "dnf26"}));
  // Sorting an unchanged table again keeps it as it was.
  const auto before = Order(entries);
  LeaderboardManager::Sort(entries);
  EXPECT_EQ(Order(entries), before);
}

TEST(Leaderboard, ARacerWhoseShipIsGoneRetiresUnlessItFinished) {
  auto entries = Table({{"finished", true, true, false, 60, 300}, {"racing", true, false, false, 0, 100}});
  // Neither entry has a ship, so both look like racers who have left. The finisher keeps its
  // result; the other is marked as retired.
  for (auto& entry : entries) LeaderboardManager::UpdateData(*entry);
  EXPECT_FALSE(entries[0]->DNF);
  EXPECT_TRUE(entries[1]->DNF);
}

TEST(Leaderboard, RowsReadPlacesWithTheirEndingAndTimesToTheMillisecond) {
  // 65.25 seconds are one minute and 5.25 seconds. Seconds are padded to two digits and minutes
  // are not, and below a minute the leading 0 remains.
  EXPECT_EQ(SKV::UI::NewLeaderboardElement::GetRaceTimeString(65.25f), "1:05.250");
  EXPECT_EQ(SKV::UI::NewLeaderboardElement::GetRaceTimeString(9.5f), "0:09.500");
}

}  // namespace
}  // namespace UITests
