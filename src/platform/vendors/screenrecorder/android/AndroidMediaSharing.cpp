#include "platform/vendors/screenrecorder/android/AndroidMediaSharing.hpp"

#include <exception>

#include "platform/vendors/screenrecorder/Logger.hpp"
#include "platform/vendors/screenrecorder/native/MediaShareSheet.hpp"

namespace Tessarine::ScreenRecorder::Plugins::Android {

bool AndroidMediaSharing::ShareMedia(const std::string& filePath, const std::string& message) {
  try {
    return Native::MediaShareSheet::shareMedia(Native::MediaShareSheet::CurrentActivity(), filePath, message);
  } catch (const std::exception& exception) {
    Logger::Log("AndroidMediaSharing", Logger::Level::Error, std::string("Exception while calling shareMedia: ") + exception.what());
    return false;
  }
}

}  // namespace Tessarine::ScreenRecorder::Plugins::Android
