// The native encoder and merger against FFmpeg's own demuxer and decoder: what the files
// hold, how long they last, and that merged clips play in their order.

#include <gtest/gtest.h>

#include <cmath>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/FileSizeLimit.hpp"
#include "platform/engine/TempFolder.hpp"
#include "platform/vendors/screenrecorder/native/CaptureBlit.hpp"
#include "platform/vendors/screenrecorder/native/MediaFile.hpp"
#include "platform/vendors/screenrecorder/native/NativeScreenRecorder.hpp"

namespace {

using namespace Tessarine::ScreenRecorder::Native;

constexpr int kWidth = 160;
constexpr int kHeight = 90;
constexpr int kFps = 10;
constexpr int kRate = 48000;

struct Written {
  bool begun = false;
  int finished = -1;  // what the end told: 1 a film, 0 a failure
};

// A clip of solid colour with a tone, `seconds` long, written as the capture would.
Written Write(const std::string& path, std::uint8_t r, std::uint8_t g, std::uint8_t b, double seconds,
              int width = kWidth, int height = kHeight) {
  void* encoder = Tessarine_AndroidEncoder_Initialise(width, height, kFps, kRate);
  if (!encoder) return {};
  const int w = Tessarine_AndroidEncoder_GetVideoEffectiveWidth(encoder);
  const int h = Tessarine_AndroidEncoder_GetVideoEffectiveHeight(encoder);
  std::vector<std::uint8_t> picture(static_cast<std::size_t>(w) * h * 4);
  for (std::size_t i = 0; i < picture.size(); i += 4) {
    picture[i] = b;
    picture[i + 1] = g;
    picture[i + 2] = r;
    picture[i + 3] = 255;
  }
  std::vector<std::uint8_t> frame(picture.size());
  CaptureBlit blit;
  blit.Blit(picture.data(), w, h, w * 4, frame.data(), w, h, CaptureBlit::kStandardDefinitionPass, false);
  Written written;
  written.begun = Tessarine_AndroidEncoder_Begin(encoder, path.c_str()) != 0;
  const int frames = static_cast<int>(std::lround(seconds * kFps));
  std::vector<std::int16_t> tone(static_cast<std::size_t>(kRate / kFps) * 2);
  for (int f = 0; f < frames; ++f) {
    for (std::size_t i = 0; i < tone.size() / 2; ++i)
      tone[2 * i] = tone[2 * i + 1] = static_cast<std::int16_t>(8000 * std::sin(0.06 * static_cast<double>(f * tone.size() / 2 + i)));
    Tessarine_AndroidEncoder_SubmitAudioSamples(encoder, tone.data(), 0, static_cast<int>(tone.size()), 2,
                                                static_cast<double>(f) / kFps);
    Tessarine_AndroidEncoder_SubmitFrame(encoder, frame.data(), static_cast<int>(frame.size()), static_cast<double>(f) / kFps);
  }
  Tessarine_AndroidEncoder_End(encoder, [](int success, void* context) { *static_cast<int*>(context) = success; },
                               &written.finished);
  Tessarine_AndroidEncoder_Release(encoder);
  return written;
}

bool WriteClip(const std::string& path, std::uint8_t r, std::uint8_t g, std::uint8_t b, double seconds,
               int width = kWidth, int height = kHeight) {
  const Written written = Write(path, r, g, b, seconds, width, height);
  return written.begun && written.finished == 1;
}

// The mean colour of each decoded picture, in order.
std::vector<std::array<int, 3>> Colours(const std::string& path) {
  std::vector<std::array<int, 3>> colours;
  std::string error;
  DecodePictures(path, [&](const DecodedPicture& picture) {
    const std::uint8_t* p = &picture.rgba[(static_cast<std::size_t>(picture.height / 2) * picture.width + picture.width / 2) * 4];
    colours.push_back({p[0], p[1], p[2]});
  }, error);
  return colours;
}

// An MP4 of H.264 pictures at the clips' size and rate with AAC stereo sound, as FFmpeg's
// demuxer reads it.
void ExpectClip(const std::string& path, int pictures, double seconds, double videoSlack, double soundSlack) {
  SCOPED_TRACE(path);
  MediaFile file;
  std::string error;
  ASSERT_TRUE(ProbeMediaFile(path, file, error)) << error;
  EXPECT_NE(file.container.find("mp4"), std::string::npos);
  const MediaStream* video = file.First("video");
  const MediaStream* audio = file.First("audio");
  ASSERT_TRUE(video && audio);
  EXPECT_EQ(video->codec, "h264");
  EXPECT_EQ(video->width, kWidth);
  EXPECT_EQ(video->height, kHeight);
  EXPECT_NEAR(video->frameRate, kFps, 0.01);
  EXPECT_EQ(video->packets, pictures);
  EXPECT_NEAR(video->duration, seconds, videoSlack);
  EXPECT_EQ(audio->codec, "aac");
  EXPECT_EQ(audio->sampleRate, kRate);
  EXPECT_EQ(audio->channels, 2);
  EXPECT_NEAR(audio->duration, seconds, soundSlack);
}

TEST(NativeEncoder, WritesH264AndAacInMp4AtTheSizeAndRateAsked) {
  TempFolder folder;
  const std::string path = (folder / "clip.mp4").string();
  ASSERT_TRUE(WriteClip(path, 200, 40, 40, 2.0));
  ExpectClip(path, 2 * kFps, 2.0, 0.01, 0.05);
}

// A place that cannot be written fails at the start, a disk that fills up at the end; either
// way the reason names the file and the system's cause, and no broken film is left behind.
TEST(NativeEncoder, AFilmThatCannotBeWrittenFailsWithItsReasonAndLeavesNoFile) {
  TempFolder folder;
  const std::string nowhere = (folder / "no such folder" / "clip.mp4").string();
  Written written = Write(nowhere, 200, 40, 40, 0.5);
  EXPECT_FALSE(written.begun);
  EXPECT_NE(std::string(LastEncodeError()).find("cannot write " + nowhere + ": No such file or directory"), std::string::npos)
      << LastEncodeError();

  const std::string cut = (folder / "cut.mp4").string();
  {
    const FileSizeLimit limit(2048);
    written = Write(cut, 200, 40, 40, 3.0);
  }
  EXPECT_TRUE(written.begun);
  EXPECT_EQ(written.finished, 0);
  const std::string reason = LastEncodeError();
  EXPECT_NE(reason.find(cut + ": File too large"), std::string::npos) << reason;
  EXPECT_FALSE(std::filesystem::exists(cut)) << "the broken film is removed";

  // The device that is always full: the reason is the full disk's, and the device stays.
  if (std::filesystem::exists("/dev/full")) {
    written = Write("/dev/full", 200, 40, 40, 3.0);
    EXPECT_EQ(written.finished, 0);
    EXPECT_NE(std::string(LastEncodeError()).find("No space left on device"), std::string::npos) << LastEncodeError();
    EXPECT_TRUE(std::filesystem::exists("/dev/full"));
  }

  // The encoder makes the next film as if nothing had happened.
  ASSERT_TRUE(WriteClip(cut, 200, 40, 40, 0.5));
  EXPECT_STREQ(LastEncodeError(), "");
}

TEST(NativeEncoder, OddSizesLoseALineAndNoSizeIsRefused) {
  void* odd = Tessarine_AndroidEncoder_Initialise(161, 91, kFps, kRate);
  ASSERT_NE(odd, nullptr);
  EXPECT_EQ(Tessarine_AndroidEncoder_GetVideoEffectiveWidth(odd), 160);
  EXPECT_EQ(Tessarine_AndroidEncoder_GetVideoEffectiveHeight(odd), 90);
  Tessarine_AndroidEncoder_Release(odd);
  EXPECT_EQ(Tessarine_AndroidEncoder_Initialise(0, 90, kFps, kRate), nullptr);
  EXPECT_EQ(Tessarine_AndroidEncoder_Initialise(160, 90, 0, kRate), nullptr);
}

TEST(NativeMerger, JoinsClipsInTheirOrderWithoutReencoding) {
  TempFolder folder;
  const std::string red = (folder / "red.mp4").string(), green = (folder / "green.mp4").string(),
                    blue = (folder / "blue.mp4").string(), merged = (folder / "merged.mp4").string();
  ASSERT_TRUE(WriteClip(red, 220, 30, 30, 1.0));
  ASSERT_TRUE(WriteClip(green, 30, 220, 30, 1.5));
  ASSERT_TRUE(WriteClip(blue, 30, 30, 220, 0.5));
  const char* paths[] = {red.c_str(), green.c_str(), blue.c_str(), nullptr};
  int finished = -1;
  Tessarine_AndroidVideoMerger_MergeVideos(paths, 3, merged.c_str(),
                                           [](int success, void* context) { *static_cast<int*>(context) = success; }, &finished);
  ASSERT_EQ(finished, 1) << LastMergeError();

  MediaFile file;
  std::string error;
  ASSERT_TRUE(ProbeMediaFile(merged, file, error)) << error;
  ASSERT_TRUE(file.First("video") && file.First("audio"));
  EXPECT_EQ(file.First("video")->packets, 30);
  EXPECT_NEAR(file.First("video")->duration, 3.0, 0.02);
  EXPECT_NEAR(file.First("audio")->duration, 3.0, 0.1);
  // The pictures: ten red, fifteen green, five blue.
  const auto colours = Colours(merged);
  ASSERT_EQ(colours.size(), 30u);
  const auto dominant = [](const std::array<int, 3>& c) { return c[0] > 150 ? 'r' : c[1] > 150 ? 'g' : c[2] > 150 ? 'b' : '?'; };
  std::string order;
  for (const auto& c : colours) order += dominant(c);
  EXPECT_EQ(order, std::string(10, 'r') + std::string(15, 'g') + std::string(5, 'b'));
}

// Clips encoded differently cannot be copied into one file: they are encoded again at the
// first clip's size and rates, still in their order and with their sound. A clip that cannot
// be read is left out; with none to read the merge fails.
TEST(NativeMerger, ReencodesClipsEncodedDifferentlyAndLeavesOutClipsItCannotRead) {
  TempFolder folder;
  const std::string small = (folder / "small.mp4").string(), large = (folder / "large.mp4").string(),
                    merged = (folder / "merged.mp4").string(), missing = (folder / "missing.mp4").string(),
                    broken = (folder / "broken.mp4").string();
  ASSERT_TRUE(WriteClip(small, 220, 30, 30, 1.0));
  ASSERT_TRUE(WriteClip(large, 30, 30, 220, 0.5, 320, 180));
  std::ofstream(broken) << "not a film";
  int finished = -1;
  const auto report = [](int success, void* context) { *static_cast<int*>(context) = success; };
  const auto dominant = [](const std::array<int, 3>& c) { return c[0] > 150 ? 'r' : c[2] > 150 ? 'b' : '?'; };
  const auto order = [&](const std::string& path) {
    std::string colours;
    for (const auto& c : Colours(path)) colours += dominant(c);
    return colours;
  };
  const char* mixed[] = {small.c_str(), missing.c_str(), large.c_str(), broken.c_str(), nullptr};
  Tessarine_AndroidVideoMerger_MergeVideos(mixed, 4, merged.c_str(), report, &finished);
  ASSERT_EQ(finished, 1) << LastMergeError();
  ExpectClip(merged, 15, 1.5, 0.05, 0.15);
  EXPECT_EQ(order(merged), std::string(10, 'r') + std::string(5, 'b'));

  // Alike clips are copied, the unreadable still left out.
  const char* copied[] = {broken.c_str(), small.c_str(), missing.c_str(), small.c_str(), nullptr};
  Tessarine_AndroidVideoMerger_MergeVideos(copied, 4, merged.c_str(), report, &finished);
  ASSERT_EQ(finished, 1) << LastMergeError();
  EXPECT_EQ(order(merged), std::string(20, 'r'));

  finished = -1;
  const char* gone[] = {missing.c_str(), broken.c_str(), nullptr};
  Tessarine_AndroidVideoMerger_MergeVideos(gone, 2, (folder / "none.mp4").string().c_str(), report, &finished);
  EXPECT_EQ(finished, 0);
  EXPECT_NE(std::string(LastMergeError()).find("missing.mp4"), std::string::npos) << LastMergeError();
  EXPECT_NE(std::string(LastMergeError()).find("broken.mp4"), std::string::npos) << LastMergeError();
  EXPECT_FALSE(std::filesystem::exists(folder / "none.mp4"));
}

TEST(Mp4FileDecoder, ReportsTheLengthSizeAndFirstPicture) {
  TempFolder folder;
  const std::string path = (folder / "clip.mp4").string();
  ASSERT_TRUE(WriteClip(path, 30, 30, 220, 1.5));
  Platform::DecodedVideo video;
  std::string error;
  ASSERT_TRUE(Mp4FileDecoder().Decode(path, video, error)) << error;
  EXPECT_EQ(video.width, kWidth);
  EXPECT_EQ(video.height, kHeight);
  EXPECT_EQ(video.frameCount, 15u);
  EXPECT_NEAR(video.length, 1.5, 0.01);
  ASSERT_EQ(video.firstFrame.size(), static_cast<std::size_t>(kWidth * kHeight));
  EXPECT_GT(video.firstFrame[kWidth * kHeight / 2].b, 150);
  EXPECT_FALSE(Mp4FileDecoder().Decode(folder / "none.mp4", video, error));
}

}  // namespace
