// The game's main road end to end on simulated devices: offline and networked, the second
// race of a session on a new track, every device agreeing on every race, the same output for
// the same seed, and the faults a road meets (a device lost in the lobby, matchmaking that
// finds nobody, a player who quits mid-race).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "MainRoad.hpp"

namespace {

using Aerorig::MainRoadOptions;
using Aerorig::MainRoadResult;
using Aerorig::RunMainRoad;

bool Went(const MainRoadResult& result, const std::string& device, const std::vector<std::string>& states) {
  const auto found = result.flow.find(device);
  if (found == result.flow.end()) return false;
  std::size_t at = 0;
  for (const std::string& state : found->second)
    if (at < states.size() && state == states[at]) ++at;
  return at == states.size();
}

// Every device that finished a race saw the same placement for it.
void ExpectAgreement(const MainRoadResult& result, std::size_t races) {
  for (std::size_t race = 0; race < races; ++race) {
    std::set<std::vector<std::string>> placements;
    std::set<std::string> tracks;
    for (const auto& [device, seen] : result.races)
      if (race < seen.size()) {
        placements.insert(seen[race].placement);
        tracks.insert(seen[race].track);
      }
    EXPECT_EQ(placements.size(), 1u) << "race " << race + 1;
    EXPECT_EQ(tracks.size(), 1u) << "race " << race + 1;
  }
}

std::string Captured(const MainRoadOptions& options) {
  std::FILE* file = std::tmpfile();
  RunMainRoad(options, file);
  std::string text;
  std::rewind(file);
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, n);
  std::fclose(file);
  return text;
}

TEST(MainRoad, OfflineTwoRacesThroughTheHubAndAQuit) {
  MainRoadOptions options;
  options.offline = true;
  options.laps = 1;
  const MainRoadResult result = RunMainRoad(options, nullptr);
  ASSERT_EQ(result.failure, "");
  ASSERT_EQ(result.races.at("phone-1").size(), 2u);
  for (const auto& race : result.races.at("phone-1")) EXPECT_EQ(race.placement.size(), 6u);
  EXPECT_TRUE(Went(result, "phone-1",
                   {"Hub", "NotStarted", "Play", "LevelComplete", "NotStarted", "Play", "LevelComplete", "Hub"}));
  for (const auto& race : result.races.at("phone-1")) EXPECT_NE(std::find(race.placement.begin(), race.placement.end(), "You"), race.placement.end());
  EXPECT_EQ(result.quitCleanly, std::vector<std::string>{"phone-1"});
}

TEST(MainRoad, ThreeDevicesRaceTwiceOnDifferentTracksAndAgree) {
  MainRoadOptions options;
  options.devices = 3;
  options.laps = 1;
  const MainRoadResult result = RunMainRoad(options, nullptr);
  ASSERT_EQ(result.failure, "");
  for (const char* device : {"phone-1", "phone-2", "phone-3"}) {
    ASSERT_EQ(result.races.at(device).size(), 2u) << device;
    EXPECT_TRUE(Went(result, device,
                     {"Hub", "MatchMaking", "NotStarted", "Ready", "Play", "LevelComplete", "NotStarted", "Ready",
                      "Play", "LevelComplete", "Hub"}))
        << device;
  }
  ExpectAgreement(result, 2);
  const auto& races = result.races.at("phone-1");
  EXPECT_NE(races[0].track, races[1].track) << "the session's next race is on a new track";
  EXPECT_EQ(races[0].placement.size(), 6u) << "bots fill the seats";
  EXPECT_EQ(result.quitCleanly.size(), 3u);
}

TEST(MainRoad, TheSameSeedGivesTheSameRoad) {
  MainRoadOptions options;
  options.races = 1;
  options.laps = 1;
  const std::string first = Captured(options);
  EXPECT_NE(first.find("results of race 1"), std::string::npos) << first;
  EXPECT_EQ(Captured(options), first);
}

TEST(MainRoad, ADeviceLostInTheLobbyLeavesTheOthersToRace) {
  MainRoadOptions options;
  options.devices = 3;
  options.races = 1;
  options.laps = 1;
  options.dropDeviceInLobby = 1;
  const MainRoadResult result = RunMainRoad(options, nullptr);
  ASSERT_EQ(result.failure, "");
  EXPECT_EQ(result.races.count("phone-2"), 0u);
  ASSERT_EQ(result.races.at("phone-1").size(), 1u);
  ASSERT_EQ(result.races.at("phone-3").size(), 1u);
  ExpectAgreement(result, 1);
}

TEST(MainRoad, MatchmakingThatFindsNobodyReturnsToTheHubWithTheTimeOutPopup) {
  MainRoadOptions options;
  options.nobodyToMatch = true;
  const MainRoadResult result = RunMainRoad(options, nullptr);
  ASSERT_EQ(result.failure, "");
  EXPECT_TRUE(Went(result, "phone-1", {"Hub", "MatchMaking", "Hub"}));
  EXPECT_EQ(result.timeoutPopups, std::vector<std::string>{"phone-1"});
  EXPECT_TRUE(result.races.empty());
}

TEST(MainRoad, APlayerWhoQuitsMidRaceGoesBackToTheHubAndTheOthersFinish) {
  MainRoadOptions options;
  options.devices = 2;
  options.races = 1;
  options.laps = 2;
  options.quitMidRace = 0;
  const MainRoadResult result = RunMainRoad(options, nullptr);
  ASSERT_EQ(result.failure, "");
  EXPECT_TRUE(Went(result, "phone-1", {"Play", "Hub"}));
  EXPECT_EQ(result.races.count("phone-1"), 0u);
  ASSERT_EQ(result.races.at("phone-2").size(), 1u);
  EXPECT_EQ(result.quitCleanly.size(), 2u);
}

}  // namespace
