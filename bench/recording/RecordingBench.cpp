// The screen recorder's cost. One 640 x 360 frame of a moving race picture through the
// capture (watermark and conversion into the encoder's YUV 4:2:0 frame) and the native H.264
// encoder: goal under 4 ms of CPU. Drawing the picture is the picture benchmark's
// (bench/presentation). And a race's clips merged into its recent game: goal at least 20
// times faster than the video lasts.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "presentation/RaceFrameScene.hpp"
#include "platform/engine/rendering/pictures/PictureRenderer.hpp"
#include "platform/engine/rendering/Texture2D.hpp"
#include "platform/vendors/screenrecorder/native/CaptureBlit.hpp"
#include "platform/vendors/screenrecorder/native/MediaFile.hpp"
#include "platform/vendors/screenrecorder/native/NativeScreenRecorder.hpp"
#include "platform/vendors/screenrecorder/pipeline/BlitMaterial.hpp"

namespace {

using namespace Tessarine::ScreenRecorder;
using Platform::PictureRenderer;

constexpr int kWidth = 640;
constexpr int kHeight = 360;
constexpr int kFps = 30;
// One second's worth at kFps; both benchmarks index modulo this count, so longer footage loops
// over the same pictures.
constexpr int kPictures = 30;
constexpr int kRate = 48000;

// A second of the chase camera moving down the straight, drawn once.
std::vector<std::unique_ptr<PictureRenderer>> MovingPictures(RaceFrameScene::Scene& scene) {
  std::vector<std::unique_ptr<PictureRenderer>> pictures;
  const Platform::Vector3 start = scene.camera->transform().position();
  for (int i = 0; i < kPictures; ++i) {
    // Each position is offset from the saved start, not from the previous one, so the steps don't
    // accumulate: picture 10 sits 6 units along -z and the last, 29, at 17.4. The camera is left
    // there when the function returns.
    scene.camera->transform().SetPosition(start + Platform::Vector3(0, 0, -0.6f * static_cast<float>(i)));
    auto picture = std::make_unique<PictureRenderer>(kWidth, kHeight);
    picture->Render(*scene.camera);
    pictures.push_back(std::move(picture));
  }
  return pictures;
}

std::filesystem::path Scratch(const std::string& name) { return std::filesystem::temp_directory_path() / name; }

void BM_CaptureConvertEncodeFrame(benchmark::State& state) {
  RaceFrameScene::Scene scene;
  auto pictures = MovingPictures(scene);
  Plugins::Pipeline::BlitMaterial material("bench");
  // The game's watermark: 180 x 99, bottom right.
  auto logo = std::make_shared<Platform::Texture2D>("logo", 90, 50);
  // A checkerboard of alpha 0.8 and 0, so neighbouring logo pixels alternate between blended and
  // fully clear.
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 90; ++x) logo->SetPixel(x, y, Platform::Color(1, 1, 1, (x + y) % 2 ? 0.8f : 0.0f));
  material.WatermarkTex = logo;
  // Fractions of the frame: x 412/640 = 0.64375, y 48/360 = 0.133, width 180/640 = 0.28125, height
  // 99/360 = 0.275. x plus width comes to 0.925, which leaves 48 pixels free at the right edge.
  material.WatermarkOffset = {1.0f - (180.0f + 48.0f) / kWidth, 48.0f / kHeight, 180.0f / kWidth, 99.0f / kHeight};
  void* encoder = Tessarine_AndroidEncoder_Initialise(kWidth, kHeight, kFps, kRate);
  const std::string path = Scratch("aerorig-bench-capture.mp4").string();
  if (!encoder || !Tessarine_AndroidEncoder_Begin(encoder, path.c_str())) {
    state.SkipWithError("no encoder");
    return;
  }
  // Both buffers are sized once, outside the timed loop, and reused: 640 * 360 * 4 = 921,600 bytes
  // of picture, and 48000 / 30 * 2 = 3,200 zeroed samples, one frame's length of two-channel
  // silence.
  std::vector<std::uint8_t> frame(static_cast<std::size_t>(kWidth) * kHeight * 4);
  std::vector<std::int16_t> sound(kRate / kFps * 2);
  std::int64_t n = 0;
  for (auto _ : state) {
    Platform::PictureImage& picture = const_cast<Platform::PictureImage&>(pictures[n % kPictures]->image());
    material.Blit(picture, frame.data(), kWidth, kHeight, Native::CaptureBlit::kStandardDefinitionPass);
    // Time comes from the frame number, not a clock, so stamps stay 1/30 s apart however fast the
    // loop runs. Frame 45 is stamped 1.5 s while its picture has wrapped round to number 15.
    const double time = static_cast<double>(n) / kFps;
    Tessarine_AndroidEncoder_SubmitFrame(encoder, frame.data(), static_cast<int>(frame.size()), time);
    Tessarine_AndroidEncoder_SubmitAudioSamples(encoder, sound.data(), 0, static_cast<int>(sound.size()), 2, time);
    ++n;
  }
  // Closing the recording happens after the loop, so it isn't part of the per-frame figure.
  Tessarine_AndroidEncoder_End(encoder, nullptr, nullptr);
  Tessarine_AndroidEncoder_Release(encoder);
  std::filesystem::remove(path);
  state.SetItemsProcessed(n);
}
// Process CPU time includes work done on other threads, such as any the encoder runs; the default
// would count the benchmark's own thread alone.
BENCHMARK(BM_CaptureConvertEncodeFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// Five clips of 5 s each, as a race keeps them, joined into one.
void BM_MergeRaceClips(benchmark::State& state) {
  RaceFrameScene::Scene scene;
  auto pictures = MovingPictures(scene);
  Native::CaptureBlit blit;
  std::vector<std::string> clips;
  std::vector<std::uint8_t> frame(static_cast<std::size_t>(kWidth) * kHeight * 4);
  std::vector<std::int16_t> sound(kRate / kFps * 2);
  // All the encoding here is preparation, done before the timed loop, which holds just the merge.
  for (int c = 0; c < 5; ++c) {
    clips.push_back(Scratch("aerorig-bench-clip-" + std::to_string(c) + ".mp4").string());
    void* encoder = Tessarine_AndroidEncoder_Initialise(kWidth, kHeight, kFps, kRate);
    Tessarine_AndroidEncoder_Begin(encoder, clips.back().c_str());
    for (int f = 0; f < 5 * kFps; ++f) {
      // Each clip starts 7 pictures after the one before, so their contents differ: clip 2, frame
      // 20 shows picture 34 % 30 = 4.
      Platform::PictureImage& picture = const_cast<Platform::PictureImage&>(pictures[(c * 7 + f) % kPictures]->image());
      blit.Blit(picture.data(), kWidth, kHeight, picture.stride(), frame.data(), kWidth, kHeight, 1, false);
      // Stamps restart at 0 in every clip and end at 149/30, about 4.97 s.
      Tessarine_AndroidEncoder_SubmitFrame(encoder, frame.data(), static_cast<int>(frame.size()), static_cast<double>(f) / kFps);
      Tessarine_AndroidEncoder_SubmitAudioSamples(encoder, sound.data(), 0, static_cast<int>(sound.size()), 2,
                                                  static_cast<double>(f) / kFps);
    }
    Tessarine_AndroidEncoder_End(encoder, nullptr, nullptr);
    Tessarine_AndroidEncoder_Release(encoder);
  }
  std::vector<const char*> paths;
  // These pointers borrow the strings in clips, so they are taken once that vector has stopped
  // growing, and it must stay unchanged until the merges are done.
  for (const auto& clip : clips) paths.push_back(clip.c_str());
  // The closing null is not in the count passed to the merger, which is clips.size(), 5.
  paths.push_back(nullptr);
  const std::string merged = Scratch("aerorig-bench-merged.mp4").string();
  // Set through the callback's context pointer; starting at 0 means a callback that never comes
  // counts as a failure.
  int ok = 0;
  for (auto _ : state)
    Tessarine_AndroidVideoMerger_MergeVideos(paths.data(), static_cast<int>(clips.size()), merged.c_str(),
                                             [](int success, void* context) { *static_cast<int*>(context) = success; }, &ok);
  Native::MediaFile file;
  std::string error;
  // The file is probed only if the merge reported success. There is no return here, so the
  // clean-up below runs after a failure too.
  if (!ok || !Native::ProbeMediaFile(merged, file, error)) state.SkipWithError("the merge failed");
  // Seconds of video made per second of merging: the goal is 20 or more.
  state.counters["video seconds"] = file.duration;
  // The duration is scaled by the iteration count before dividing by the time: 25 s of video
  // merged in 0.5 s per iteration reads 50.
  state.counters["x realtime"] = benchmark::Counter(file.duration, benchmark::Counter::kIsIterationInvariantRate);
  for (const auto& clip : clips) std::filesystem::remove(clip);
  std::filesystem::remove(merged);
}
BENCHMARK(BM_MergeRaceClips)->Unit(benchmark::kMillisecond);

}  // namespace
