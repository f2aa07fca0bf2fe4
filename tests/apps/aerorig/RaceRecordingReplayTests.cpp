// `aerorig race --race-recording`: the developer race recorder writes the offline race's file
// when its results come (an offline race has no placement) and the replay player puts every
// ship back where the race had it. `aerorig race --recorder-quickstart`: the screen
// recorder's try-out films the race into one real video file.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <string>

#include "race/RaceCommand.hpp"
#include "platform/engine/TempFolder.hpp"
#include "platform/engine/device/DataFolder.hpp"
#include "platform/vendors/screenrecorder/native/MediaFile.hpp"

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
  EXPECT_EQ(replay.modelled, replay.racers) << "every racer on the model it flew";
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

// A recorder that cannot write its file fails the run with its reason, leaving no broken
// file: the developer recorder's folder taken by a file, the try-out's film onto a full disk
// or into a place no file can go.
TEST(RaceRecordingReplay, ARecorderThatCannotWriteItsFileFailsTheRunWithItsReason) {
  struct Case {
    const char* name;
    bool quickstart;
    std::function<void(const std::filesystem::path&)> spoil;
    const char* reason;
    const char* needs = nullptr;  // a file the case cannot do without
  };
  const Case cases[] = {
      {"the recordings' folder is a file", false,
       [](const std::filesystem::path& data) { std::ofstream((data / "RaceRecordings").string()) << "taken"; },
       "the race was not written: cannot make"},
      {"the film's place is a folder", true,
       [](const std::filesystem::path& data) { std::filesystem::create_directories(data / "gameplay.mp4"); },
       "the film cannot start: cannot write"},
      {"the film goes onto a full disk", true,
       [](const std::filesystem::path& data) { std::filesystem::create_symlink("/dev/full", data / "gameplay.mp4"); },
       "No space left on device", "/dev/full"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.needs && !std::filesystem::exists(c.needs)) continue;
    {
      TempFolder folder;
      Platform::DataFolderScope scope(folder.path());
      c.spoil(folder.path());
      Aerorig::RaceOptions options;
      options.bots = 1;
      options.laps = 1;
      options.seed = 3;
      options.raceRecording = !c.quickstart;
      options.recorderQuickstart = c.quickstart;
      const Aerorig::RaceResult result = Aerorig::RunOfflineRace(options, nullptr);
      ASSERT_TRUE(result.failure.empty()) << result.failure;
      const std::string& failure = c.quickstart ? result.quickstartVideo.failure : result.raceRecording.failure;
      EXPECT_NE(failure.find(c.reason), std::string::npos) << failure;
      if (c.quickstart) EXPECT_TRUE(result.quickstartVideo.file.empty()) << "no film is reported";
      else EXPECT_TRUE(result.raceRecording.file.empty()) << "no recording is reported";
    }
  }
}

// The film left is the one the run reports: the next race, which the game starts after the
// results, is not filmed over it while the run waits for the film's file.
TEST(RaceRecordingReplay, TheQuickstartsFilmOnDiskIsTheOneTheRunReports) {
  TempFolder folder;
  Platform::DataFolderScope scope(folder.path());
  Aerorig::RaceOptions options;
  options.bots = 1;
  options.laps = 1;
  options.seed = 3;
  options.recorderQuickstart = true;
  const Aerorig::RaceResult result = Aerorig::RunOfflineRace(options, nullptr);
  ASSERT_TRUE(result.ended);
  ASSERT_TRUE(result.quickstartVideo.failure.empty()) << result.quickstartVideo.failure;
  Tessarine::ScreenRecorder::Native::MediaFile file;
  std::string error;
  ASSERT_TRUE(Tessarine::ScreenRecorder::Native::ProbeMediaFile((folder.path() / "gameplay.mp4").string(), file, error)) << error;
  ASSERT_TRUE(file.First("video"));
  EXPECT_EQ(file.First("video")->packets, result.quickstartVideo.frames);
  EXPECT_DOUBLE_EQ(file.duration, result.quickstartVideo.duration);
}

}  // namespace
