// The screen recorder's library: sizes and rates, its log, its factories, the audio capture,
// and a recording through the engine's pass pipeline into a real file.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/EngineTestSupport.hpp"
#include "platform/engine/TempFolder.hpp"
#include "platform/engine/audio/AudioClip.hpp"
#include "platform/engine/audio/AudioListener.hpp"
#include "platform/engine/audio/AudioSettings.hpp"
#include "platform/engine/audio/AudioSource.hpp"
#include "platform/engine/device/Screen.hpp"
#include "platform/engine/rendering/Camera.hpp"
#include "platform/engine/rendering/ImageConversion.hpp"
#include "platform/engine/rendering/RenderTexture.hpp"
#include "platform/engine/rendering/Texture2D.hpp"
#include "platform/vendors/screenrecorder/AudioCaptureComponent.hpp"
#include "platform/vendors/screenrecorder/Logger.hpp"
#include "platform/vendors/screenrecorder/RecordingTimer.hpp"
#include "platform/vendors/screenrecorder/RenderPipelineRecorderBase.hpp"
#include "platform/vendors/screenrecorder/ScreenRecorderManager.hpp"
#include "platform/vendors/screenrecorder/ScreenRecorderRegistry.hpp"
#include "platform/vendors/screenrecorder/Utils.hpp"
#include "platform/vendors/screenrecorder/android/AndroidEncoder.hpp"
#include "platform/vendors/screenrecorder/android/AndroidVideoMerger.hpp"
#include "platform/vendors/screenrecorder/android/AndroidMediaSharing.hpp"
#include "platform/vendors/screenrecorder/native/MediaFile.hpp"
#include "platform/vendors/screenrecorder/native/MediaShareSheet.hpp"
#include "platform/vendors/screenrecorder/pipeline/BlitMaterial.hpp"
#include "platform/vendors/screenrecorder/pipeline/RenderPipelineRecorder.hpp"
#include "platform/vendors/screenrecorder/pipeline/RenderPipelineRecorderFactory.hpp"
#include "platform/vendors/screenrecorder/pipeline/ScreenRecorderFeature.hpp"
#include "platform/vendors/screenrecorder/pipeline/ScreenRecorderPass.hpp"

