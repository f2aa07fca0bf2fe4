// Networked races between simulated devices, from the play button to the results: one boss
// at a time, every bot owned by exactly one device, the same placement on every device, and a
// boss whose device drops out handing the session and its bots to the others.

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "CommandLine.hpp"
#include "road/DevicesRace.hpp"

namespace {

using Aerorig::DevicesRaceOptions;
using Aerorig::DevicesRaceResult;
using Aerorig::RunDevicesRace;

DevicesRaceOptions ShortRace(int devices, int bots) {
  DevicesRaceOptions options;
  options.devices = devices;
  options.bots = bots;
  options.laps = 1;
  options.seed = 7;
  return options;
}

void ExpectOnePlacementOnEveryDevice(const DevicesRaceResult& result, std::size_t devices, std::size_t racers) {
  ASSERT_EQ(result.placements.size(), devices);
  const std::vector<std::string>& first = result.placements.begin()->second;
  EXPECT_EQ(first.size(), racers);
  EXPECT_EQ(std::set<std::string>(first.begin(), first.end()).size(), first.size()) << "every racer placed once";
  for (const auto& [device, names] : result.placements) EXPECT_EQ(names, first) << device;
}

class DevicesRaceTest : public ::testing::TestWithParam<int> {};

TEST_P(DevicesRaceTest, OneBossEveryBotOwnedOnceAndTheSamePlacementEverywhere) {
  const int devices = GetParam();
  const DevicesRaceResult result = RunDevicesRace(ShortRace(devices, 2), nullptr);
  ASSERT_TRUE(result.raced) << result.failure;
  EXPECT_EQ(result.mostBossesAtOnce, 1);
  EXPECT_EQ(result.framesWithoutBoss, 0);
  EXPECT_EQ(result.botsSeen, 2) << "the boss filled the free seats";
  EXPECT_EQ(result.framesWithABotNotOwnedOnce, 0);
  ExpectOnePlacementOnEveryDevice(result, static_cast<std::size_t>(devices), static_cast<std::size_t>(devices + 2));
  // Every device played its game's sound from the menu to the results (the music runs all
  // along; without the boot scene's audio only the ships' own loops did, in the race) and
  // pulsed its player's hand.
  ASSERT_EQ(result.outputs.size(), static_cast<std::size_t>(devices));
  for (const auto& [device, output] : result.outputs) {
    EXPECT_GT(output.soundSeconds, 0.95 * result.simulatedSeconds) << device;
    EXPECT_GT(output.hapticPulses, 0) << device;
  }
}

INSTANTIATE_TEST_SUITE_P(Devices, DevicesRaceTest, ::testing::Values(2, 3));

TEST(DevicesRaceDrop, ADroppedBossIsReplacedItsBotsAreClaimedAndTheRaceEndsOnTheOthers) {
  DevicesRaceOptions options = ShortRace(3, 2);
  options.dropBossAt = 3.0f;
  const DevicesRaceResult result = RunDevicesRace(options, nullptr);
  ASSERT_TRUE(result.raced) << result.failure;
  ASSERT_FALSE(result.droppedBoss.empty());
  EXPECT_FALSE(result.newBoss.empty());
  EXPECT_NE(result.newBoss, result.droppedBoss);
  EXPECT_EQ(result.mostBossesAtOnce, 1);
  EXPECT_EQ(result.framesWithoutBoss, 0);
  EXPECT_EQ(result.botsSeen, 3) << "the two seat fillers and the racer of the player who left";
  EXPECT_EQ(result.botsHandedOver, 3) << "each racer the boss owned found one new owner";
  EXPECT_EQ(result.framesWithABotNotOwnedOnce, 0);
  EXPECT_EQ(result.placements.count(result.droppedBoss), 0u);
  ASSERT_EQ(result.placements.size(), 2u);
  const auto& first = result.placements.begin()->second;
  for (const auto& [device, names] : result.placements) EXPECT_EQ(names, first) << device;
}

// At 80% loss each way the owner of the bots (the boss) still gets a state through many times
// a second; its link then goes quiet for two seconds, the others claim its bots, and over the
// lossy link the devices hear of the hand-over at different times: each one settles on a
// single owner, and the race still ends the same everywhere.
TEST(DevicesRaceLoss, AtEightyPercentLossEveryHandOverSettlesOnOneOwner) {
  DevicesRaceOptions options;
  options.devices = 3;
  options.bots = 3;
  options.seed = 3;
  options.loss = 0.8f;
  options.quietBossAt = 8.0f;
  const DevicesRaceResult result = RunDevicesRace(options, nullptr);
  ASSERT_TRUE(result.raced) << result.failure;
  EXPECT_GT(result.botHandOvers, 0) << "the quiet link made bots change hands mid-race";
  EXPECT_EQ(result.framesWithABotNotOwnedOnce, 0);
  EXPECT_EQ(result.mostBossesAtOnce, 1);
  EXPECT_EQ(result.framesWithoutBoss, 0);
  ExpectOnePlacementOnEveryDevice(result, 3, 6);
}

TEST(DevicesRaceReplay, TheSameSeedReplaysTheSameRace) {
  DevicesRaceOptions options = ShortRace(2, 1);
  const DevicesRaceResult a = RunDevicesRace(options, nullptr);
  const DevicesRaceResult b = RunDevicesRace(options, nullptr);
  ASSERT_TRUE(a.raced && b.raced) << a.failure << b.failure;
  EXPECT_EQ(a.placements, b.placements);
}

}  // namespace

namespace {

TEST(DevicesRaceCommand, OptionsOutOfRangeAreRefusedBeforeAnythingRuns) {
  const std::vector<std::vector<std::string>> cases = {
      {"--devices", "1"},          {"--devices", "5"},
      {"--devices", "two"},        {"--devices", "2", "--track", "moon"},
      {"--devices", "4", "--bots", "9"},  // thirteen seats
      {"--devices", "2", "--drop-boss-at", "-1"},
      {"--devices", "2", "--drop-boss-at", "soon"},
      {"--devices", "2", "--laps"},
      {"--devices", "2", "--wings", "3"},
  };
  for (const auto& args : cases) {
    std::vector<std::string> line = {"race"};
    line.insert(line.end(), args.begin(), args.end());
    std::ostringstream out, err;
    EXPECT_EQ(Aerorig::ParseCommandLine(line, out, err).exitCode, 2) << args.back();
  }
}

}  // namespace
