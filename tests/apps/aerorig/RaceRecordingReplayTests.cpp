// `aerorig race --race-recording`: the developer race recorder writes the offline race's file
// when its results come (an offline race has no placement) and the replay player puts every
// ship back where the race had it. `aerorig race --recorder-quickstart`: the screen
// recorder's try-out films the race into one real video file.

#include <gtest/gtest.h>

#include <string>

#include "race/RaceCommand.hpp"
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

// The try-out films the race's Play state with the recorder's defaults (720 lines, at most 30
// frames a second) into a real H.264 video. The recorder keeps time on the audio output's
// clock, which runs on the wall clock while the headless race runs faster, so the film is as
// long as the Play state took to run, not as long as it lasted in the game.
TEST(RaceRecordingReplay, TheRecorderQuickstartFilmsTheRaceIntoOneVideoFile) {
  TempFolder folder;
  Platform::DataFolderScope scope(folder.path());
  Aerorig::RaceOptions options;
  options.bots = 1;
  options.laps = 1;
  options.seed = 3;
  options.recorderQuickstart = true;
  const Aerorig::RaceResult result = Aerorig::RunOfflineRace(options, nullptr);
  ASSERT_TRUE(result.failure.empty()) << result.failure;
  ASSERT_TRUE(result.ended);
  const Aerorig::QuickstartVideo& video = result.quickstartVideo;
  EXPECT_EQ(video.recordings, 1) << "one race, one film";
  EXPECT_EQ(video.file, (folder.path() / "gameplay.mp4").string());
  EXPECT_EQ(video.codec, "h264");
  EXPECT_EQ(video.height, 720);
  EXPECT_GE(video.width, 720);
  EXPECT_GT(video.frameRate, 1.0);
  EXPECT_LE(video.frameRate, 30.5) << "never above the recording rate";
  EXPECT_GE(video.frames, 30);
  EXPECT_GT(video.duration, 0.5);
  EXPECT_LT(video.duration, 300.0);
}

}  // namespace
