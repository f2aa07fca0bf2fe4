// Races in a row with the same racers: each next race on a new track, offline and between
// three devices (whose boss drops out in the second race); the racers kept from one race to
// the next drive on into the new track. And a race longer than the laps kept by default.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "CommandLine.hpp"
#include "road/DevicesRace.hpp"
#include "race/RaceCommand.hpp"

namespace {

// Runs two or three races in a row, first offline and then between three devices, and checks that
// each has a track of its own and places the whole field. This helper and the next one serve both
// kinds of race, as the template asks of a record no more than its track. The long race is judged
// by the text it prints, and the last test stops at the command line's parser without running a
// race.
template <typename Record>
std::vector<std::string> Tracks(const std::vector<Record>& races) {
  std::vector<std::string> tracks;
  for (const Record& race : races) tracks.push_back(race.track);
  return tracks;
}

// A set drops duplicates, so oval, oval gives 1 against 2 and fails. An empty list would pass,
// which is why both callers assert the number of races first.
void ExpectDifferentTracks(const std::vector<std::string>& tracks) {
  EXPECT_EQ(std::set<std::string>(tracks.begin(), tracks.end()).size(), tracks.size())
      << "each race on a track of its own: " << ::testing::PrintToString(tracks);
}

class OfflineRaces : public ::testing::TestWithParam<int> {};

TEST_P(OfflineRaces, RaceAfterRaceOnANewTrackEachWithTheWholeField) {
  const int count = GetParam();
  Aerorig::RaceOptions options;
  options.bots = 2;
  options.laps = 1;
  options.seed = 5;
  options.races = count;
  const Aerorig::RaceResult result = Aerorig::RunOfflineRace(options, nullptr);
  ASSERT_TRUE(result.failure.empty()) << result.failure;
  ASSERT_TRUE(result.ended);
  // Has to stop the test on a mismatch, since front() below is undefined on an empty list.
  ASSERT_EQ(result.races.size(), static_cast<std::size_t>(count));
  EXPECT_EQ(result.races.front().track, "oval") << "the first race is on the chosen track";
  ExpectDifferentTracks(Tracks(result.races));
  for (const Aerorig::RaceRecord& race : result.races) {
    EXPECT_EQ(race.placement.size(), 3u) << race.track;
    // The size of 3 alone would accept a racer placed twice in another's stead; the set rules that
    // out, and the next check finds the player among the names exactly once.
    EXPECT_EQ(std::set<std::string>(race.placement.begin(), race.placement.end()).size(), 3u) << race.track;
    EXPECT_EQ(std::count(race.placement.begin(), race.placement.end(), "You"), 1) << race.track;
  }
}

// With three races the last must avoid the first track too, not just the one driven right before
// it.
INSTANTIATE_TEST_SUITE_P(Races, OfflineRaces, ::testing::Values(2, 3));

class DevicesRaces : public ::testing::TestWithParam<int> {};

TEST_P(DevicesRaces, RaceAfterRaceOnANewTrackWithTheBossDroppedInTheSecond) {
  const int count = GetParam();
  Aerorig::DevicesRaceOptions options;
  options.devices = 3;
  options.bots = 2;
  options.laps = 1;
  options.seed = 7;
  options.races = count;
  options.dropBossAt = 3.0f;
  const Aerorig::DevicesRaceResult result = Aerorig::RunDevicesRace(options, nullptr);
  ASSERT_TRUE(result.raced) << result.failure;
  ASSERT_EQ(result.races.size(), static_cast<std::size_t>(count));
  ExpectDifferentTracks(Tracks(result.races));
  // The name is looked up in every race's placements below, where an empty one would tell nothing
  // about the boss.
  ASSERT_FALSE(result.droppedBoss.empty()) << "dropped in the second race";
  EXPECT_FALSE(result.newBoss.empty());
  EXPECT_EQ(result.mostBossesAtOnce, 1);
  EXPECT_EQ(result.framesWithoutBoss, 0);
  EXPECT_EQ(result.framesWithABotNotOwnedOnce, 0);
  // Two bots from the options plus one racer whose player left make 3.
  EXPECT_EQ(result.botsHandedOver, 3) << "the two seat fillers and the racer of the player who left";
  for (std::size_t i = 0; i < result.races.size(); ++i) {
    const auto& placements = result.races[i].placements;
    // The first race on every device; from the second on, the boss is gone.
    EXPECT_EQ(placements.size(), i == 0 ? 3u : 2u) << "race " << i + 1;
    // The boss still has a placement of its own in the first race and none afterwards, so the
    // smaller count is its absence and not another device's.
    EXPECT_EQ(placements.count(result.droppedBoss), i == 0 ? 1u : 0u) << "race " << i + 1;
    const std::vector<std::string>& first = placements.begin()->second;
    // Three devices and two bots make five racers, and the number holds after the drop although
    // only two devices report.
    EXPECT_EQ(first.size(), 5u) << "race " << i + 1 << ": every racer placed, the one who left as a bot";
    // The lists are compared in order, so the devices must agree on who came where and not merely
    // on who raced.
    for (const auto& [device, names] : placements) EXPECT_EQ(names, first) << "race " << i + 1 << " on " << device;
  }
}

INSTANTIATE_TEST_SUITE_P(Races, DevicesRaces, ::testing::Values(2, 3));

// Past the ten laps a ship keeps by default, every lap still gets its time.
TEST(LongRace, EveryLapPastTheTenthIsTimedAndNarrated) {
  Aerorig::RaceOptions options;
  options.bots = 1;
  options.laps = 11;
  options.seed = 2;
  char* text = nullptr;
  std::size_t size = 0;
  std::FILE* out = open_memstream(&text, &size);
  ASSERT_NE(out, nullptr);
  const Aerorig::RaceResult result = Aerorig::RunOfflineRace(options, out);
  // The buffer and its size are final only once the stream is closed; the text is then copied and
  // the buffer freed here, ahead of the assertions that could leave the test early.
  std::fclose(out);
  const std::string printed(text, size);
  std::free(text);
  // Shows the last 2000 characters on failure. The size is compared before subtracting because it
  // is unsigned: with 500 characters the difference would wrap round instead of going below zero.
  ASSERT_TRUE(result.ended) << result.failure << printed.substr(printed.size() > 2000 ? printed.size() - 2000 : 0);
  for (int lap = 1; lap <= 11; ++lap) {
    // The closing " in " keeps laps apart: without it, a search for lap 1 would also be met by lap
    // 10 or lap 11.
    const std::string line = "You: lap " + std::to_string(lap) + " in ";
    const std::size_t at = printed.find(line);
    ASSERT_NE(at, std::string::npos) << line;
    // Reads the number right behind the found text. strtod gives 0 where no number follows, so a
    // lap told without its time fails as well.
    EXPECT_GT(std::strtod(printed.c_str() + at + line.size(), nullptr), 1.0) << line;
  }
}

TEST(RaceCommand, RaceCountsOutOfRangeAreRefusedBeforeAnythingRuns) {
  const std::vector<std::vector<std::string>> cases = {
      {"--races", "0"},
      {"--races", "11"},
      {"--races", "two"},
      {"--devices", "2", "--races", "0"},
      {"--devices", "2", "--races", "2", "--track", "oval"},  // the game picks the tracks
  };
  for (const auto& args : cases) {
    std::vector<std::string> line = {"race"};
    line.insert(line.end(), args.begin(), args.end());
    std::ostringstream out, err;
    // Exit code 2 has to come from parsing alone, as nothing here goes on to run the parsed
    // command.
    EXPECT_EQ(Aerorig::ParseCommandLine(line, out, err).exitCode, 2) << ::testing::PrintToString(args);
  }
}

}  // namespace
