// The codec module: FFmpeg's libraries come into the process with the first video work and
// not before, and a module that cannot be opened fails that work with its reason, through the
// recorder's own errors. The module stays for the process once opened, so each case runs in
// a process of its own.

#include <dlfcn.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "platform/engine/EngineTestSupport.hpp"
#include "platform/engine/TempFolder.hpp"
#include "platform/engine/audio/AudioListener.hpp"
#include "platform/engine/device/Screen.hpp"
#include "platform/engine/rendering/Camera.hpp"
#include "platform/vendors/screenrecorder/RecorderConfig.hpp"
#include "platform/vendors/screenrecorder/ScreenRecorderManager.hpp"
#include "platform/vendors/screenrecorder/ScreenRecorderRegistry.hpp"
#include "platform/vendors/screenrecorder/native/CaptureBlit.hpp"
#include "platform/vendors/screenrecorder/native/MediaFile.hpp"
#include "platform/vendors/screenrecorder/native/NativeScreenRecorder.hpp"

namespace {

using namespace Tessarine::ScreenRecorder;
using EngineTests::EngineTest;
using Platform::LogType;

// FFmpeg's libraries mapped into this process, by name ("none" for none).
std::string MappedFFmpeg() {
  static constexpr const char* kLibraries[] = {"libavcodec.so", "libavformat.so", "libavutil.so", "libswresample.so",
                                               "libswscale.so"};
  std::set<std::string> mapped;
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);) {
    const std::size_t slash = line.rfind('/');
    if (slash == std::string::npos) continue;
    for (const char* library : kLibraries)
      if (line.compare(slash + 1, std::string::traits_type::length(library), library) == 0) mapped.insert(library);
  }
  std::string names;
  for (const std::string& name : mapped) names += (names.empty() ? "" : " ") + name;
  return names.empty() ? "none" : names;
}

// The smallest scene a recording needs: a main camera with a listener, and a small recording's
// settings.
// The recorder's plugins are registered in the child processes only: registered once a
// process, they would be gone here for the next tests after one of them clears them.
class CodecModule : public EngineTest {
 protected:
  CodecModule() {
    // A fresh process, not a fork of this one, which may have opened the module already.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    engine->Boot();
    Platform::Screen::SetResolution(1920, 1080);
    Platform::GameObject& eye = Platform::GameObject::Create("Eye");
    eye.SetTag("MainCamera");
    eye.AddComponent<Platform::Camera>();
    eye.AddComponent<Platform::AudioListener>();
    config.HeightOverride = 90;
    config.FrameRateOverride = 10;
  }

  // Each kind of video work, as its callers do it; true when it succeeded.
  bool Record() {
    auto recorder = ScreenRecorderManager::CreateRecorder(nullptr, nullptr, config);
    if (recorder) recorder->Dispose();
    return recorder != nullptr;
  }
  bool Probe(std::string& error) {
    Native::MediaFile file;
    return Native::ProbeMediaFile((folder / "clip.mp4").string(), file, error);
  }
  bool Decode(std::string& error) {
    Platform::DecodedVideo video;
    return Native::Mp4FileDecoder().Decode(folder / "clip.mp4", video, error);
  }
  bool Merge(std::string& error) {
    const std::string clip = (folder / "clip.mp4").string(), merged = (folder / "merged.mp4").string();
    const char* paths[] = {clip.c_str(), nullptr};
    int finished = -1;
    Tessarine_AndroidVideoMerger_MergeVideos(paths, 1, merged.c_str(),
                                             [](int success, void* context) { *static_cast<int*>(context) = success; },
                                             &finished);
    error = Native::LastMergeError();
    return finished == 1;
  }
  bool Blit() {
    std::vector<std::uint8_t> picture(16 * 16 * 4, 128), frame(picture.size());
    Native::CaptureBlit blit;
    return blit.Blit(picture.data(), 16, 16, 16 * 4, frame.data(), 16, 16, Native::CaptureBlit::kStandardDefinitionPass,
                     false);
  }