namespace {

using namespace Tessarine::ScreenRecorder;
using EngineTests::EngineTest;
using Platform::LogType;

// The expected widths are those of half the scaled width, rounded up to a whole number and
// doubled. For 1920x1080 at 480 rows that is 853.33 / 2 = 426.67, up to 427, so 854; the same
// rounding turns a hair above 800 into 801 and so 1602.
TEST(ScreenRecorderUtils, EffectiveResolutionKeepsTheAspectWithAnEvenWidth) {
  struct Case {
    int width, height;
    ResolutionPreset preset;
    int expectedWidth, expectedHeight;
  };
  const Case cases[] = {
      {1920, 1080, ResolutionPreset::P720, 1280, 720},
      {1920, 1080, ResolutionPreset::P480, 854, 480},
      {1920, 1080, ResolutionPreset::P1080, 1920, 1080},
      // Single precision makes 2400 / 1080 x 720 x 0.5 just above 800.
      {2400, 1080, ResolutionPreset::P720, 1602, 720},
  };
  for (const Case& c : cases) {
    // This overload takes the preset as a plain integer beside the source size, so the test needs
    // neither a camera nor a booted engine.
    const auto [w, h] = Utils::CalculateEffectiveResolution(static_cast<int>(c.preset), c.width, c.height);
    EXPECT_EQ(w, c.expectedWidth) << c.width << "x" << c.height << " at " << static_cast<int>(c.preset);
    EXPECT_EQ(h, c.expectedHeight);
  }
}

// Boots the engine first and then fixes the screen at 1920x1080. The sizes expected in the tests
// built on this fixture, such as 1280x720 or 160x90, follow from that 16:9 screen, so changing it
// here changes them too.
class ScreenRecorderEngine : public EngineTest {
 protected:
  ScreenRecorderEngine() {
    engine->Boot();
    Platform::Screen::SetResolution(1920, 1080);
  }
};

// A camera with no target of its own takes the screen's size, which the Screen preset keeps and
// P720 scales to 1280x720.
TEST_F(ScreenRecorderEngine, ScreenPresetKeepsTheCameraSizeAndRatesFollowPresets) {
  auto& camera = Platform::GameObject::Create("Camera").AddComponent<Platform::Camera>();
  EXPECT_EQ(Utils::CalculateEffectiveResolution(ResolutionPreset::Screen, &camera), std::make_pair(1920, 1080));
  EXPECT_EQ(Utils::CalculateEffectiveResolution(ResolutionPreset::P720, &camera), std::make_pair(1280, 720));
  EXPECT_EQ(Utils::CalculateEffectiveFPS(FrameRatePreset::Fps30), 30);
  // Must come before the target frame rate is set below: with no target, Native falls back to the
  // display's refresh rate, and afterwards it answers 45.
  EXPECT_EQ(Utils::CalculateEffectiveFPS(FrameRatePreset::Native), Utils::kDisplayRefreshRate);
  Platform::Application::SetTargetFrameRate(45);
  EXPECT_EQ(Utils::CalculateEffectiveFPS(FrameRatePreset::Native), 45);
}

TEST(ScreenRecorderLogger, OnlyWarningsAndErrorsAreWrittenWithTheirPrefix) {
  // The capture has to exist before the first log call, since the checks count what was written
  // from here on: three of the five calls.
  EngineTests::ConsoleCapture console;
  Logger::Log("Thing", Logger::Level::Debug, "quiet");
  Logger::Log("Thing", Logger::Level::Info, "quiet too");
  Logger::Log("Thing", Logger::Level::Warning, "loud");
  // An empty tag drops the dot as well, leaving the bare prefix.
  Logger::Log("", Logger::Level::Error, "louder");
  // The last argument lets a Debug message through that would otherwise be dropped, and the level
  // is then written after the prefix.
  Logger::Log("Thing", Logger::Level::Debug, "in the editor", true);
  ASSERT_EQ(console.entries().size(), 3u);
  EXPECT_EQ(console.entries()[0].message, "[TessarineVideoRecorder.Thing] loud");
  EXPECT_EQ(console.entries()[0].type, LogType::Warning);
  EXPECT_EQ(console.entries()[1].message, "[TessarineVideoRecorder] louder");
  EXPECT_EQ(console.entries()[2].message, "[TessarineVideoRecorder.Thing][Debug] in the editor");
}

TEST_F(ScreenRecorderEngine, RecordingTimerCountsFromItsFirstStartOnTheAudioClock) {
  RecordingTimer timer;
  EXPECT_EQ(timer.Time(), 0.0);
  // Lets the clock move on before the start, so that a timer counting from the clock's zero
  // instead of from its own start would be caught.
  Tick(10);
  timer.Start();
  const double start = timer.AbsoluteStartTime();
  Tick(30);
  // Starting a running timer must leave its start alone; otherwise the stamps of a recording under
  // way would jump back towards zero.
  timer.Start();
  EXPECT_EQ(timer.AbsoluteStartTime(), start);
  EXPECT_NEAR(timer.Time(), Platform::AudioSettings::dspTime() - start, 1e-9);
  // Thirty frames at 60 a second are 0.5 s; the bound leaves some slack.
  EXPECT_GT(timer.Time(), 0.4);
  // Stopping clears the start, so the time reads 0 again rather than freezing at the last value.
  timer.Stop();
  EXPECT_FALSE(timer.HasStarted());
  EXPECT_EQ(timer.Time(), 0.0);
}

TEST(AudioCapture, BuffersHoldAThirdOfASecondOfStereoAndSamplesStayInRange) {
  // The capacity counts samples over both channels: 48000 x 2 x 0.3 is 28800, and the expected
  // value is one above it.
  EXPECT_EQ(AudioCaptureComponent::BufferCapacity(48000), 28801);
  struct Case {
    float in;
    std::int16_t out;
  };
  // Input is clamped to -1..1, scaled by 32767 and cut towards zero: 0.5 gives 16383.5 and so
  // 16383. The scale is the same on both sides, so -1 gives -32767 and not -32768.
  for (const Case c : {Case{0.5f, 16383}, Case{1.5f, 32767}, Case{-1.5f, -32767}, Case{-1.0f, -32767}, Case{0.0f, 0}})
    EXPECT_EQ(AudioCaptureComponent::ToPcm16(c.in), c.out) << c.in;
}

// The test calls the audio filter itself, in place of the audio engine, and lets Tick hand the
// waiting samples to the subscriber.
TEST_F(ScreenRecorderEngine, AudioCaptureStampsBlocksHandsThemOverAndDropsAChannelChange) {
  auto& capture = Platform::GameObject::Create("Ear").AddComponent<AudioCaptureComponent>();
  // 960 samples are 480 stereo frames, 0.01 s at 48 kHz. The value 0.25 becomes 8191 in 16 bits
  // (8191.75 cut), which the check on the first sample relies on.
  std::vector<float> block(960, 0.25f);
  // Without a subscriber nothing is kept.
  capture.OnAudioFilterRead(block, 2);
  // Keeps the first sample's value instead of the pointer, so the checks do not depend on the
  // buffer outliving the callback.
  struct Handed {
    int count, channels;
    double time;
    std::int16_t first;
  };
  std::vector<Handed> handed;
  capture.OnPCMBufferReady = [&](const std::int16_t* samples, int count, int channels, double time) {
    handed.push_back({count, channels, time, samples[0]});
  };
  // Had the block sent before the subscription been kept, this frame would hand it over.
  Tick();
  EXPECT_TRUE(handed.empty());
  // Read before the block goes in, with no Tick between, so it is the very clock value the block
  // is stamped from.
  const double now = Platform::AudioSettings::dspTime();
  capture.OnAudioFilterRead(block, 2);
  std::vector<float> mono(480, 0.5f);
  capture.OnAudioFilterRead(mono, 1);  // another channel count while stereo waits: dropped
  Tick();
  ASSERT_EQ(handed.size(), 1u);
  EXPECT_EQ(handed[0].count, 960);
  EXPECT_EQ(handed[0].channels, 2);
  // The stamp is the time of the block's first sample, not of its arrival: the clock less the
  // block's length, 960 / (2 x 48000) = 0.01 s.
  EXPECT_NEAR(handed[0].time, now - 960.0 / (2 * 48000), 1e-9);
  EXPECT_EQ(handed[0].first, 8191);
  EXPECT_TRUE(console.Contains(LogType::Warning, "Channel mismatch midst buffering: existing = 2, new = 1. Dropping 480 samples."));
  // Once handed over, a mono block is welcome.
  capture.OnAudioFilterRead(mono, 1);
  // The hand-over above emptied the buffer, and with it the channel count it was tied to, so mono
  // is now taken and delivered as mono.
  Tick();
  ASSERT_EQ(handed.size(), 2u);
  EXPECT_EQ(handed[1].channels, 1);
  EXPECT_EQ(handed[1].count, 480);
}

// An encoder that keeps what it is handed of the sound.
struct SoundKeeper : IVideoEncoder {
  // What one call passed on. startIndex and count are in samples over all channels, not in stereo
  // frames, so 960 means 480 frames.
  struct Block {
    int startIndex, count, channels;
    double time;
  };
  std::string Name() const override { return "keeper"; }
  Size RenderSize() const override { return {}; }
  // Width and height come by reference because an encoder may adjust them; this one leaves them as
  // asked.
  bool Initialise(int&, int&, int, int) override { return true; }
  bool Begin(const std::string&) override { return true; }
  // Offers no frame, as the tests using it deal with sound alone.
  IFrame* TryAcquireFrame() override { return nullptr; }
  void SubmitFrame(IFrame*, double) override {}
  void SubmitAudioSamples(const std::int16_t*, int startIndex, int count, int channels, double time) override {
    blocks.push_back({startIndex, count, channels, time});
  }
  // Answers at once, inside the call, and allows for an empty callback.
  void End(ResultCallback callback) override {
    if (callback) callback(true);
  }
  void Dispose() override {}
  std::vector<Block> blocks;
};

// A recorder that says it records, over the base's sound hand-over.
struct RecordingBase : RenderPipelineRecorderBase {
  PipelineType Type() const override { return PipelineType::BuiltIn; }
  bool IsCapturingSnapshot() const override { return false; }
  bool IsRecording() const override { return recording; }
  std::string Name() const override { return "base"; }
  // Takes the place of a real recording state. The test turns it off by hand to show that sound
  // arriving after the end is not passed on.
  bool recording = true;
};

// Sound from before the recording's first frame is cut, never shifted: at 48 kHz stereo a
// block starting 0.01 s early loses its first 960 samples and lands at 0.
TEST_F(ScreenRecorderEngine, SoundBeforeTheFirstFrameIsCutAndTheRestStampedFromTheStart) {
  auto& camera = Platform::GameObject::Create("Eye").AddComponent<Platform::Camera>();
  auto keeper = std::make_shared<SoundKeeper>();
  RecordingBase recorder;
  // No listener is given, since the test delivers the sound blocks itself; the encoder is handed
  // in so that what reaches it can be read.
  ASSERT_TRUE(recorder.Initialise(&camera, nullptr, RecorderConfig::Default(), keeper));
  // The cut positions below are worked out for this rate; with another one 0.01 s would not be 960
  // samples.
  ASSERT_EQ(recorder.Result().AudioSampleRate, 48000);
  std::vector<std::int16_t> samples(2000, 1);
  recorder.OnPCMBufferReady(samples.data(), 2000, 2, Platform::AudioSettings::dspTime());
  EXPECT_TRUE(keeper->blocks.empty()) << "nothing before the first frame starts the timer";
  recorder.Timer().Start();
  const double start = recorder.Timer().AbsoluteStartTime();
  // 0.01 s x 48000 x 2 channels = 960 samples to skip, which leaves 2000 - 960 = 1040. The skip
  // must be a whole number of stereo frames, or left and right would change places.
  recorder.OnPCMBufferReady(samples.data(), 2000, 2, start - 0.01);
  // The block lasts 2000 / 96000, about 0.021 s, so starting a full second early it ends long
  // before the timer's start.
  recorder.OnPCMBufferReady(samples.data(), 2000, 2, start - 1.0);  // wholly before: dropped
  recorder.OnPCMBufferReady(samples.data(), 2000, 2, start + 0.5);
  recorder.recording = false;
  recorder.OnPCMBufferReady(samples.data(), 2000, 2, start + 0.6);
  // Of the five blocks handed in, the one before the start, the one wholly too early and the one
  // after the end are missing.
  ASSERT_EQ(keeper->blocks.size(), 2u);
  EXPECT_EQ(keeper->blocks[0].startIndex, 960);
  EXPECT_EQ(keeper->blocks[0].count, 1040);
  // The cut block lands on exactly 0, so no negative time reaches the encoder.
  EXPECT_EQ(keeper->blocks[0].time, 0.0);
  EXPECT_EQ(keeper->blocks[1].startIndex, 0);
  EXPECT_EQ(keeper->blocks[1].count, 2000);
  EXPECT_NEAR(keeper->blocks[1].time, 0.5, 1e-9);
  recorder.Dispose();
}

// An encoder factory that counts what it makes and hands out a real encoder.
struct CountingFactory : IVideoEncoderFactory {
  // Raised for each encoder made, which shows both which factory was asked and whether it was
  // asked at all. Mergers are not counted.
  int encoders = 0;
  std::shared_ptr<IVideoEncoder> CreateEncoder() override {
    ++encoders;
    return Plugins::Android::AndroidEncoder::Create();
  }
  std::shared_ptr<IVideoMerger> CreateMerger() override { return Plugins::Android::AndroidVideoMerger::Create(); }
};
// Adds nothing but a type of its own: registration tells factories apart by class, so the test
// needs a second class that behaves the same.
struct OtherFactory : CountingFactory {};

// The manager's registrations and its pipeline override are static and outlive a test. They are
// cleared on both sides, so that neither earlier tests leak in nor these leak out.
class ScreenRecorderFactories : public ScreenRecorderEngine {
 protected:
  ScreenRecorderFactories() { ScreenRecorderManager::ClearForTests(); }
  ~ScreenRecorderFactories() override {
    ScreenRecorderManager::ClearForTests();
    // An empty value takes back the forced pipeline type; left in place, it would make recorders
    // fail to be created in later tests.
    ScreenRecorderManager::SetActivePipelineTypeForTests(std::nullopt);
  }
};

TEST_F(ScreenRecorderFactories, TheFirstFactoryOfAClassIsUsedAndNoCameraMakesNoEncoder) {
  auto first = std::make_shared<CountingFactory>();
  auto again = std::make_shared<CountingFactory>();
  auto other = std::make_shared<OtherFactory>();
  ScreenRecorderManager::RegisterVideoEncoderFactory(first);
  ScreenRecorderManager::RegisterVideoEncoderFactory(again);
  ScreenRecorderManager::RegisterVideoEncoderFactory(other);
  // The fixture cleared the manager, so the pipeline's recorder factory is registered here by hand
  // and the feature installed on this engine.
  Plugins::Pipeline::RenderPipelineRecorderFactory::Register();
  Plugins::Pipeline::ScreenRecorderFeature::Install(*engine);

  // No camera at all: none, and no encoder was asked for.
  EXPECT_EQ(ScreenRecorderManager::CreateRecorder(), nullptr);
  // The camera is looked for before the encoder is made, so a failed call leaves no encoder behind
  // to dispose of.
  EXPECT_EQ(first->encoders, 0);
  EXPECT_TRUE(console.Contains(LogType::Error, "No camera supplied and no main camera is active."));

  Platform::GameObject& eye = Platform::GameObject::Create("Eye");
  // The tag is what lets the camera be found when CreateRecorder is called without one.
  eye.SetTag("MainCamera");
  eye.AddComponent<Platform::Camera>();
  // No listener: still a recorder, video only; no config: 720 rows at 30 frames a second.
  auto recorder = ScreenRecorderManager::CreateRecorder();
  ASSERT_NE(recorder, nullptr);
  EXPECT_EQ(first->encoders, 1);
  // One of these shares the first factory's class and the other came later; neither is asked.
  EXPECT_EQ(again->encoders + other->encoders, 0);
  // The effective sizes are read from the concrete recorder. The cast pointer only borrows;
  // `recorder` keeps the ownership.
  auto* pipeline = dynamic_cast<Plugins::Pipeline::RenderPipelineRecorder*>(recorder.get());
  ASSERT_NE(pipeline, nullptr);
  EXPECT_EQ(pipeline->Result().HeightEffective, 720);
  EXPECT_EQ(pipeline->Result().WidthEffective, 1280);
  EXPECT_EQ(pipeline->Result().FrameRateEffective, 30);
  EXPECT_FALSE(pipeline->Result().Config.WatermarkConfig.Draws());
  // The missing listener is logged as an error, yet the recorder has been created all the same.
  EXPECT_TRUE(console.Contains(LogType::Error, "no active audio listener was found"));
  recorder->Dispose();

  // A render graph has no recorder here.
  ScreenRecorderManager::SetActivePipelineTypeForTests(IRenderPipelineRecorder::PipelineType::PassPipelineGraph);
  EXPECT_EQ(ScreenRecorderManager::CreateRecorder(), nullptr);
  EXPECT_TRUE(console.Contains(LogType::Error, "No valid recorder for the current pipeline (PassPipelineGraph) was found."));
}

// WatermarkOffset holds x, y, width and height as fractions of the frame, measured from the bottom
// left, which is why Top is 1 less the height and the margin.
TEST_F(ScreenRecorderEngine, WatermarkRectangleFollowsItsAlignment) {
  Plugins::Pipeline::ScreenRecorderFeature& feature = Plugins::Pipeline::ScreenRecorderFeature::Install(*engine);
  Plugins::Pipeline::BlitMaterial material("test");
  WatermarkConfig config;
  config.WatermarkTexture = std::make_shared<Platform::Texture2D>("logo", 4, 4);
  config.WatermarkSize = {180, 99};
  config.WatermarkMargin = {48, 48};
  config.WatermarkAlignmentH = WatermarkHorizontalAlignment::Right;
  config.WatermarkAlignmentV = WatermarkVerticalAlignment::Top;
  feature.SetupBlitMaterial(config, {1280, 720}, material);
  EXPECT_FLOAT_EQ(material.WatermarkOffset[0], 1.0f - 180.0f / 1280 - 48.0f / 1280);
  EXPECT_FLOAT_EQ(material.WatermarkOffset[1], 1.0f - 99.0f / 720 - 48.0f / 720);
  EXPECT_FLOAT_EQ(material.WatermarkOffset[2], 180.0f / 1280);
  EXPECT_FLOAT_EQ(material.WatermarkOffset[3], 99.0f / 720);
  EXPECT_EQ(material.WatermarkTex, config.WatermarkTexture);
  // No size: the transparent fallback and nothing drawn.
  config.WatermarkSize = {0, 99};
  feature.SetupBlitMaterial(config, {1280, 720}, material);
  EXPECT_EQ(material.WatermarkTex, feature.FallbackWatermarkTexture());
  EXPECT_EQ(material.WatermarkOffset, (std::array<float, 4>{0, 0, 0, 0}));
}

TEST_F(ScreenRecorderEngine, ShaderPassesFollowTheFrameHeight) {
  // A frame made without an encoder will do, since the choice depends on the kind of frame and the
  // height passed in.
  Plugins::Android::AndroidEncoder::NativeFrame yuv;
  EXPECT_EQ(Plugins::Pipeline::ScreenRecorderPass::ShaderPassFor(yuv, 480), 1);
  EXPECT_EQ(Plugins::Pipeline::ScreenRecorderPass::ShaderPassFor(yuv, 720), 2);
}

// The debugging aid writes what a render texture holds, its bottom row last in the file as
// a PNG's rows go, with its alpha; a texture with no picture or a place no file can go is
// refused with the reason.
TEST(ScreenRecorderPass, SaveRenderTextureAsPngWritesThePictureTheRightWayUp) {
  TempFolder folder;
  // Constructing the texture sets its size and name only; until Create is called there is no
  // picture to save.
  Platform::RenderTexture texture(3, 2, "Frame");
  const std::string file = (folder / "frame.png").string();
  std::string error;
  EXPECT_FALSE(Plugins::Pipeline::ScreenRecorderPass::SaveRenderTextureAsPng(texture, file, &error));
  EXPECT_NE(error.find("Frame holds no picture"), std::string::npos) << error;
  ASSERT_TRUE(texture.Create());
  texture.SetPixel(0, 0, Platform::Color(1, 0, 0, 1));     // bottom left
  // Half alpha is 127.5 in 8 bits, so the check below accepts one step either side of 128.
  texture.SetPixel(2, 1, Platform::Color(0, 0, 1, 0.5f));  // top right, half seen
  ASSERT_TRUE(Plugins::Pipeline::ScreenRecorderPass::SaveRenderTextureAsPng(texture, file, &error)) << error;
  std::ifstream in(file, std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  // Reads the file back through the engine's own loader, whose rows count from the bottom as
  // SetPixel's do, so each pixel is looked up where it was set.
  const auto read = Platform::ImageConversion::LoadImage("frame", bytes);
  ASSERT_TRUE(read);
  ASSERT_EQ(read->width(), 3);
  ASSERT_EQ(read->height(), 2);
  const Platform::Color32 bottomLeft = read->GetPixel32(0, 0), topRight = read->GetPixel32(2, 1);
  const std::array<int, 4> red{255, 0, 0, 255};
  EXPECT_EQ((std::array<int, 4>{bottomLeft.r, bottomLeft.g, bottomLeft.b, bottomLeft.a}), red);
  EXPECT_EQ(topRight.b, 255);
  EXPECT_NEAR(topRight.a, 128, 1);
  EXPECT_EQ(read->GetPixel32(1, 0).a, 0) << "what was never drawn stays clear";
  // The folder "none" does not exist and is not created for the caller; the save fails instead.
  EXPECT_FALSE(Plugins::Pipeline::ScreenRecorderPass::SaveRenderTextureAsPng(texture, (folder / "none" / "f.png").string(), &error));
  EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
}

// The encoder's ring: frames go out 0, 1, 2 and come back once read; a frame read back after
// the end frees its slot and never reaches the file.
TEST_F(ScreenRecorderEngine, EncoderHandsOutItsRingInOrderAndAFrameReadAfterTheEndIsNotEncoded) {
  using Plugins::Android::AndroidEncoder;
  TempFolder folder;
  // Initialise takes both by reference and may change them. 64x36 is even both ways, so it has to
  // come back untouched.
  int width = 64, height = 36;
  // This setting is static and reaches beyond one encoder, so it must be turned on again before
  // the real encoder below and for later tests.
  AndroidEncoder::SetDeviceSupportsBgraForTests(false);
  EXPECT_FALSE(AndroidEncoder::Create()->Initialise(width, height, 10, 48000));
  EXPECT_TRUE(console.Contains(LogType::Error, "not supported. Encoding is not available on this device."));
  AndroidEncoder::SetDeviceSupportsBgraForTests(true);

  auto encoder = AndroidEncoder::Create();
  ASSERT_TRUE(encoder->Initialise(width, height, 10, 48000));
  EXPECT_EQ(width, 64);
  EXPECT_EQ(height, 36);
  const std::string path = (folder / "ring.mp4").string();
  ASSERT_TRUE(encoder->Begin(path));
  std::array<IVideoEncoder::IFrame*, 3> ring{};
  for (int i = 0; i < 3; ++i) {
    ring[i] = encoder->TryAcquireFrame();
    ASSERT_NE(ring[i], nullptr) << i;
    // RingIndex belongs to the encoder's own frame type, which is what stands behind the IFrame
    // pointers it hands out.
    EXPECT_EQ(static_cast<AndroidEncoder::NativeFrame*>(ring[i])->RingIndex, i);
  }
  EXPECT_EQ(encoder->TryAcquireFrame(), nullptr) << "all three in flight";
  // Submitting only starts the read-back. The slot stays taken until a Tick completes it, so the
  // encoder must not hand it out before.
  encoder->SubmitFrame(ring[0], 0.0);
  EXPECT_TRUE(static_cast<AndroidEncoder::NativeFrame*>(ring[0])->IsPending()) << "until its read-back completes";
  Tick();
  EXPECT_EQ(encoder->TryAcquireFrame(), ring[0]) << "the oldest comes back first";
  // Slot 0 goes in a second time along with the two still held, so the three slots are pending at
  // once and the next one due is slot 1, not slot 0.
  encoder->SubmitFrame(ring[0], 0.1);
  encoder->SubmitFrame(ring[1], 0.2);
  encoder->SubmitFrame(ring[2], 0.3);
  Tick();
  IVideoEncoder::IFrame* late = encoder->TryAcquireFrame();
  ASSERT_EQ(late, ring[1]);
  // Submitted just before End with no Tick between, so its read-back completes when the film is
  // already closed.
  encoder->SubmitFrame(late, 0.4);
  bool ended = false, success = false;
  encoder->End([&](bool ok) {
    ended = true;
    success = ok;
  });
  Tick();
  EXPECT_FALSE(static_cast<AndroidEncoder::NativeFrame*>(late)->IsPending()) << "its slot is free again";
  ASSERT_TRUE(ended);
  EXPECT_TRUE(success);
  // A frame that is not one of the ring's three slots is refused with an error rather than
  // encoded.
  AndroidEncoder::NativeFrame stranger;
  encoder->SubmitFrame(&stranger, 0.5);
  EXPECT_TRUE(console.Contains(LogType::Error, "Invalid frame submitted at"));
  encoder->Dispose();

  Native::MediaFile file;
  std::string error;
  ASSERT_TRUE(Native::ProbeMediaFile(path, file, error)) << error;
  const Native::MediaStream* video = file.First("video");
  ASSERT_NE(video, nullptr);
  // Five submissions came from the ring, at 0.0, 0.1, 0.2, 0.3 and 0.4 s; the last is the late
  // one, which leaves four.
  EXPECT_EQ(video->packets, 4) << "the frame read after the end is not in the file";
}

// A merge asked for while one runs fails at once; the callback of a finished merge may start
// the next, since the merger is free before its callback runs.
TEST_F(ScreenRecorderEngine, MergerTakesOneMergeAtATimeAndIsFreeInsideItsCallback) {
  TempFolder folder;
  auto merger = Plugins::Android::AndroidVideoMerger::Create();
  std::vector<std::string> answers;
  bool secondStarted = false;
  // The clip does not exist, so the merge is bound to fail. What counts here is the order of the
  // answers, not a merged film.
  merger->MergeVideos({(folder / "none.mp4").string()}, (folder / "out.mp4").string(), [&](bool success) {
    answers.push_back(success ? "first ok" : "first failed");
    merger->MergeVideos({(folder / "none.mp4").string()}, (folder / "out.mp4").string(),
                        [&](bool success) { answers.push_back(success ? "third ok" : "third failed"); });
    // Read inside the callback, right after the next merge was asked for: true means that merge
    // was accepted and not turned away as busy.
    secondStarted = merger->IsMerging();
  });
  merger->MergeVideos({}, (folder / "out.mp4").string(), [&](bool success) { answers.push_back(success ? "busy ok" : "busy failed"); });
  // The refusal has come before any Tick, so it is given inside the call itself, while the first
  // merge's answer is still due.
  EXPECT_EQ(answers, std::vector<std::string>{"busy failed"});
  // Two frames give the first merge's answer, and then that of the merge started inside it, time
  // to arrive.
  Tick();
  Tick();
  EXPECT_TRUE(secondStarted);
  EXPECT_EQ(answers, (std::vector<std::string>{"busy failed", "first failed", "third failed"}));
}

TEST_F(ScreenRecorderEngine, SharingRecordsTheFileAndReportsAThrowAsFailure) {
  TempFolder folder;
  const auto file = folder / "clip.mp4";
  // The temporary stream is closed at the end of the statement, so the file is complete on disk
  // before it is shared.
  std::ofstream(file) << "x";
  // The sheet's record is static; clearing it keeps shares from other tests out of the count
  // below.
  Native::MediaShareSheet::ClearForTests();
  Plugins::Android::AndroidMediaSharing sharing;
  EXPECT_TRUE(sharing.ShareMedia(file.string(), "look"));
  EXPECT_FALSE(sharing.ShareMedia((folder / "gone.mp4").string(), "look"));
  // Makes the next share throw. The exception must not reach the caller: it turns into a false and
  // a logged error.
  Native::MediaShareSheet::ThrowNextForTests("bridge down");
  EXPECT_FALSE(sharing.ShareMedia(file.string(), "look"));
  EXPECT_TRUE(console.Contains(LogType::Error, "Exception while calling shareMedia: bridge down"));
  const auto shared = Native::MediaShareSheet::SharedSoFar();
  // Of three attempts, the missing file and the one that threw leave no entry.
  ASSERT_EQ(shared.size(), 1u);
  EXPECT_EQ(shared[0].filePath, file.string());
  EXPECT_EQ(shared[0].message, "look");
}

// A whole recording through the pass pipeline: the main camera's pictures at the recording's
// rate and the listener's sound, into an MP4 that FFmpeg reads back.
class PipelineRecording : public ScreenRecorderEngine {
 protected:
  PipelineRecording() {
    ScreenRecorderRegistry::RegisterPlugins();
    Platform::GameObject& eye = Platform::GameObject::Create("Eye");
    eye.SetTag("MainCamera");
    eye.AddComponent<Platform::Camera>();
    // The listener sits on the camera's object, so the capture component is added to "Eye", the
    // name the refusal of a second recorder mentions.
    listener = &eye.AddComponent<Platform::AudioListener>();
    Platform::GameObject& box = Platform::GameObject::Create("Box");
    auto& source = box.AddComponent<Platform::AudioSource>();
    source.SetClip(Platform::AudioClip::CreateTone("tone", 440.0f, 10.0f));
    source.Play();
    // From the 1920x1080 screen, 90 rows give 1920 / 1080 x 90 = 160 columns. At 10 pictures a
    // second against 60 engine frames, about one frame in six is filmed.
    config.HeightOverride = 90;
    config.FrameRateOverride = 10;
  }
  RecorderConfig config;
  // Borrowed from its game object. The tests use it to see whether a capture component is
  // attached.
  Platform::AudioListener* listener = nullptr;
  TempFolder folder;
};

TEST_F(PipelineRecording, FilmsTheMainCameraWithSoundAtItsRateIntoAnMp4) {
  // With neither camera nor listener given, the main camera and the active listener are looked up.
  auto recorder = ScreenRecorderManager::CreateRecorder(nullptr, nullptr, config);
  ASSERT_NE(recorder, nullptr);
  const std::string path = (folder / "clip.mp4").string();
  // A list rather than a flag, so that a callback run twice would show.
  std::vector<RecorderResult> ended;
  ASSERT_TRUE(recorder->StartRecording([&](const RecorderResult& result) { ended.push_back(result); }, path));
  EXPECT_TRUE(recorder->IsRecording());
  // A second start is refused, and so is a second recorder on the same feature.
  EXPECT_FALSE(recorder->StartRecording([](const RecorderResult&) {}, path));
  EXPECT_TRUE(console.Contains(LogType::Error, "Recording is already active!"));
  auto second = ScreenRecorderManager::CreateRecorder(nullptr, nullptr, config);
  // Creating a second recorder is allowed; it is starting it that fails, because the listener's
  // audio capturer is taken.
  ASSERT_NE(second, nullptr);
  EXPECT_FALSE(second->StartRecording([](const RecorderResult&) {}, (folder / "other.mp4").string()));
  EXPECT_TRUE(console.Contains(LogType::Error, "Another recorder is already using the audio capturer on Eye."));
  // Disposing of the refused recorder must not disturb the one still filming, whose length and
  // sound are checked below.
  second->Dispose();

  Tick(120);  // 2 s at 60 frames a second
  EXPECT_GT(recorder->Timer().Time(), 1.9);
  recorder->StopRecording();
  EXPECT_FALSE(recorder->IsRecording());
  // The capture component is gone as soon as StopRecording returns, without waiting for the file,
  // so the listener is free for another recorder.
  EXPECT_EQ(listener->gameObject().GetComponent<AudioCaptureComponent>(), nullptr);
  // The result is reported through the callback, which gets two frames to arrive.
  Tick(2);
  ASSERT_EQ(ended.size(), 1u);
  EXPECT_TRUE(ended[0].Success);
  EXPECT_EQ(ended[0].WidthEffective, 160);
  EXPECT_EQ(ended[0].HeightEffective, 90);
  EXPECT_EQ(ended[0].OutputPath, path);

  Native::MediaFile file;
  std::string error;
  ASSERT_TRUE(Native::ProbeMediaFile(path, file, error)) << error;
  const Native::MediaStream* video = file.First("video");
  const Native::MediaStream* audio = file.First("audio");
  ASSERT_TRUE(video && audio);
  EXPECT_EQ(video->codec, "h264");
  EXPECT_EQ(video->width, 160);
  EXPECT_EQ(video->height, 90);
  // Paced on the recording clock: never more than 10 a second, about 20 in 2 s.
  EXPECT_GE(video->packets, 15);
  // 2 s at 10 a second are 20 pictures, plus one for a picture at both time 0 and the very end.
  EXPECT_LE(video->packets, 21);
  EXPECT_NEAR(video->duration, 2.0, 0.25);
  EXPECT_EQ(audio->codec, "aac");
  // Sound is measured against the pictures and not against 2 s, since what matters is that the two
  // tracks end together.
  EXPECT_NEAR(audio->duration, video->duration, 0.15);
  recorder->Dispose();
}

// A still of the main camera: one at a time, written as a PNG the frame after its capture.
TEST_F(PipelineRecording, ASnapshotWritesOnePngAndRefusesASecondWhileItIsTaken) {
  auto created = ScreenRecorderManager::CreateRecorder(nullptr, nullptr, config);
  // CreateSnapshot is called on the concrete recorder; `created` stays the owner and is the one
  // disposed of.
  auto* recorder = dynamic_cast<Plugins::Pipeline::RenderPipelineRecorder*>(created.get());
  ASSERT_NE(recorder, nullptr);
  const std::string path = (folder / "still.png").string();
  std::vector<SnapshotResult> taken;
  SnapshotConfig still;
  // The snapshot's own preset wins over the recording's 90 rows: 480 rows of a 16:9 camera give
  // 854 columns.
  still.Resolution = ResolutionPreset::P480;
  ASSERT_TRUE(recorder->CreateSnapshot([&](const SnapshotResult& result) { taken.push_back(result); }, path, still));
  // The refusal is told by the return value and the log. The first snapshot goes on undisturbed
  // and reports once.
  EXPECT_FALSE(recorder->CreateSnapshot([](const SnapshotResult&) {}, path, still));
  EXPECT_TRUE(console.Contains(LogType::Error, "Another capture is already in progress"));
  Tick(3);
  ASSERT_EQ(taken.size(), 1u);
  EXPECT_TRUE(taken[0].Success);
  EXPECT_EQ(taken[0].WidthEffective, 854);
  EXPECT_EQ(taken[0].HeightEffective, 480);
  std::ifstream png(path, std::ios::binary);
  char magic[8] = {};
  png.read(magic, 8);
  // A PNG starts with the byte 0x89 followed by the letters PNG, so the comparison skips the first
  // byte.
  EXPECT_EQ(std::string(magic + 1, 3), "PNG");
  created->Dispose();
}

TEST_F(PipelineRecording, WithoutItsBlitMaterialTheFeatureRefusesToRecord) {
  auto* feature = Plugins::Pipeline::ScreenRecorderFeature::Find();
  ASSERT_NE(feature, nullptr);
  // Takes the material from the feature that the fixture's registration installed, leaving the
  // rest of the set-up whole.
  feature->blitMaterial.reset();
  auto recorder = ScreenRecorderManager::CreateRecorder(nullptr, nullptr, config);
  // The material is checked when recording starts, not when the recorder is created, so this still
  // succeeds.
  ASSERT_NE(recorder, nullptr);
  EXPECT_FALSE(recorder->StartRecording([](const RecorderResult&) {}, (folder / "clip.mp4").string()));
  EXPECT_TRUE(console.Contains(LogType::Error, "Blit material is missing. Please assign it on the ScreenRecorderFeature feature!"));
  // Refused before anything started: the listener carries no capture component.
  EXPECT_EQ(listener->gameObject().GetComponent<AudioCaptureComponent>(), nullptr);
  recorder->Dispose();
}

}  // namespace
