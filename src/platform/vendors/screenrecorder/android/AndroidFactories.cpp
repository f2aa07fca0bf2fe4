#include "platform/vendors/screenrecorder/android/AndroidFactories.hpp"

#include "platform/vendors/screenrecorder/Logger.hpp"
#include "platform/vendors/screenrecorder/ScreenRecorderManager.hpp"
#include "platform/vendors/screenrecorder/android/AndroidEncoder.hpp"
#include "platform/vendors/screenrecorder/android/AndroidMediaSharing.hpp"
#include "platform/vendors/screenrecorder/android/AndroidVideoMerger.hpp"

namespace Tessarine::ScreenRecorder::Plugins::Android {

using Level = Logger::Level;

std::shared_ptr<IVideoEncoder> AndroidEncoderFactory::CreateEncoder() {
  Logger::Log("AndroidEncoderFactory", Level::Debug, "Creating new Android video encoder instance.");
  return AndroidEncoder::Create();
}

std::shared_ptr<IVideoMerger> AndroidEncoderFactory::CreateMerger() {
  Logger::Log("AndroidEncoderFactory", Level::Debug, "Creating new Android video merger instance.");
  return AndroidVideoMerger::Create();
}

void AndroidEncoderFactory::Register() {
  ScreenRecorderManager::RegisterVideoEncoderFactory(std::make_shared<AndroidEncoderFactory>());
  Logger::Log("AndroidEncoderFactory", Level::Info, "Android encoder factory registered with ScreenRecorderManager.");
}

std::unique_ptr<IMediaSharing> AndroidMediaSharingFactory::CreateMediaSharing() {
  Logger::Log("AndroidMediaSharingFactory", Level::Debug, "Creating a new Android media sharing instance.");
  return std::make_unique<AndroidMediaSharing>();
}

void AndroidMediaSharingFactory::Register() {
  ScreenRecorderManager::RegisterMediaSharingFactory(std::make_shared<AndroidMediaSharingFactory>());
  Logger::Log("AndroidMediaSharingFactory", Level::Info,
              "Android media sharing factory registered with ScreenRecorderManager.");
}

}  // namespace Tessarine::ScreenRecorder::Plugins::Android