  // In the child process: what FFmpeg mapped before and after `work`.
  [[noreturn]] void ReportMappedAround(const std::function<void()>& work) {
    ScreenRecorderRegistry::RegisterPlugins();
    const std::string before = MappedFFmpeg();
    work();
    Exit("before " + before + ", after " + MappedFFmpeg());
  }

  // In the child process: every kind of video work with the module at `module`, and whether
  // each failed with `reason`, which the recorder's log holds once.
  [[noreturn]] void ReportFailuresWith(const std::string& module, const std::string& reason) {
    setenv("AERORIG_CODEC_MODULE", module.c_str(), 1);
    ScreenRecorderRegistry::RegisterPlugins();
    std::string probe, decode, merge;
    const bool recorded = Record(), probed = Probe(probe), decoded = Decode(decode), merged = Merge(merge),
               blitted = Blit();
    const auto told = [&](const std::string& error) {
      return error.rfind(reason, 0) == 0 ? std::string("its reason") : "\"" + error + "\"";
    };
    char report[160];
    std::snprintf(report, sizeof report, "recorded %d probed %d decoded %d merged %d blitted %d; ", recorded, probed,
                  decoded, merged, blitted);
    Exit(report + ("probe " + told(probe) + ", decode " + told(decode) + ", merge " + told(merge)) + "; logged " +
         std::to_string(console.Count(LogType::Error, "[TessarineVideoRecorder.CodecModule] " + reason)) +
         ", the encoder's failure " +
         std::to_string(console.Count(LogType::Error, "Failed to initialize native Android encoder.")) +
         "; FFmpeg mapped: " + MappedFFmpeg());
  }

  // The child's report goes to the parent through its error output; the fixture is not taken
  // down on the way out, so its folder goes here.
  [[noreturn]] void Exit(const std::string& report) {
    std::fprintf(stderr, "%s\n", report.c_str());
    std::error_code ignored;
    std::filesystem::remove_all(folder.path(), ignored);
    std::exit(0);
  }

  RecorderConfig config;
  TempFolder folder;
};

TEST_F(CodecModule, FFmpegIsMappedFromTheFirstVideoWorkOn) {
  struct Case {
    const char* work;
    std::function<void()> run;
  };
  std::string error;
  const Case cases[] = {
      {"a recording", [this] { Record(); }},
      {"a probe", [&] { Probe(error); }},
      {"a decode", [&] { Decode(error); }},
      {"a merge", [&] { Merge(error); }},
      {"a blit", [this] { Blit(); }},
  };
  // Booted, with the recorder's plugins and its video decoder installed: nothing of FFmpeg yet.
  for (const Case& c : cases)
    EXPECT_EXIT(ReportMappedAround(c.run), ::testing::ExitedWithCode(0),
                "before none, after libavcodec.so libavformat.so libavutil.so libswresample.so libswscale.so")
        << c.work;
}

TEST_F(CodecModule, AModuleThatCannotBeOpenedFailsTheVideoWorkWithItsReason) {
  {
    std::ofstream text(folder / "text.so");
    text << "not a module\n";
  }
  Dl_info libc{};
  ASSERT_NE(dladdr(reinterpret_cast<void*>(&::getpid), &libc), 0);
  struct Case {
    std::string module;
    std::string reason;  // after "cannot load the codecs: "
  };
  const Case cases[] = {
      {(folder / "gone" / "codecs.so").string(), "no codec module at " + (folder / "gone" / "codecs.so").string()},
      // The loader's own words follow the file's name.
      {(folder / "text.so").string(), (folder / "text.so").string() + ": "},
      {libc.dli_fname, std::string(libc.dli_fname) + " has no entry point TessarineCodecTable"},
  };
  for (const Case& c : cases)
    EXPECT_EXIT(ReportFailuresWith(c.module, "cannot load the codecs: " + c.reason), ::testing::ExitedWithCode(0),
                "recorded 0 probed 0 decoded 0 merged 0 blitted 0; probe its reason, decode its reason, merge its "
                "reason; logged 1, the encoder's failure 1; FFmpeg mapped: none")
        << c.module;
}

}  // namespace
