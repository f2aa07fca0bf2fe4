#include "platform/vendors/screenrecorder/ScreenRecorderRegistry.hpp"

#include <memory>

#include "platform/engine/core/Engine.hpp"
#include "platform/engine/video/VideoFileDecoder.hpp"
#include "platform/vendors/screenrecorder/android/AndroidFactories.hpp"
#include "platform/vendors/screenrecorder/native/MediaFile.hpp"
#include "platform/vendors/screenrecorder/pipeline/RenderPipelineRecorderFactory.hpp"
#include "platform/vendors/screenrecorder/pipeline/ScreenRecorderFeature.hpp"

namespace Tessarine::ScreenRecorder {

namespace {

void InstallFeature() {
  if (Platform::Engine* engine = Platform::Engine::Current()) Plugins::Pipeline::ScreenRecorderFeature::Install(*engine);
}

}  // namespace

void ScreenRecorderRegistry::RegisterPlugins() {
  static const bool registered = [] {
    Plugins::Android::AndroidEncoderFactory::Register();
    Plugins::Android::AndroidMediaSharingFactory::Register();
    Plugins::Pipeline::RenderPipelineRecorderFactory::Register();
    Platform::Engine::RegisterLoadHook(&InstallFeature);
    if (!Platform::VideoFileDecoder::Installed())
      Platform::VideoFileDecoder::Install(std::make_shared<Native::Mp4FileDecoder>());
    return true;
  }();
  (void)registered;
  InstallFeature();
}

}  // namespace Tessarine::ScreenRecorder
