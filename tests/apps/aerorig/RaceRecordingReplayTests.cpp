// `aerorig race --race-recording`: the developer race recorder writes the offline race's file
// when its results come (an offline race has no placement) and the replay player puts every
// ship back where the race had it.

#include <gtest/gtest.h>

#include <string>

#include "RaceCommand.hpp"
#include "platform/engine/TempFolder.hpp"
#include "platform/engine/device/DataFolder.hpp"

namespace {

TEST(RaceRecordingReplay, TheRecordersFileReplaysEveryShipOntoItsRecordedPositions) {
  TempFolder folder;
  Platform::DataFolderScope scope(folder.path());
  Aerorig::RaceOptions options;
  options.bots = 2;
  options.laps = 1;
  options.seed = 3;
  options.raceRecording = true;
  const Aerorig::RaceResult result = Aerorig::RunOfflineRace(options, nullptr);
  ASSERT_TRUE(result.failure.empty()) << result.failure;
  ASSERT_TRUE(result.ended);
  const Aerorig::RaceRecordingReplay& replay = result.raceRecording;
  EXPECT_EQ(replay.file.rfind("oval-", 0), 0u) << replay.file;
  EXPECT_EQ(replay.file.substr(replay.file.size() - 4), ".txt");
  EXPECT_TRUE(std::filesystem::is_regular_file(folder.path() / "RaceRecordings" / replay.file));
  EXPECT_EQ(replay.racers, 3);
  EXPECT_GT(replay.samples, 20) << "a lap of some seconds at four samples a second";
  EXPECT_GE(replay.comparedSamples, replay.racers * (replay.samples - 1) - replay.racers) << "every racer was replayed";
  EXPECT_GE(replay.largestOffset, 0.0f) << "replayed";
  EXPECT_LT(replay.largestOffset, 1e-4f);
}

}  // namespace
